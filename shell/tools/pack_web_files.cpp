// Writes the page's build as a C++ table of Brotli-compressed files:
//   corvane-pack-web-files WEB_DIST OUTPUT.cpp
#include <brotli/encode.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    // Binary mode keeps line endings untranslated, so the packed bytes and the recorded size match
    // the file on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> compress(const std::string& bytes) {
    std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
    // Brotli's bound is 0 when the size calculation overflows; the buffer then falls back to the
    // input size plus 1024 bytes, and compression throws if that is too small.
    std::vector<std::uint8_t> out(size == 0 ? bytes.size() + 1024 : size);
    // Reset to the real capacity, since the encoder reads it as the space available and overwrites
    // it with the length written.
    size = out.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                               bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                               &size, out.data())) {
        throw std::runtime_error("Brotli compression failed");
    }
    out.resize(size);
    return out;
}

// Escapes only quotes and backslashes, so a"b becomes "a\"b"; other characters are copied
// unchanged.
std::string cpp_string_literal(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') literal.push_back('\\');
        literal.push_back(c);
    }
    return literal + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: corvane-pack-web-files WEB_DIST OUTPUT.cpp\n";
        return 2;
    }
    const fs::path dist = argv[1];
    // The index is the lookup's last fallback, so a build without it is refused before anything is
    // written.
    if (!fs::is_regular_file(dist / "index.html")) {
        std::cerr << "corvane-pack-web-files: no index.html in " << dist << "\n";
        return 1;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration order is unspecified; sorting keeps the file_N numbering and the output
    // the same for the same input.
    std::sort(files.begin(), files.end());

    std::ostringstream out;
    out << "// Generated from the page's build by corvane-pack-web-files.\n"
        << "#include \"core/stored_files.hpp\"\n\n"
        << "namespace corvane::shell {\nnamespace {\n\n";
    // Table rows collect separately because the arrays they name must be defined before the table,
    // though one loop produces both.
    std::ostringstream table;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string bytes = read_file(files[i]);
        std::vector<std::uint8_t> compressed = compress(bytes);
        out << "const unsigned char file_" << i << "[] = {";
        for (std::size_t b = 0; b < compressed.size(); ++b) {
            // The cast prints each byte as a number; a uint8_t would be streamed as a character.
            out << (b % 24 == 0 ? "\n" : "") << static_cast<unsigned>(compressed[b]) << ',';
        }
        out << "\n};\n\n";
        // Turns WEB_DIST/assets/a.js into "/assets/a.js", with forward slashes on every platform.
        const std::string path = (fs::path("/") / fs::relative(files[i], dist)).generic_string();
        table << "    {" << cpp_string_literal(path) << ", file_" << i << ", sizeof file_" << i
              << ", " << bytes.size() << "},\n";
    }
    // The accessor sits outside the unnamed namespace so other sources can link to it, and its
    // span stays valid because the array is static.
    out << "const StoredFile files[] = {\n"
        << table.str() << "};\n\n}  // namespace\n\n"
        << "std::span<const StoredFile> stored_web_files() { return files; }\n\n"
        << "}  // namespace corvane::shell\n";

    std::ofstream(argv[2], std::ios::binary) << out.str();
    return 0;
}
