#pragma once

#include <string_view>

namespace corvane::shell {

inline constexpr std::string_view kProductName = "Corvane Enterprise";
// The build passes the project version that the top CMakeLists.txt states.
inline constexpr std::string_view kVersion = CORVANE_VERSION;
inline constexpr std::string_view kCompany = "Nandel Labs";
inline constexpr std::string_view kPackageDescription = "Corvane Business Suite";
inline constexpr std::string_view kExecutableName = "corvane";
// Names the per-user data folders (web view profile, local storage, the local backend's data):
// changing it would lose every user's session and data, so it never changes between versions.
inline constexpr std::string_view kApplicationId = "com.nandellabs.corvane";

// The page is served on the shell's own scheme, at this origin.
inline constexpr std::string_view kScheme = "corvane";
inline constexpr std::string_view kOrigin = "corvane://app";
inline constexpr std::string_view kMainWindowLabel = "main";

}  // namespace corvane::shell
