#include "formats/scrambler.h"

#include <gtest/gtest.h>

#include <vector>

namespace gv {
namespace {

TEST(Scrambler, TwiceRestoresAndEveryPayloadStartsFromTheSeed) {
    std::vector<uint8_t> plain(1000);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 7);
    auto bytes = plain;
    ScramblePayload(bytes);
    EXPECT_NE(bytes, plain);
    auto again = plain;
    ScramblePayload(again);
    EXPECT_EQ(again, bytes);  // no state carried from the first payload
    ScramblePayload(bytes);
    EXPECT_EQ(bytes, plain);

    ScrambleStream stream;
    const uint32_t seed = stream.State();
    stream.Apply({});
    EXPECT_EQ(stream.State(), seed);
}

}  // namespace
}  // namespace gv
