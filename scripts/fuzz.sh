#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitized build (build-asan/, made as
# `SMS_SANITIZE=1 ./dev.sh build` makes it) for a while each: every target,
# or those named.
#
# Usage: scripts/fuzz.sh [-j jobs] [-p targets at once] [seconds per target] [target...]
#   seconds   how long each target runs (default 60)
#   -j jobs   fork mode: each target runs that many jobs at once and goes on
#             past crashes, timeouts and running out of memory, so one run
#             collects every finding instead of stopping at the first
#   -p n      how many targets run side by side (default 1); with -j each
#             of them takes that many cores
#
# Each target's corpus grows in build-asan/fuzz/corpus/<target>/. The inputs
# a run finds land in build-asan/fuzz/findings/<when>/, named
# <target>-crash-..., -timeout-..., -oom-..., -leak-...; each target's log is
# beside them. At the end the run lists every finding with its target, and
# each target's executions. It fails when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=0
AT_ONCE=1
while getopts "j:p:" option; do
  case "$option" in
    j) JOBS=$OPTARG ;;
    p) AT_ONCE=$OPTARG ;;
    *) echo "usage: $0 [-j jobs] [-p targets at once] [seconds per target] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if ! [[ "$JOBS" =~ ^[0-9]+$ && "$AT_ONCE" =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: -j and -p take a number" >&2
  exit 2
fi
SECONDS_PER_TARGET=60
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  SECONDS_PER_TARGET=$1
  shift
fi

SMS_SANITIZE=1 ./dev.sh build

BUILD=build-asan/fuzz
RUN="$BUILD/findings/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$RUN"

# The limits the tests run the targets with (fuzz/CMakeLists.txt).
LIMITS=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)
MODE=()
[ "$JOBS" -gt 0 ] && MODE=(-fork="$JOBS" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

# run_target <target> <corpus> <seed folders...>: one target's run; its log
# goes to the run's folder.
run_target() {
  local target=$1 corpus=$2
  shift 2
  local log="$RUN/$target.log" status=0
  "$BUILD/$target" "$corpus" "$@" -max_total_time="$SECONDS_PER_TARGET" "${LIMITS[@]}" "${MODE[@]}" \
    -artifact_prefix="$RUN/$target-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  echo "$status" >"$RUN/$target.status"
}

targets=()
while read -r target corpus seeds; do
  [ -n "$target" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $target "* ]]; then
    continue
  fi
  targets+=("$target")
  while [ "$(jobs -rp | wc -l)" -ge "$AT_ONCE" ]; do
    wait -n || true
  done
  echo "== $target (${SECONDS_PER_TARGET}s${MODE:+, $JOBS jobs})"
  # shellcheck disable=SC2086 # the seed folders are a list
  run_target "$target" "$corpus" $seeds &
done <"$BUILD/fuzzers.txt"
wait

if [ ${#targets[@]} -eq 0 ]; then
  echo "No target of that name: see $BUILD/fuzzers.txt" >&2
  exit 2
fi

# Executions: the plain mode's final stats, or fork mode's last status line
# ("#<executions>: cov: ...").
executions() {
  local log=$1 n
  n=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+$' || true)
  [ -n "$n" ] || n=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
  echo "${n:-?}"
}

echo
echo "== executions"
status=0
for target in "${targets[@]}"; do
  found=$(find "$RUN" -maxdepth 1 -type f -name "$target-*" | wc -l)
  code=$(cat "$RUN/$target.status" 2>/dev/null || echo "?")
  # Fork mode counts what its jobs hit ("oom/timeout/crash: a/b/c").
  counted=$(grep -oE 'oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' "$RUN/$target.log" | tail -n 1 | cut -d' ' -f2 || true)
  printf '%-28s %12s executions  %d findings%s  exit %s\n' "$target" "$(executions "$RUN/$target.log")" "$found" \
    "${counted:+ (oom/timeout/crash $counted)}" "$code"
  # A target that failed without leaving an input (it did not start, or
  # broke down) fails the run too, and so does one whose jobs hit something.
  [ "$found" -eq 0 ] && [ "$code" = 0 ] && [[ -z "$counted" || "$counted" == 0/0/0 ]] || status=1
done

echo
echo "== findings (in $RUN)"
findings=$(find "$RUN" -maxdepth 1 -type f ! -name '*.log' ! -name '*.status' | sort)
if [ -z "$findings" ]; then
  echo "none"
else
  for f in $findings; do
    name=$(basename "$f")
    for target in "${targets[@]}"; do
      if [[ "$name" == "$target-"* ]]; then
        echo "$target: $f"
      fi
    done
  done
fi
exit $status
