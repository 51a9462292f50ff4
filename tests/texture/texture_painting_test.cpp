#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/colour_conversions.h"
#include "model/material.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "texture/face_painting.h"
#include "texture/paint_primitives.h"
#include "texture/texture_point_edits.h"
#include "texture/texture_view.h"

namespace gv {
namespace {

using test::RecordingMessages;

TextureImage BlankTexture(int width = 256, int height = 256) {
    TextureImage texture;
    TextureView view;
    NewTexture(texture, view, width, height);
    return texture;
}

std::vector<int> PaintedColumns(const TextureImage& texture, int row, uint8_t colour) {
    std::vector<int> columns;
    for (int x = 0; x < texture.width; ++x)
        if (texture.texels[size_t(row) * texture.width + x] == colour) columns.push_back(x);
    return columns;
}

// One triangle whose points are the given s values (t = s + 100).
std::unique_ptr<ObjectRecord> TriangleWithS(int32_t s0, int32_t s1, int32_t s2) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
    test::AddTriangle(*object, 0, 1, 2, 0, {s0, s0 + 100, s1, s1 + 100, s2, s2 + 100});
    return object;
}

int32_t S(const ObjectRecord& object, int k) { return static_cast<int32_t>(object.faces[5 + 2 * k]); }
int32_t T(const ObjectRecord& object, int k) { return static_cast<int32_t>(object.faces[6 + 2 * k]); }

TEST(TexturePointEdits, FlipXAboutTheSelectedCentreWithClamping) {
    RecordingMessages messages;
    auto object = TriangleWithS(1000, 3000, 5000);
    object->stSelected[0] = object->stSelected[1] = 1;
    TransformSelectedSts(*object, StTransform::FLIP_X, messages);
    EXPECT_EQ(S(*object, 0), 3000);
    EXPECT_EQ(S(*object, 1), 1000);
    EXPECT_EQ(S(*object, 2), 5000);  // not selected

    auto edge = TriangleWithS(0, 16383, 0);
    edge->stSelected[0] = edge->stSelected[1] = 1;
    TransformSelectedSts(*edge, StTransform::FLIP_X, messages);
    EXPECT_EQ(S(*edge, 0), 16382);
    EXPECT_EQ(S(*edge, 1), 0);
    EXPECT_TRUE(messages.Silent());
}

TEST(TexturePointEdits, RotateThereAndBackAndSpritesStayPut) {
    RecordingMessages messages;
    auto object = TriangleWithS(4000, 6000, 9000);
    object->stSelected.fill(1);
    const auto before = *object;
    TransformSelectedSts(*object, StTransform::ROTATE_CCW, messages);
    EXPECT_NE(S(*object, 0), S(before, 0));
    TransformSelectedSts(*object, StTransform::ROTATE_CW, messages);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(S(*object, k), S(before, k));
        EXPECT_EQ(T(*object, k), T(before, k));
    }
    TransformSelectedSts(*object, StTransform::FLIP_Y, messages);
    EXPECT_EQ(T(*object, 0), T(before, 2));

    // A selected sprite widens the centre's box but is not moved itself.
    test::AddSprite(*object, 0, 0, FIXED_ONE, {100, 200, 300, 400});
    TransformSelectedSts(*object, StTransform::FLIP_X, messages);
    EXPECT_EQ(object->faces[11 + 4], 100u);
    EXPECT_EQ(S(*object, 0), 2 * 4550 - 4000);  // the centre of 100..9000
}

TEST(TexturePointEdits, ATurnPastTheRightOrBottomEdgeStopsAtTheLastPoint) {
    RecordingMessages messages;
    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
    // A tall column of points near the right edge: turned, it is wider than the room to its right.
    test::AddTriangle(*object, 0, 1, 2, 0, {12000, 0, 12000, 16383, 5, 5});
    object->stSelected[0] = object->stSelected[1] = 1;
    TransformSelectedSts(*object, StTransform::ROTATE_CW, messages);
    EXPECT_EQ(S(*object, 0), 12000 - 8191);
    EXPECT_EQ(S(*object, 1), 16383);
    EXPECT_EQ(T(*object, 1), 8191);

    // A wide row near the bottom, the same way down.
    auto row = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*row, i, 0, 0);
    test::AddTriangle(*row, 0, 1, 2, 0, {0, 12000, 16383, 12000, 5, 5});
    row->stSelected[0] = row->stSelected[1] = 1;
    TransformSelectedSts(*row, StTransform::ROTATE_CW, messages);
    EXPECT_EQ(T(*row, 0), 16383);
    EXPECT_EQ(T(*row, 1), 8191 - 16383 + 12000);
    EXPECT_TRUE(messages.Silent());
}

