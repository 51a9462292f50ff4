/*
 * Runs the fuzzer's bytes through the shared object-reader harness with Read3d2.
 */
#include <cstddef>
#include <cstdint>

#include "formats/legacy_3d_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gv::fuzz::FuzzObjectReader(data, size, gv::Read3d2);
}
