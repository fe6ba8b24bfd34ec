// The floor for the desktop program's start-up figures: a bare wxWebView window showing one
// static page. Prints "drawn" once the page has loaded.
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
        view->Bind(wxEVT_WEBVIEW_LOADED,
                   [](wxWebViewEvent&) { std::cout << "drawn" << std::endl; });
        view->SetPage("<!doctype html><html><body><h1>Sign in</h1><input><input></body></html>",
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