TEST(TexturePointEdits, MaterialCommandsKeepTheOtherBits) {
    RecordingMessages messages;
    auto object = TriangleWithS(0, 0, 0);
    test::AddTriangle(*object, 0, 1, 2, 0x00001234);
    object->faces[1] = 0xFE123456;
    object->faceSelected[0] = 1;
    object->faceHidden[0] = 1;  // hidden faces are changed too

    ConvertSelectedFacesColors(*object, messages);
    EXPECT_EQ(object->faces[1], 0xFE000000u | (2u << 10) | (6u << 5) | 10u);

    object->faces[1] = 0xFF000000 | MATERIAL_TEXTURED | 0x1111;
    SetSelectedFacesColor(*object, 0x7C1F, messages);
    EXPECT_EQ(object->faces[1], 0xFF000000u | MATERIAL_TEXTURED | 0x7C1Fu);
    SetSelectedFacesAlphaBits(*object, MATERIAL_SPECULAR | (12u << 16) | 0x7FFF, messages);
    EXPECT_EQ(object->faces[1], MATERIAL_SPECULAR | (12u << 16) | 0x7C1Fu);
    EXPECT_EQ(object->faces[11 + 1], 0x1234u);  // the second face is not selected
}

TEST(PaintPrimitives, PixelLineAndClipping) {
    TextureImage texture = BlankTexture();
    EXPECT_TRUE(PaintPixel(texture, 255, 0, 7));
    EXPECT_FALSE(PaintPixel(texture, 256, 0, 7));
    EXPECT_FALSE(PaintPixel(texture, -1, 0, 7));

    PaintLine(texture, 0, 0, 4, 0, 9);
    EXPECT_EQ(PaintedColumns(texture, 0, 9), (std::vector<int>{0, 1, 2, 3}));

    // Far outside on both ends: only the pixels inside are painted, quickly.
    TextureImage small = BlankTexture(8, 8);
    PaintLine(small, -1e6f, 4 * 32, 1e6f, 4 * 32, 5);
    EXPECT_EQ(PaintedColumns(small, 4, 5).size(), 8u);
    PaintLine(small, 300, 300, 900, 900, 6);
    for (uint8_t texel : small.texels) EXPECT_NE(texel, 6);
}

TEST(PaintPrimitives, FillAndAverageOverTheSameRows) {
    TextureImage texture = BlankTexture(16, 16);
    // A right triangle: rows 0..7, from column 0 to the hypotenuse.
    const PaintTriangle triangle{{0, 128, 0}, {0, 128, 128}};
    FillTriangle(texture, triangle, 3);
    EXPECT_EQ(PaintedColumns(texture, 0, 3), (std::vector<int>{0}));
    EXPECT_EQ(PaintedColumns(texture, 7, 3).size(), 8u);
    EXPECT_TRUE(PaintedColumns(texture, 8, 3).empty());  // the bottom row is not filled

    texture.palette[3 * 3] = 200;
    texture.palette[3 * 3 + 1] = 100;
    texture.palette[3 * 3 + 2] = 50;
    EXPECT_EQ(AverageColour(texture, triangle), 0xC86432u);
    EXPECT_FALSE(AverageColour(texture, PaintTriangle{{0, 64, 128}, {0, 0, 0}}));
    // Entry 0 counts like any other, also when it is not black.
    TextureImage unpainted = BlankTexture(16, 16);
    unpainted.palette[0] = 90, unpainted.palette[1] = 60, unpainted.palette[2] = 30;
    EXPECT_EQ(AverageColour(unpainted, triangle), 0x5A3C1Eu);
    // Corners far outside fill only the texture.
    FillTriangle(texture, PaintTriangle{{-100000, 100000, -100000}, {-100000, 0, 100000}}, 4);
    EXPECT_EQ(PaintedColumns(texture, 15, 4).size() + PaintedColumns(texture, 15, 3).size(), 16u);
}

TEST(PaintPrimitives, FillReachingTheRightAndBottomEdgesStaysInTheTriangle) {
    TextureImage texture = BlankTexture(16, 16);
    // Rows past the last one, where a fill that runs off the bottom would land.
    texture.texels.resize(16 * 18, 0);
    // Corner at texel (8, 8), legs of 12 texels right and down: past both edges.
    FillTriangle(texture, PaintTriangle{{128, 320, 128}, {128, 128, 320}}, 3);
    for (int row = 0; row < 18; ++row) {
        std::vector<int> inside;
        if (row >= 8 && row < 16)
            for (int x = 8; x <= std::min(15, 28 - row); ++x) inside.push_back(x);
        EXPECT_EQ(PaintedColumns(texture, row, 3), inside) << "row " << row;
    }
}

