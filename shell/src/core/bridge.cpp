#include "core/bridge.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvane::shell {

namespace {

using nlohmann::json;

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
        filters.push_back({filter.value("name", std::string()),
                           filter.value("extensions", std::vector<std::string>())});
    }
    return filters;
}

json path_or_null(const std::optional<std::filesystem::path>& path) {
    return path ? json(path->string()) : json(nullptr);
}

[[noreturn]] void fail_on_file(const char* what, const std::filesystem::path& path) {
    throw std::runtime_error(std::string("failed to ") + what + " " + path.string() + ": " +
                             std::strerror(errno));
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) fail_on_file("write", path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) fail_on_file("write", path);
}

std::string read_bytes(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) fail_on_file("read", path);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) fail_on_file("read", path);
    return bytes;
}

std::string error_message(const json& id, const std::string& message) {
    return json{{"type", "error"}, {"id", id}, {"message", message}}.dump();
}

}  // namespace

std::optional<std::string> Bridge::handle(std::string_view message, const Caller& caller) {
    json call = json::parse(message, nullptr, false);
    if (!call.is_object() || !call.contains("id") || !call["id"].is_number_integer()) {
        return std::nullopt;
    }
    const json id = call["id"];
    try {
        if (call.value("type", std::string()) != "call") {
            return error_message(id, "not a call message");
        }
        const auto service = call.value("service", std::string());
        const auto operation = call.value("operation", std::string());
        const json args =
            call.contains("args") && call["args"].is_object() ? call["args"] : json::object();
        auto argument = scoped_argument(service, operation, args);
        if (auto refused = refusal(caller, service, operation, argument, scopes_)) {
            return error_message(id, *refused);
        }
        json value = run(service, operation, args);
        return json{{"type", "result"}, {"id", id}, {"value", value}}.dump();
    } catch (const std::exception& failure) {
        return error_message(id, failure.what());
    }
}

std::vector<std::string> Bridge::event_messages(std::string_view event, const json& payload) const {
    std::vector<std::string> messages;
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
    bool takes_path =
        (service == "fs" && (operation == "writeFile" || operation == "writeTextFile" ||
                             operation == "readTextFile")) ||
        (service == "opener" && operation == "openPath");
    if (!takes_path) return std::nullopt;
    std::string path = text_or_empty(args, "path");
    auto base = optional_text(args, "baseDir");
    if (!base) return path;
    if (*base != "temp") throw std::runtime_error("forbidden path: " + path);
    scopes_.print_folder = services_.temporary_folder();
    return (*scopes_.print_folder / path).string();
}

json Bridge::run(std::string_view service, std::string_view operation, const json& args) {
    if (service == "dialog" && operation == "save") {
        auto path = services_.choose_save_path(
            {optional_text(args, "title"), text_or_empty(args, "defaultPath"), filters_of(args)});
        if (path) scopes_.remember_chosen(*path);
        return path_or_null(path);
    }
    if (service == "dialog" && operation == "open") {
        auto path = services_.choose_open_path({optional_text(args, "title"), filters_of(args)});
        if (path) scopes_.remember_chosen(*path);
        return path_or_null(path);
    }
    if (service == "fs" && operation == "writeFile") {
        auto path = *scoped_argument(service, operation, args);
        write_bytes(path, decode_base64(text_or_empty(args, "data")));
        return nullptr;
    }
    if (service == "fs" && operation == "writeTextFile") {
        write_bytes(text_or_empty(args, "path"), text_or_empty(args, "contents"));
        return nullptr;
    }
    if (service == "fs" && operation == "readTextFile") {
        return decode_utf8_lossy(read_bytes(text_or_empty(args, "path")));
    }
    if (service == "path" && operation == "tempDir") {
        scopes_.print_folder = services_.temporary_folder();
        return scopes_.print_folder->string();
    }
    if (service == "path" && operation == "join") {
        std::filesystem::path joined;
        for (const json& part : args.value("parts", json::array())) {
            joined /= part.get<std::string>();
        }
        return joined.string();
    }
    if (service == "opener" && operation == "openPath") {
        services_.open_path(text_or_empty(args, "path"));
        return nullptr;
    }
    if (service == "opener" && operation == "openUrl") {
        services_.open_url(text_or_empty(args, "url"));
        return nullptr;
    }
    if (service == "event" && operation == "listen") {
        auto listening = next_listening_++;
        listenings_[listening] = args.at("event").get<std::string>();
        return json{{"listener", listening}};
    }
    if (service == "event" && operation == "unlisten") {
        listenings_.erase(args.at("listener").get<std::int64_t>());
        return nullptr;
    }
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
        int needed = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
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
            if (next < lower || next > upper) {
                complete = false;
                break;
            }
            lower = 0x80;
            upper = 0xBF;
        }
        if (complete) {
            text.append(bytes.substr(i, end - i));
        } else {
            text.append(kReplacement);
        }
        i = end;
    }
    return text;
}

std::string decode_base64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) throw std::runtime_error("the data is not base64");
    std::size_t padding = 0;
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
