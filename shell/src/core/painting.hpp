#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::shell {

// The web view draws its pages with Skia, on the graphics card through OpenGL unless told to
// use the processor. Where OpenGL is itself drawn by the processor (Mesa's llvmpipe or
// softpipe: a virtual machine, a remote desktop, a computer without a graphics driver),
// drawing "on the card" has LLVM compile every shader that Skia asks for. On a two-core
// machine that kept a core busy for over a second at start-up, and held about 27 MiB more
// than Skia's own drawing on the processor, which WebKit takes from this variable.
inline constexpr std::string_view kCpuPaintingVariable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// Whether OpenGL here can only be drawn by the processor, from the names of the graphics
// devices in /dev/dri that the user may open: Mesa draws on a card through a render node
// (renderD128 and on), and without one it falls back to its software drivers.
bool opengl_draws_in_software(const std::vector<std::string>& openable_dri_devices);

}  // namespace corvane::shell
