#!/bin/sh
# Makes samples/car.{geo,obx,pcx,vhx,crk,atf} again with the editor's own
# writers: builds the small tool scripts/make_sample_car.cpp in BUILD (default
# build/release, configured by the release preset when missing) and runs it.
set -e
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/build.ninja" ] || cmake --preset release
cmake --build "$build" --target make_sample_car -- -j4
"$build/make_sample_car" samples
