// The floor for the desktop program's start-up figures: a bare wxWebView window showing one
// static page. Prints "drawn" and the time (ms since the epoch, by the page's clock) of the task
// after the frame that follows the page's first, by when that one is on screen (the compositor
// starts a frame only once it has shown the last): where the program's sign-in page is measured
// to. The task after the first frame came before the compositor had compiled its shaders, which
// on a first start took it about 190 ms more.
#include <wx/webview.h>
#include <wx/wx.h>

#include <iostream>

namespace {

class BareApp : public wxApp {
  public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Bare web view", wxDefaultPosition, wxSize(1440, 900));
        auto* view = wxWebView::New(frame, wxID_ANY);
        view->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, [](wxWebViewEvent& event) {
            const wxString title = event.GetString();
            if (title.StartsWith("drawn ")) std::cout << title.utf8_string() << std::endl;
        });
        view->SetPage(
            "<!doctype html><html><body><h1>Sign in</h1><input><input><script>"
            "requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {"
            "  document.title = `drawn ${performance.timeOrigin + performance.now()}`;"
            "})));</script></body></html>",
            "about:blank");
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BareApp);

int main(int argc, char** argv) {
    return wxEntry(argc, argv);
}