// A texture 16 wide and 8 high with two spare rows after its texels: paint
// that runs past the last column or row lands there and shows.
struct GuardedTexture {
    GuardedTexture() : texture(BlankTexture(16, 8)) { texture.texels.resize(16 * 10, 0); }
    std::vector<std::pair<int, int>> Painted() const {
        std::vector<std::pair<int, int>> at;
        for (size_t i = 0; i < texture.texels.size(); ++i)
            if (texture.texels[i] != 0) at.emplace_back(int(i % 16), int(i / 16));
        return at;
    }
    TextureImage texture;
};

TEST(PaintPrimitives, PaintReachesTheLastRowAndColumnAndNothingPast) {
    using Texels = std::vector<std::pair<int, int>>;
    auto column = [](int x, int rows) {
        Texels at;
        for (int y = 0; y < rows; ++y) at.emplace_back(x, y);
        return at;
    };
    Texels bottomRow;
    for (int x = 0; x < 16; ++x) bottomRow.emplace_back(x, 7);
    // The upper-left half: row y from column 0 to 16 - 2y, the top row cut at the border.
    Texels upperLeft;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x <= std::min(15, 16 - 2 * y); ++x) upperLeft.emplace_back(x, y);
    Texels everything;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) everything.emplace_back(x, y);
    const struct {
        const char* name;
        std::function<void(TextureImage&)> paint;
        Texels painted;  // (column, row), in memory order
    } cases[] = {
        {"pixel at the last texel", [](TextureImage& t) { PaintPixel(t, 255, 255, 1); }, {{15, 7}}},
        {"pixel one column past", [](TextureImage& t) { PaintPixel(t, 256, 255, 1); }, {}},
        {"pixel one row past", [](TextureImage& t) { PaintPixel(t, 0, 256, 1); }, {}},
        {"stroke down the right border", [](TextureImage& t) { PaintLine(t, 255, 0, 255, 256, 1); }, column(15, 8)},
        {"stroke just right of the border", [](TextureImage& t) { PaintLine(t, 256, 0, 256, 256, 1); }, {}},
        // From four rows below the texture up to its top row, which as the end is not painted.
        {"stroke up the right border from below",
         [](TextureImage& t) { PaintLine(t, 255, 384, 255, 0, 1); },
         {{15, 1}, {15, 2}, {15, 3}, {15, 4}, {15, 5}, {15, 6}, {15, 7}}},
        {"stroke along the last row", [](TextureImage& t) { PaintLine(t, 0, 255, 256, 255, 1); }, bottomRow},
        {"stroke out past the last corner", [](TextureImage& t) { PaintLine(t, 128, 128, 512, 512, 1); },
         {{8, 4}, {9, 4}, {10, 5}, {11, 5}, {12, 6}, {13, 6}, {14, 7}, {15, 7}}},
        {"fill of the upper-left half",
         [](TextureImage& t) { FillTriangle(t, PaintTriangle{{0, 256, 0}, {0, 0, 256}}, 1); }, upperLeft},
        {"fill over the whole texture",
         [](TextureImage& t) { FillTriangle(t, PaintTriangle{{-1000, 3000, -1000}, {-1000, -1000, 3000}}, 1); },
         everything},
    };
    for (const auto& c : cases) {
        GuardedTexture guarded;
        c.paint(guarded.texture);
        Texels expected = c.painted;
        std::sort(expected.begin(), expected.end(), [](auto p, auto q) { return std::pair(p.second, p.first) < std::pair(q.second, q.first); });
        EXPECT_EQ(guarded.Painted(), expected) << c.name;
    }
}

TEST(PaintPrimitives, NearestPaletteEntryNeverChoosesTheLast) {
    std::array<uint8_t, 768> palette = DefaultPalette();
    EXPECT_EQ(NearestPaletteEntry(palette, 0x000000, ColourForm::RGB), 0);
    // Entry 255 is (224, 224, 192); 223 (192, 224, 192) is the nearest of the others.
    EXPECT_EQ(NearestPaletteEntry(palette, 0xE0E0C0, ColourForm::RGB), 223);
    palette[3 * 7] = 10;                                                        // entry 7: red 10
    palette[3 * 7 + 1] = 0;
    palette[3 * 7 + 2] = 0;
    EXPECT_EQ(NearestPaletteEntry(palette, 0x00000A, ColourForm::COLORREF), 7);
    EXPECT_EQ(NearestPaletteEntry(palette, 0x0A0000, ColourForm::RGB), 7);
}

