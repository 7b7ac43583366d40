#!/usr/bin/env bash
# Builds the fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it: ./fuzz/run.sh [seconds, default 3600] [jobs, default 1].
# New inputs go to build-fuzz/corpus; crashes to build-fuzz/findings.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-3600}"
jobs="${2:-1}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DWORTQUELL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_data_files
mkdir -p build-fuzz/corpus build-fuzz/findings
cp -n fuzz/corpus/* build-fuzz/corpus/
out="$(pwd)/build-fuzz"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Absolute paths: the target works in a temporary folder of its own.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
exec "$out/fuzz/fuzz_data_files" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    "${parallel[@]}" -artifact_prefix="$out/findings/" -print_final_stats=1 "$out/corpus"
