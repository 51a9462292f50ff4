/*
 * Pins down what a new texture looks like, which sizes are accepted, and how used colours are
 * counted. NewTexture sets up image and view together, and a refused size must leave both as they
 * were.
 */
#include "texture/texture_image.h"

#include <gtest/gtest.h>

#include "texture/loaded_image.h"
#include "texture/texture_view.h"

namespace gv {
namespace {

TEST(TextureImage, NewTextureIsBlackOnTheColourCube) {
    TextureImage texture;
    TextureView view{1, 2, 3, 4};
    ASSERT_TRUE(NewTexture(texture, view, 256, 256));
    EXPECT_EQ(texture.width, 256);
    EXPECT_EQ(texture.height, 256);
    EXPECT_EQ(texture.texels, std::vector<uint8_t>(256 * 256, 0));
    EXPECT_EQ(texture.shadingKind, 272u);
    EXPECT_EQ(texture.fillKind, 4u);
    const auto rgb = [&](int n) {
        return std::array<int, 3>{texture.palette[3 * n], texture.palette[3 * n + 1], texture.palette[3 * n + 2]};
    };
    EXPECT_EQ(rgb(0), (std::array<int, 3>{0, 0, 0}));
    // The index packs the colour: blue in the low two bits in steps of 64, then three bits each of
    // green and red in steps of 32. Entry 28 is 7 << 2, so green is 7 * 32 = 224.
    EXPECT_EQ(rgb(28), (std::array<int, 3>{0, 224, 0}));
    EXPECT_EQ(rgb(3), (std::array<int, 3>{0, 0, 192}));
    EXPECT_EQ(rgb(255), (std::array<int, 3>{224, 224, 192}));
    EXPECT_EQ(view.viewLeft, 0);
    EXPECT_EQ(view.viewTop, 0);
    EXPECT_EQ(view.viewRight, 256 << 16);
    EXPECT_EQ(view.viewBottom, 256 << 16);
}

TEST(TextureImage, NewTextureOutsideTheLimitsChangesNothing) {
    TextureImage texture;
    TextureView view;
    ASSERT_TRUE(NewTexture(texture, view, 4, 4));
    // Marks the texture, so that a refused call which still cleared it would show.
    texture.texels[3] = 9;
    const TextureImage before = texture;
    EXPECT_FALSE(NewTexture(texture, view, 0, 256));
    EXPECT_FALSE(NewTexture(texture, view, 40000, 1));
    EXPECT_EQ(texture.texels, before.texels);
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(view.viewRight, 4 << 16);
}

TEST(TextureImage, SizeLimitsTakeEachSideAndTheTexelCountUpToTheirCapacity) {
    // A side may be at most 32767 and the product at most 16384 * 16384 = 268435456. So 32767 x
    // 8192 (268427264) passes, while 32767 x 8193 (268460031) fails although each side is allowed.
    const struct {
        int64_t width, height;
        bool valid;
    } cases[] = {
        {1, 1, true},          {0, 1, false},         {1, 0, false},          {-1, 5, false},
        {32767, 1, true},      {32768, 1, false},     {1, 32767, true},       {1, 32768, false},
        {16384, 16384, true},  {16384, 16385, false}, {16385, 16384, false},  {32767, 8192, true},
        {32767, 8193, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTextureSizeValid(c.width, c.height), c.valid) << c.width << "x" << c.height;
}

TEST(TextureImage, CountsDistinctColoursUsed) {
    EXPECT_EQ(CountColoursUsed(std::vector<uint8_t>{}), 0);
    // Repeats count once, and indices 0 and 255 count like the rest.
    EXPECT_EQ(CountColoursUsed(std::vector<uint8_t>{0, 0, 255, 7, 255}), 3);
}

}  // namespace
}  // namespace gv
