#!/bin/sh
# Starts the configurator offscreen in a scratch folder (it keeps its files
# beside its executable), lets it settle, then prints the CPU time it used
# over a span of rest, as a share of one core, and its thread count.
#
#   bench/idle/idle_cpu.sh [path/to/sms_alarm_configurator] [settle s] [span s]
set -eu
exe=${1:-build/app/sms_alarm_configurator}
settle=${2:-3}
span=${3:-10}
[ -x "$exe" ] || { echo "no program at $exe (build it first)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
cp "$exe" "$scratch/"
QT_QPA_PLATFORM=offscreen "$scratch/$(basename "$exe")" >"$scratch/out.log" 2>&1 &
pid=$!
sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "the program ended early:" >&2; cat "$scratch/out.log" >&2; exit 1; }

# utime and stime are fields 14 and 15 of /proc/<pid>/stat, in clock ticks;
# the command name (field 2) holds no blanks here.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$span"
after=$(ticks)
threads=$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status")

awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$span" -v t="$threads" 'BEGIN {
    cpu = (a - b) / hz
    printf "at rest for %d s: %.3f s of CPU, %.2f%% of one core, %d threads\n", s, cpu, 100 * cpu / s, t
}'
