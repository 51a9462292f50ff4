/*
 * Runs the fuzzer's bytes through the shared object-reader harness with ReadGeo.
 */
#include <cstddef>
#include <cstdint>

#include "formats/geo_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return gv::fuzz::FuzzObjectReader(data, size, gv::ReadGeo);
}
