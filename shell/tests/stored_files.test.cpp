/*
 * Checks stored-file lookup, request-path parsing and decompression against small tables built in
 * memory. Each table compresses its texts with Brotli and exposes them as StoredFile entries,
 * which the lookup searches and decompress expands again. The lookup tests mostly share one static
 * table, while the missing-index and damaged-data cases build their own input.
 */
#include "core/stored_files.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::shell {
namespace {

// A small table like the generated one: each file compressed for real.
struct Table {
    // The entries in files hold raw pointers into data, so a Table has to outlive every entry
    // taken from it.
    std::vector<std::string> paths;
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<StoredFile> files;

    Table(std::initializer_list<std::pair<std::string, std::string>> contents) {
        for (const auto& [path, text] : contents) {
            std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
            // In-out argument: it passes the buffer's capacity in and comes back as the compressed
            // length, which the resize then trims to.
            std::size_t size = out.size();
            BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                  reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                  out.data());
            out.resize(size);
            paths.push_back(path);
            data.push_back(std::move(out));
        }
        auto text = contents.begin();
        // Entries are made in a second pass, after paths and data have stopped growing, so no
        // later reallocation can move what they refer to.
        for (std::size_t i = 0; i < paths.size(); ++i, ++text) {
            files.push_back({paths[i], data[i].data(), data[i].size(), text->second.size()});
        }
    }
};

const Table& site() {
    static const Table table{
        {"/index.html", "<!doctype html><div id=root></div>"},
        {"/assets/index-Ab12.js", "console.log('app')"},
        {"/about.html", "about page"},
        {"/docs/index.html", "docs index"},
        {"/favicon.svg", "<svg/>"},
    };
    return table;
}

std::string served(std::string_view path) {
    const StoredFile* file = find_stored_file(site().files, path);
    return file ? std::string(file->path) : "(none)";
}

TEST(StoredFiles, LookupOrderIsPathThenHtmlThenIndexInFolderThenIndex) {
    struct Case {
        std::string_view request;
        std::string_view expected;
    };
    // "/about" matches once ".html" is added and "/docs" once "/index.html" is added.
    // "/invoices/7f3a" matches nothing, so it ends at the root index, as does a missing asset.
    const Case cases[] = {
        {"", "/index.html"},
        {"/", "/index.html"},
        {"/assets/index-Ab12.js", "/assets/index-Ab12.js"},
        {"/about", "/about.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/invoices/7f3a", "/index.html"},
        {"/assets/missing.js", "/index.html"},
        {"favicon.svg", "/favicon.svg"},
    };
    for (const auto& [request, expected] : cases) {
        EXPECT_EQ(served(request), expected) << "request " << request;
    }
}

TEST(StoredFiles, NoIndexMeansNoAnswer) {
    // Without "/index.html" the final fallback has nothing to return, so an unmatched path gives
    // null.
    Table table{{"/app.js", "x"}};
    EXPECT_EQ(find_stored_file(table.files, "/nothing"), nullptr);
    EXPECT_NE(find_stored_file(table.files, "/app.js"), nullptr);
}

TEST(StoredFiles, RequestPathDropsOriginQueryAndFragmentAndDecodesPercents) {
    EXPECT_EQ(request_path("corvane://app/index.html"), "/index.html");
    EXPECT_EQ(request_path("corvane://app"), "");
    EXPECT_EQ(request_path("corvane://app/?x=1"), "/");
    EXPECT_EQ(request_path("corvane://app/assets/a%20b.js?v=2#top"), "/assets/a b.js");
    // "zz" is not a hex pair, so the percent sign stays as literal text.
    EXPECT_EQ(request_path("corvane://app/bad%zzescape"), "/bad%zzescape");
}

TEST(StoredFiles, DecompressesToTheOriginalBytes) {
    const StoredFile* file = find_stored_file(site().files, "/about");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(decompress(*file), "about page");
}

TEST(StoredFiles, DamagedDataIsAnErrorNotGarbage) {
    const unsigned char garbage[] = {1, 2, 3, 4, 5};
    StoredFile damaged{"/x.js", garbage, sizeof garbage, 10};
    EXPECT_THROW(decompress(damaged), std::runtime_error);
}

}  // namespace
}  // namespace corvane::shell
