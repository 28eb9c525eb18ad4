#!/usr/bin/env bash
# Sets up a fresh machine (missing packages) and runs every test: unit tests, SDL backend and
# end-to-end tests under a private Xvfb display, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a short fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${QUORVEL_FUZZ_SECONDS:-20}

"$root/scripts/install-deps.sh" test

echo "== format (.clang-format holds for every C++ file)"
format_status=0
"$root/scripts/check-format.sh" || format_status=1

echo "== build (warnings are errors)"
cmake -S "$root" -B "$root/build/test" -G Ninja -DQUORVEL_WERROR=ON >/dev/null
cmake --build "$root/build/test" -j "$jobs"

echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer (collision search checked)"
cmake -S "$root" -B "$root/build/asan" -G Ninja -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=ON \
      -DQUORVEL_CHECK_COLLISIONS=ON -DQUORVEL_SDL=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$root/build/asan" -j "$jobs"

echo "== build the fuzz targets (clang, libFuzzer)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DQUORVEL_FUZZ=ON \
      -DQUORVEL_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
cmake --build "$root/build/fuzz" -j "$jobs"

# A private X display with Mesa's software OpenGL for the tests that open real windows.
source "$root/scripts/xvfb.sh"
start_xvfb

status=$format_status
echo "== tests"
(cd "$root/build/test" && ctest --output-on-failure -j "$jobs") || status=1
echo "== tests under sanitizers"
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs" -L unit) || status=1
echo "== fuzzing, ${fuzz_seconds} s per target"
(cd "$root/build/fuzz" && ctest --output-on-failure -j "$jobs") || status=1

exit $status
