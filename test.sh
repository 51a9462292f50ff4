#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
gv_install_missing
cmake --workflow --preset test
