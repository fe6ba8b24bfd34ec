#!/usr/bin/env bash
# Sets up, builds, runs and tests Corvane Enterprise on a Debian machine.
#   ./build.sh run    install what is missing, build, start the application
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh build  build only (no installs)
#   ./build.sh bench  build and print the benchmark figures
#   ./build.sh package  build the .deb package (build-package/corvane_*.deb)
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"

debian_packages=(
  build-essential cmake pkg-config clang-format
  libsqlite3-dev libsodium-dev libssl-dev libbrotli-dev
  nlohmann-json3-dev libcpp-httplib-dev libgtest-dev
  sqlite3 curl chromium postgresql poppler-utils
  libwxgtk-webview3.2-dev libwebkit2gtk-4.0-dev xvfb xauth xdotool x11-utils imagemagick
  openbox dpkg-dev file desktop-file-utils appstream man-db ccache
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_debian_packages() {
  local missing=()
  for package in "${debian_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  command -v node >/dev/null || missing+=(nodejs npm)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
  # The page's build tools and the backend client need Node.js 20 or newer.
  local node_major
  node_major="$(node -p 'process.versions.node.split(".")[0]')"
  if [ "$node_major" -lt 20 ]; then
    echo "Node.js 20 or newer is needed; this machine has $(node --version)." >&2
    exit 1
  fi
}

install_npm_packages() {
  local dir
  for dir in server/contract bench web e2e supabase/tests; do
    if [ ! -d "$dir/node_modules" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
    fi
  done
}

preset() {
  if [ "${CI:-}" = "true" ]; then echo ci; else echo default; fi
}

# Rebuilds web/dist when a source of the page is newer than the last build.
build_web() {
  local stamp=web/dist/index.html
  if [ ! -f "$stamp" ] || [ -n "$(find web -path web/node_modules -prune -o -path web/dist -prune \
    -o -type f -newer "$stamp" -print -quit)" ]; then
    (cd web && npm run build --silent)
  fi
}

# Builds go through ccache where it is installed (`./build.sh build` installs nothing), so that
# a build folder made afresh costs little.
compiler_cache() {
  if command -v ccache >/dev/null; then
    echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
  fi
}

build_native() {
  cmake --preset "$(preset)" $(compiler_cache) >/dev/null
  cmake --build --preset "$(preset)" -j "$(nproc)"
}

check_format() {
  local files
  mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h')
  if [ ${#files[@]} -gt 0 ]; then
    clang-format --dry-run --Werror "${files[@]}"
  fi
}

# A release build of its own, stripped and without tests, packed by CPack. Only what the
# package holds is compiled, through ccache so that a rebuild costs little.
build_package() {
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF \
    $(compiler_cache) -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  cmake --build build-package -j "$(nproc)" --target corvane corvane-server corvane-man-page
  (cd build-package && cpack -G DEB >/dev/null)
  ls build-package/corvane_*.deb
}

check_package() {
  shell/packaging/linux/check-package.sh "$(build_package | tail -1)" build-package/root
}

run_tests() {
  check_format
  ctest --preset "$(preset)"
  (cd server/contract && npm test)
  (cd web && npm run lint && npm test)
  # The desktop tests start the packaged program too, from the root the check unpacks it into.
  check_package
  (cd e2e && npm test)
  (cd supabase/tests && npm test)
}

case "${1:-}" in
  run)
    install_debian_packages
    install_npm_packages
    build_web
    build_native
    # The desktop program where there is a display; otherwise the app in the browser.
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec build/shell/corvane
    fi
    exec build/server/corvane-server --web-root web/dist "${@:2}"
    ;;
  test)
    install_debian_packages
    install_npm_packages
    build_web
    build_native
    run_tests
    ;;
  package)
    install_debian_packages
    install_npm_packages
    build_web
    check_package
    ;;
  build)
    build_web
    build_native
    ;;
  bench)
    install_debian_packages
    install_npm_packages
    build_web
    build_native
    (cd bench && node --experimental-websocket read-documents.mjs)
    (cd bench && node --experimental-websocket pages-at-scale.mjs)
    (cd bench && node web-start.mjs)
    (cd bench && node pdf-build.mjs)
    (cd bench && node load.mjs)
    (cd bench && node hostile-clients.mjs)
    (cd bench && node import-clients.mjs)
    (cd bench && node desktop-start.mjs)
    ;;
  *)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
