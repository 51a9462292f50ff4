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

TEST(Scrambler, StreamIsTheFixedSequenceOldFilesWereWrittenWith) {
    // XOR, rotate right by 7, add, from the seed: any change to the constants
    // would make every scrambled file already written unreadable.
    std::vector<uint8_t> zeros(16, 0);
    ScramblePayload(zeros);
    EXPECT_EQ(zeros, (std::vector<uint8_t>{0x0C, 0x67, 0x73, 0x67, 0xB1, 0x42, 0x01, 0x43, 0x21, 0x07, 0x21, 0x05,
                                           0x21, 0x79, 0x21, 0x19}));
    ScrambleStream stream;
    std::vector<uint8_t> sixteen(16);
    stream.Apply(sixteen);
    EXPECT_EQ(stream.State(), 0x8CE88A19u);
}

}  // namespace
}  // namespace gv
