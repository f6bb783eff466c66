#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitized build (build-asan/, made as
# `SMS_SANITIZE=1 ./dev.sh build` makes it) for a while each.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
# Each target's corpus grows in build-asan/fuzz/corpus/<target>/; crashes and
# slow inputs land in build-asan/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
shift || true
SMS_SANITIZE=1 ./dev.sh build

BUILD=build-asan/fuzz
status=0
while read -r target corpus seeds; do
  [ -n "$target" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $target "* ]]; then
    continue
  fi
  echo "== $target (${SECONDS_PER_TARGET}s)"
  # shellcheck disable=SC2086 # the seed folders are a list
  if ! "$BUILD/$target" "$corpus" $seeds -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
      -rss_limit_mb=2048 -malloc_limit_mb=1024 -artifact_prefix="$BUILD/findings/$target-" -print_final_stats=1 \
      2>"$BUILD/$target.log"; then
    echo "$target FAILED: see $BUILD/$target.log and $BUILD/findings/"
    tail -40 "$BUILD/$target.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$BUILD/$target.log" || true
  fi
done < "$BUILD/fuzzers.txt"
exit $status
