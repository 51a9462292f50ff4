#!/usr/bin/env bash
# Builds the editor (release) and starts it on the given files, or on the samples.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
gv_install_missing
cmake --preset release >/dev/null
cmake --build --preset release
if [ "$#" -eq 0 ]; then
  set -- samples/truck.obx samples/truck.pcx samples/truck.vhx
fi
exec build/release/gvedit "$@"
