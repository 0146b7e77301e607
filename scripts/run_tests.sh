#!/usr/bin/env bash
# Builds kevrac with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh
export QT_QPA_PLATFORM=offscreen
# Leak detection stays off for the form tests (the windowing libraries keep memory to the
# end); the plain-logic tests turn it on for themselves (tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A cache kept from an earlier run serves a checkout at another path too.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs=$(nproc)
# The window-level acceptance tests mostly wait for the program they drive, so this many of
# them run at once, on top of one test per processor (tests/CMakeLists.txt).
x_servers=2
# Line tables (-g1) are all that the sanitizers' reports need; full debug information would
# make the build a quarter slower. The benchmarks are built too (not run), so that a change
# that breaks one is seen here and not first when somebody measures.
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKEVRA_SANITIZE=ON \
  -DKEVRA_WERROR=ON -DKEVRA_BENCH=ON -DKEVRA_X_SERVERS="$x_servers" >/dev/null
cmake --build build/ci --parallel "$jobs"
# Each test case of the unit test binaries runs in its shard, not again on its own (tests/CMakeLists.txt).
ctest --test-dir build/ci --output-on-failure --parallel "$((jobs + x_servers))" --timeout 300 -LE "^case$"
