#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan, and runs each for
# the given number of seconds (default 600), starting from the saved inputs of
# server/fuzz/corpus/TARGET. New inputs collect in build/fuzz/corpus-TARGET; a crash leaves its
# input in build/fuzz/, to be fixed and then saved in server/fuzz/corpus/TARGET.
#   server/fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(request token multipart)
out="$root/build/fuzz"
mkdir -p "$out"

sources=$(cd "$root/server" && ls src/*/*.cpp src/local_backend.cpp)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/server/src" -I"$root/server/include" $(pkg-config --cflags cpp-httplib libsodium))
libs=($(pkg-config --libs cpp-httplib libsodium) -lsqlite3 -lcrypto -lpthread)

for target in "${targets[@]}"; do
  binary="$out/$target"
  if [ ! -x "$binary" ] || [ -n "$(find "$root/server/src" "$here" -newer "$binary" -name '*.?pp' -print -quit)" ]; then
    echo "building $target"
    (cd "$root/server" && clang++ "${flags[@]}" $sources "$here/$target.fuzz.cpp" -o "$binary" "${libs[@]}")
  fi
  echo "fuzzing $target for $seconds s"
  mkdir -p "$out/corpus-$target"
  (cd "$out" && "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$out/corpus-$target" "$here/corpus/$target")
done
