#!/usr/bin/env bash
# Builds kevrac and starts it on the shipped sample practice (a copy in build/sample-practice,
# made on first start, so the shipped files stay as they are), on the sample's week of
# 03/15/2022 with that date as today, so that its statements, receivables and claim forms
# show its history. A week date given on the command line replaces the week.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_packages.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEVRA_TESTS=OFF >/dev/null
cmake --build build/run --parallel "$(nproc)"
# The sample practice's own settings and data folders; the rest of the program folder is
# filled from the shipped files by kevrac itself. Files already there (the practice's later
# changes) stay.
mkdir -p build/sample-practice
cp -R -n share/sample/. build/sample-practice/
if [ "$#" -eq 0 ]; then set -- 03/15/2022; fi
exec ./build/run/bin/kevrac --program-folder "$PWD/build/sample-practice" --today 03/15/2022 "$@"
