/*
 * Turns one JSON call from the page into one JSON answer. handle parses the message,
 * scoped_argument works out the path or URL concerned, refusal judges the call with that value,
 * and run carries it out. Dialog choices and the print folder are recorded in scopes_, which later
 * checks receive, so the order of calls matters. Exceptions from these steps become error answers.
 * Listenings made through run are what event_messages later delivers to.
 */
#include "core/bridge.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/file_access.hpp"

namespace corvane::shell {

namespace {

using nlohmann::json;

// A missing key and a null count alike. A value that is not a string makes get throw, which handle
// turns into an error answer.
std::optional<std::string> optional_text(const json& args, const char* key) {
    auto found = args.find(key);
    if (found == args.end() || found->is_null()) return std::nullopt;
    return found->get<std::string>();
}

std::string text_or_empty(const json& args, const char* key) {
    return optional_text(args, key).value_or("");
}

std::vector<FileFilter> filters_of(const json& args) {
    std::vector<FileFilter> filters;
    auto found = args.find("filters");
    if (found == args.end() || found->is_null()) return filters;
    for (const json& filter : *found) {
        // A missing name or list of extensions becomes empty, while one of the wrong type throws.
        filters.push_back({filter.value("name", std::string()),
                           filter.value("extensions", std::vector<std::string>())});
    }
    return filters;
}

json path_or_null(const std::optional<std::filesystem::path>& path) {
    return path ? json(path->string()) : json(nullptr);
}

// The recipient is handed to the mail program as an argument: anything that is not one
// plain address (an option, several words) is left out and the user fills it in.
std::string plain_address(const std::string& to) {
    // Checks for a single word with an @, not for a valid address: "-x@y" fails on the dash and
    // "a@b c" on the space. The lambda takes unsigned char so that bytes above 0x7f, as in UTF-8
    // names, do not turn negative and count as control characters.
    bool plain = !to.empty() && to.front() != '-' && to.find('@') != std::string::npos &&
                 std::none_of(to.begin(), to.end(), [](unsigned char c) {
                     return c <= ' ' || c == ',' || c == ';' || c == '<' || c == '>' || c == 0x7f;
                 });
    return plain ? to : std::string();
}

std::string error_message(const json& id, const std::string& message) {
    return json{{"type", "error"}, {"id", id}, {"message", message}}.dump();
}

}  // namespace

std::optional<std::string> Bridge::handle(std::string_view message, const Caller& caller) {
    // Copying or comparing a value recurses once per level of nesting, so a message that nests
    // deeply would exhaust the stack. The parser itself does not recurse: values deeper than
    // the limit are dropped while parsing, and the call is refused.
    bool too_deep = false;
    // The final false turns off parse exceptions: text that is not JSON gives a discarded value,
    // which fails the is_object test below.
    json call = json::parse(
        message,
        [&too_deep](int depth, json::parse_event_t, json&) {
            if (depth <= kMaxMessageNesting) return true;
            too_deep = true;
            return false;
        },
        false);
    // Without an integer id the page could not match an answer to its call, so none is sent.
    if (!call.is_object() || !call.contains("id") || !call["id"].is_number_integer()) {
        return std::nullopt;
    }
    const json id = call["id"];
    // Tested only now because the refusal has to carry the id.
    if (too_deep) return error_message(id, "the message is nested too deeply");
    try {
        if (call.value("type", std::string()) != "call") {
            return error_message(id, "not a call message");
        }
        const auto service = call.value("service", std::string());
        const auto operation = call.value("operation", std::string());
        // Missing args, or args of another type, become an empty object, so the lookups by key
        // that follow are valid.
        const json args =
            call.contains("args") && call["args"].is_object() ? call["args"] : json::object();
        // For a baseDir of "temp" this already creates the print folder and records it in scopes_,
        // so the check below sees it.
        auto argument = scoped_argument(service, operation, args);
        if (auto refused = refusal(caller, service, operation, argument, scopes_)) {
            return error_message(id, *refused);
        }
        json value = run(service, operation, args, argument);
        return json{{"type", "result"}, {"id", id}, {"value", value}}.dump();
    } catch (const std::exception& failure) {
        return error_message(id, failure.what());
    }
}

std::vector<std::string> Bridge::event_messages(std::string_view event, const json& payload) const {
    std::vector<std::string> messages;
    // The map is ordered by number, so listenings are served in the order they were made.
    for (const auto& [listening, name] : listenings_) {
        if (name == event) {
            messages.push_back(
                json{{"type", "event"}, {"listener", listening}, {"payload", payload}}.dump());
        }
    }
    return messages;
}

std::optional<std::string> Bridge::scoped_argument(std::string_view service,
                                                   std::string_view operation, const json& args) {
    if (service == "opener" && operation == "openUrl") return text_or_empty(args, "url");
    if (service == "opener" && operation == "composeEmail") {
        return resolve_folder(text_or_empty(args, "attachment")).string();
    }
    bool takes_path =
        (service == "fs" && (operation == "writeFile" || operation == "writeTextFile" ||
                             operation == "readTextFile")) ||
        (service == "opener" && operation == "openPath");
    if (!takes_path) return std::nullopt;
    std::string path = text_or_empty(args, "path");
    auto base = optional_text(args, "baseDir");
    if (!base) return resolve_folder(path).string();
    // "temp" is the only base folder known here; any other name ends the call before a path is
    // formed.
    if (*base != "temp") throw std::runtime_error("forbidden path: " + path);
    return (print_folder() / path).string();
}

// Asks the services and updates scopes_ on each call. The reference points into scopes_, so it
// must not outlive the bridge.
const std::filesystem::path& Bridge::print_folder() {
    scopes_.print_folder = resolve_folder(services_.temporary_folder());
    return *scopes_.print_folder;
}

// A cancelled dialog records nothing. Otherwise the resolved form is kept, because scoped_argument
// also resolves a path that the page sends back.
void Bridge::remember_chosen(const std::optional<std::filesystem::path>& path) {
    if (!path) return;
    auto resolved = resolve_folder(*path);
    // The user picked the link itself in the dialog: it is followed when the page opens it.
    if (is_symbolic_link(resolved)) chosen_links_.insert(resolved.string());
    scopes_.remember_chosen(resolved);
}

FinalLink Bridge::final_link(const std::string& path) const {
    // The comparison is by exact text, so path must be in the resolved form that remember_chosen
    // stored.
    return chosen_links_.contains(path) ? FinalLink::follow : FinalLink::refuse;
}

// Makes no permission check of its own, so call it only after refusal has let the call through.
// Operations without a result return a JSON null.
json Bridge::run(std::string_view service, std::string_view operation, const json& args,
                 const std::optional<std::string>& argument) {
    // A path argument has been resolved and checked once; it is opened as it is, never
    // resolved again from the page's text.
    const std::string path = argument.value_or("");
    if (service == "dialog" && operation == "save") {
        auto chosen = services_.choose_save_path(
            {optional_text(args, "title"), text_or_empty(args, "defaultPath"), filters_of(args)});
        remember_chosen(chosen);
        // The page gets the path as it was chosen, not the resolved form kept in scopes_.
        return path_or_null(chosen);
    }
    if (service == "dialog" && operation == "open") {
        auto chosen = services_.choose_open_path({optional_text(args, "title"), filters_of(args)});
        remember_chosen(chosen);
        return path_or_null(chosen);
    }
    if (service == "fs" && operation == "writeFile") {
        // The data is decoded before write_file is entered, so bad base64 leaves the file
        // untouched.
        write_file(path, decode_base64(text_or_empty(args, "data")), final_link(path));
        return nullptr;
    }
    if (service == "fs" && operation == "writeTextFile") {
        write_file(path, text_or_empty(args, "contents"), final_link(path));
        return nullptr;
    }
    if (service == "fs" && operation == "readTextFile") {
        return decode_utf8_lossy(read_file(path, final_link(path)));
    }
    if (service == "path" && operation == "tempDir") {
        return print_folder().string();
    }
    if (service == "path" && operation == "join") {
        std::filesystem::path joined;
        for (const json& part : args.value("parts", json::array())) {
            // An absolute part starts the path afresh: "a" and "b" give "a/b", but "a" and "/b"
            // give "/b".
            joined /= part.get<std::string>();
        }
        return joined.string();
    }
    if (service == "opener" && operation == "openPath") {
        services_.open_path(path);
        return nullptr;
    }
    if (service == "opener" && operation == "openUrl") {
        services_.open_url(text_or_empty(args, "url"));
        return nullptr;
    }
    if (service == "opener" && operation == "composeEmail") {
        return services_.compose_email({plain_address(text_or_empty(args, "to")),
                                        text_or_empty(args, "subject"), text_or_empty(args, "body"),
                                        path});
    }
    if (service == "event" && operation == "listen") {
        // Numbers only grow, so a late unlisten for an old number cannot remove a newer listening.
        auto listening = next_listening_++;
        // at throws when the event name is missing. The right side is evaluated first, so no empty
        // entry is left behind.
        listenings_[listening] = args.at("event").get<std::string>();
        return json{{"listener", listening}};
    }
    if (service == "event" && operation == "unlisten") {
        // Erasing a number that is not in the map does nothing, so a repeated unlisten succeeds.
        listenings_.erase(args.at("listener").get<std::int64_t>());
        return nullptr;
    }
    // Reached when the permission check lets an operation through that has no branch above; the
    // page receives this text as an error.
    throw std::logic_error(std::string(service) + "." + std::string(operation) +
                           " is granted but not implemented");
}

std::string decode_utf8_lossy(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.push_back(bytes[i++]);
            continue;
        }
        // The number of continuation bytes. It stays 0 for a byte that cannot start a sequence,
        // such as 0x80 or 0xFF, and that byte is replaced alone.
        int needed = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            // Four leads narrow the range of the next byte: E0 and F0 raise the lower bound to
            // shut out overlong forms, ED lowers the upper one to shut out surrogates, and F4 to
            // stay within U+10FFFF.
            if (lead == 0xE0) lower = 0xA0;
            if (lead == 0xED) upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            if (lead == 0xF0) lower = 0x90;
            if (lead == 0xF4) upper = 0x8F;
        }
        std::size_t end = i + 1;
        bool complete = needed > 0;
        for (int k = 0; k < needed; ++k, ++end) {
            if (end >= bytes.size()) {
                complete = false;
                break;
            }
            auto next = static_cast<unsigned char>(bytes[end]);
            // The byte that does not fit is not consumed and is read again as a lead. E2 82 41
            // therefore gives one U+FFFD for the first two bytes, then "A".
            if (next < lower || next > upper) {
                complete = false;
                break;
            }
            // The narrowed range holds only for the first continuation byte.
            lower = 0x80;
            upper = 0xBF;
        }
        if (complete) {
            text.append(bytes.substr(i, end - i));
        } else {
            text.append(kReplacement);
        }
        // end is at least i + 1, so the loop advances even on invalid input.
        i = end;
    }
    return text;
}

std::string decode_base64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Padding is required, and white space is not skipped. Empty text passes and gives no bytes.
    if (text.size() % 4 != 0) throw std::runtime_error("the data is not base64");
    std::size_t padding = 0;
    // At most two "=" count as padding; a third is looked up in the alphabet below and throws.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        auto value = kAlphabet.find(text[i]);
        if (value == std::string_view::npos) throw std::runtime_error("the data is not base64");
        // Each letter adds six bits, and a byte is taken once eight are waiting. In "TWE=", T (19)
        // and W (22) make 1238, and shifting out 4 bits gives 77, "M". E (4) brings 10 waiting
        // bits, which give 97, "a", and the 2 left over are dropped.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace corvane::shell
