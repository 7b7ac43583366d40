#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting and runs every test
# (the end-to-end tests start their own virtual X server).
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
wq_install "${WQ_PACKAGES[@]}" "${WQ_TEST_PACKAGES[@]}"
wq_build -DBUILD_TESTING=ON

echo "== clang-format"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || find app store common screens tests bench -name '*.cpp' -o -name '*.h')
clang-format --dry-run --Werror $files

echo "== ctest"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300
