/*
 * Looks up the content type for a table of request paths, and shows that the extension alone
 * decides it.
 */
#include <corvane/content_types.hpp>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ContentTypes, FollowTheExtensionInAnyCase) {
    struct Case {
        std::string_view path;
        std::string_view type;
    };
    // The upper-case PNG still matches. In /folder.v2/file the dot belongs to the folder, so the
    // file has no extension and gets the general binary type.
    const Case cases[] = {
        {"/index.html", "text/html"},
        {"/assets/index-Ab12.js", "text/javascript"},
        {"/assets/index-Cd34.css", "text/css"},
        {"/favicon.svg", "image/svg+xml"},
        {"/assets/dm-sans.woff2", "font/woff2"},
        {"/assets/mono.woff", "font/woff"},
        {"/logo.PNG", "image/png"},
        {"/data.json", "application/json"},
        {"/no-extension", "application/octet-stream"},
        {"/folder.v2/file", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(content_type_for(path), type) << path;
    }
}

}  // namespace
}  // namespace corvane