TEST(FacePainting, PolygonsEdgesAndAutoColorOfSelectedVisibleFaces) {
    RecordingMessages messages;
    TextureImage texture = BlankTexture(256, 256);
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    // A sprite covering texels 64..128 in both axes, pure red; a hidden twin.
    test::AddSprite(*object, 0, 0xFF000000 | RgbToMaterialColor(0xFF0000), FIXED_ONE, {4096, 4096, 8192, 8192});
    test::AddSprite(*object, 0, RgbToMaterialColor(0x00FF00), FIXED_ONE, {0, 0, 16383, 16383});
    object->faceSelected[0] = object->faceSelected[1] = 1;
    object->faceHidden[1] = 1;

    PaintPolygons(*object, texture, messages);
    const uint8_t red = NearestPaletteEntry(texture.palette, 0xF80000, ColourForm::RGB);
    EXPECT_EQ(texture.texels[100 * 256 + 100], red);
    EXPECT_EQ(texture.texels[20 * 256 + 20], 0);  // the hidden face painted nothing

    object->faces[1] = 0xFF000000;  // black, alpha texture
    AutoColor(*object, texture, messages);
    EXPECT_EQ(MaterialColorToRgb(object->faces[1]), MaterialColorToRgb(RgbToMaterialColor(0xE00000)));
    EXPECT_EQ(Alpha(object->faces[1]), 255u);

    PaintEdges(*object, texture, 77, messages);
    EXPECT_EQ(texture.texels[64 * 256 + 100], 77);   // top edge (t0)
    EXPECT_EQ(texture.texels[100 * 256 + 64], 77);   // left edge (s0)
    EXPECT_EQ(texture.texels[100 * 256 + 100], red);  // inside untouched
    EXPECT_TRUE(messages.Silent());
}

// On the 16 x 8 texture a texel is 1024 texture points wide and 2048 high.
TEST(FacePainting, EachKindOfFacePaintsItsWholeAreaAndItsOutline) {
    using Texels = std::vector<std::pair<int, int>>;
    Texels rectangle;  // texels 4..8 of rows 2 and 3: the rows to the one above the bottom, both ends of each
    for (int y = 2; y < 4; ++y)
        for (int x = 4; x <= 8; ++x) rectangle.emplace_back(x, y);
    GuardedTexture rightTriangle;  // corners at texels (4, 2), (12, 2) and (4, 6)
    FillTriangle(rightTriangle.texture, PaintTriangle{{64, 192, 64}, {64, 64, 192}}, 1);
    const uint32_t red = RgbToMaterialColor(0xFF0000);
    const struct {
        const char* name;
        std::function<void(ObjectRecord&)> add;
        Texels filled;
    } cases[] = {
        {"sprite", [&](ObjectRecord& o) { test::AddSprite(o, 0, red, FIXED_ONE, {4096, 4096, 8192, 8192}); }, rectangle},
        {"line", [&](ObjectRecord& o) { test::AddLine(o, 0, 1, red, {4096, 4096, 8192, 8192}); }, rectangle},
        {"triangle", [&](ObjectRecord& o) { test::AddTriangle(o, 0, 1, 2, red, {4096, 4096, 12288, 4096, 4096, 12288}); },
         rightTriangle.Painted()},
    };
    for (const auto& c : cases) {
        RecordingMessages messages;
        auto object = test::EmptyObject();
        for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
        c.add(*object);
        object->faceSelected[0] = 1;
        GuardedTexture filled;
        PaintPolygons(*object, filled.texture, messages);
        EXPECT_EQ(filled.Painted(), c.filled) << c.name;

        // Every side of the outline: the corners' rows and columns and, for the triangle, its long side.
        GuardedTexture outlined;
        PaintEdges(*object, outlined.texture, 9, messages);
        auto at = [&](int x, int y) { return outlined.texture.texels[size_t(y) * 16 + x] == 9; };
        const bool triangle = std::string(c.name) == "triangle";
        const int right = triangle ? 11 : 7, bottom = triangle ? 5 : 3;
        for (int x = 4; x <= right; ++x) EXPECT_TRUE(at(x, 2)) << c.name << " top, column " << x;
        for (int y = 2; y <= bottom; ++y) EXPECT_TRUE(at(4, y)) << c.name << " left, row " << y;
        if (triangle) {
            EXPECT_TRUE(at(4, 6) && at(8, 4)) << "long side";
        } else {
            for (int x = 4; x <= 8; ++x) EXPECT_TRUE(at(x, 4)) << c.name << " bottom, column " << x;
            for (int y = 2; y <= 4; ++y) EXPECT_TRUE(at(8, y)) << c.name << " right, row " << y;
        }
        EXPECT_TRUE(messages.Silent());
    }
}

}  // namespace
}  // namespace gv
