#!/usr/bin/env bash
# Builds the libFuzzer targets (grid text layer, INI store reader, grid
# helper lists, markup renderer, picture loading) with clang and runs
# each one briefly. Usage: scripts/fuzz.sh [seconds per target, default 60]
# Crashes and slow inputs are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
BUILD=build-fuzz

cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"

mkdir -p "$BUILD/findings"
status=0
for target in fuzz_filter_match fuzz_markup_text fuzz_ini_store fuzz_sort_index fuzz_int_list fuzz_markup_render \
    fuzz_picture; do
  corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target (${SECONDS_PER_TARGET}s)"
  if ! QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" "$BUILD/$target" "$corpus" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$BUILD/findings/$target-" -print_final_stats=1 2>"$BUILD/$target.log"; then
    echo "$target FAILED: see $BUILD/$target.log and $BUILD/findings/"
    tail -40 "$BUILD/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD/$target.log" || true
  fi
done
exit $status
