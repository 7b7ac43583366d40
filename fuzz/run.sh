#!/usr/bin/env bash
# Builds a fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it: ./fuzz/run.sh [seconds, default 3600] [jobs, default 1] [target].
# Targets: fuzz_data_files (the screens, seeds in fuzz/corpus, the default) and
# fuzz_model (the rules without widgets and the learning history's reader,
# seeds in fuzz/corpus-model) and fuzz_exchange (the readers and the
# importer's plan in memory, the whole import for some inputs, seeds in
# fuzz/corpus-exchange) and
# fuzz_journal (recovery from any journal, seeds in fuzz/corpus-journal).
# New inputs go to build-fuzz/corpus-<target>; crashes to build-fuzz/findings.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-3600}"
jobs="${2:-1}"
target="${3:-fuzz_data_files}"
limit=()
case "$target" in
    fuzz_data_files) seeds=fuzz/corpus ;;
    # The long history seed would let list programs grow as long: cut at 4 KiB.
    fuzz_model) seeds=fuzz/corpus-model; limit=(-max_len=4096) ;;
    fuzz_exchange) seeds=fuzz/corpus-exchange ;;
    fuzz_journal) seeds=fuzz/corpus-journal ;;
    *) echo "unknown target: $target" >&2; exit 2 ;;
esac
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DWORTQUELL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "$target"
corpus="build-fuzz/corpus-$target"
mkdir -p "$corpus" build-fuzz/findings
cp -n "$seeds"/* "$corpus"/
out="$(pwd)/build-fuzz"
# Two frames of each allocation's stack: the sanitizer keeps every distinct
# stack for good, and through Qt's frames, which keep no frame pointer, deeper
# frames are read from whatever the stack holds, so nearly every stack is new
# and the store grows and slows the run without end. A finding is replayed
# with the full stacks: ASAN_OPTIONS=malloc_context_size=30 TARGET FILE.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:malloc_context_size=2
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Absolute paths: the target works in a temporary folder of its own.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
exec "$out/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    "${limit[@]}" "${parallel[@]}" -artifact_prefix="$out/findings/" -print_final_stats=1 "$(pwd)/$corpus"
