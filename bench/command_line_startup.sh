#!/usr/bin/env bash
# Whole-process start-up of the command line: `gvedit --info FILE` against
# `cat FILE`, run in turn, median wall time of each in milliseconds.
# Usage: bench/command_line_startup.sh [GVEDIT] [FILE] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
gvedit="${1:-$here/build/release/gvedit}"
file="${2:-$here/samples/truck.obx}"
runs="${3:-41}"

# Wall time of one run of the command, in microseconds.
wall() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 1000 }'; }

gv_times="" cat_times=""
for ((i = 0; i < runs; ++i)); do
  gv_times+="$(wall "$gvedit" --info "$file")"$'\n'
  cat_times+="$(wall cat "$file")"$'\n'
done
gv=$(printf '%s' "$gv_times" | median)
ct=$(printf '%s' "$cat_times" | median)
echo "gvedit --info: $gv ms  cat: $ct ms  ratio: $(awk -v a="$gv" -v b="$ct" 'BEGIN { printf "%.2f", a / b }') (median of $runs runs each)"
