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
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKEVRA_SANITIZE=ON -DKEVRA_WERROR=ON >/dev/null
cmake --build build/ci --parallel "$(nproc)"
ctest --test-dir build/ci --output-on-failure --parallel "$(nproc)" --timeout 300
