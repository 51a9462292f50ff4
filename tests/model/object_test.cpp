/*
 * Checks how an object's face stream is walked, counted, appended to and reset, and how material
 * words and colours are unpacked. Faces lie end to end in one array of words, each starting with
 * its type word, and FACE_END closes the stream. A walk numbers faces and texture points as it
 * goes, and those numbers index the selected and hidden tables. A walk that fails gives a false
 * result, which is distinct from a valid length of 0.
 */
#include "model/object.h"

#include <gtest/gtest.h>

#include "model/colour_conversions.h"
#include "model/material.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;

TEST(ObjectModel, EmptyObjectCountsNothing) {
    auto object = test::EmptyObject();
    RecordingMessages messages;
    EXPECT_EQ(countFaces(*object, messages), 0u);
    EXPECT_EQ(object->stats, ObjectStats{});
    // With nothing selected the result still holds a value, face 0 at position 0, so a caller
    // can't take it as proof of a selection.
    const auto first = firstSelectedFace(*object, messages);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->position, 0u);
}

TEST(ObjectModel, MixedStreamNumbersTexturePointsInStreamOrder) {
    auto object = test::EmptyObject();
    for (int i = 0; i < 3; ++i) test::AddVertex(*object, i, 0, 0);
    test::AddSprite(*object, 0);
    test::AddLine(*object, 0, 1);
    test::AddTriangle(*object, 0, 1, 2);
    object->stSelected[4] = object->stSelected[6] = 1;
    object->stSelected[7] = 1;  // past the last point: not counted
    object->faceSelected[2] = 1;
    object->faceHidden[0] = 1;

    std::vector<int> firstPoints;
    ForEachFace(object->faces, [&](ConstFaceView, const FacePlace& place) { firstPoints.push_back(place.firstPoint); });
    EXPECT_EQ(firstPoints, (std::vector<int>{0, 2, 4}));

    RecordingMessages messages;
    // The result is the stream's length in words. The triangle therefore starts at word 8 + 10 =
    // 18, the position checked below.
    EXPECT_EQ(countFaces(*object, messages), 8u + 10u + 11u);
    const ObjectStats& s = object->stats;
    EXPECT_EQ(s.faceCount, 3);
    EXPECT_EQ(s.spriteCount, 1);
    EXPECT_EQ(s.lineCount, 1);
    EXPECT_EQ(s.triangleCount, 1);
    EXPECT_EQ(s.selectedStCount, 2);
    EXPECT_EQ(s.selectedFaceCount, 1);
    EXPECT_EQ(s.hiddenFaceCount, 1);

    const auto first = firstSelectedFace(*object, messages);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, 2);
    EXPECT_EQ(first->position, 18u);
    EXPECT_EQ(first->firstPoint, 4);
}

TEST(ObjectModel, UnknownTypeWordIsFatalAndStopsTheWalk) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddSprite(*object, 0);
    // The sprite fills words 0 to 7, so word 8 is where the walk expects the next type.
    object->faces[8] = 7;
    object->faces[9] = 0;
    RecordingMessages messages;
    EXPECT_FALSE(countFaces(*object, messages));
    EXPECT_FALSE(firstSelectedFace(*object, messages));
    EXPECT_EQ(messages.fatal, (std::vector<std::string>{"Unhandled face type!", "Unhandled face type!"}));
}

TEST(ObjectModel, ResetKeepsTextureNameAndTablesRefreshClearsThem) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddSprite(*object, 0);
    SetTextureName(*object, "truck.pcx");
    object->flags = PHYSICAL_VERTICES;
    object->relativeVertexCount = 3;
    object->faceSelected[0] = object->vertexHidden[0] = object->stSelected[1] = 1;

    resetObject(*object);
    EXPECT_EQ(object->vertexCount, 0u);
    EXPECT_EQ(object->flags, 0u);
    EXPECT_EQ(object->faces[0], FACE_END);
    EXPECT_EQ(object->relativeVertexCount, 0);
    EXPECT_EQ(object->textureName, "truck.pcx");
    // The reset leaves old marks in the tables; the refresh below is what clears them, even though
    // the object is now empty.
    EXPECT_EQ(object->faceSelected[0], 1);

    RecordingMessages messages;
    refreshObject(*object, messages);
    EXPECT_EQ(object->faceSelected[0] + object->vertexHidden[0] + object->stSelected[1], 0);
}

TEST(ObjectModel, TextureNameIsCutToItsBuffer) {
    auto object = test::EmptyObject();
    SetTextureName(*object, std::string(400, 'a'));
    EXPECT_EQ(object->textureName.size(), 299u);
}

TEST(ObjectModel, AppendingStopsAtTheFaceCapacity) {
    auto object = test::EmptyObject();
    size_t end = 0;
    const uint32_t sprite[] = {FACE_SPRITE, 0, 0, 0, 0, 0, 0, 0};
    // AppendFaceRecord moves end past each record it accepts, so end finishes just behind the last
    // face.
    for (int i = 0; i < MAX_FACES; ++i) ASSERT_TRUE(AppendFaceRecord(*object, end, sprite));
    EXPECT_FALSE(AppendFaceRecord(*object, end, sprite));
    RecordingMessages messages;
    ASSERT_TRUE(countFaces(*object, messages));
    EXPECT_EQ(object->stats.spriteCount, MAX_FACES);
    // A stream of more faces than the tables hold is refused by the walker.
    object->faces[end] = FACE_SPRITE;
    // Closing the stream after the extra sprite's 8 words keeps it well formed, leaving the face
    // count as the ground for refusal.
    object->faces[end + 8] = FACE_END;
    EXPECT_FALSE(countFaces(*object, messages));
}

TEST(MaterialWord, FieldsOfAChromakeyWord) {
    const uint32_t word = 254u << 24;
    EXPECT_EQ(Alpha(word), ALPHA_CHROMAKEY);
    EXPECT_EQ(EnvFactor(word), 0u);
    EXPECT_EQ(MaterialColor(word), 0u);
    EXPECT_FALSE(IsTextured(word));
    EXPECT_FALSE(IsSpecular(word));
    // The env field is seven bits starting at bit 17 and is read doubled: 0x7F gives 254. Red is
    // the top five of the 15 colour bits, so 0x7C00 gives 31.
    const uint32_t shiny = MATERIAL_SPECULAR | (0x7Fu << 17) | MATERIAL_TEXTURED | 0x7C00;
    EXPECT_EQ(EnvFactor(shiny), 254u);
    EXPECT_TRUE(IsSpecular(shiny) && IsTextured(shiny));
    EXPECT_EQ(MaterialRed(shiny), 31u);
}

TEST(ColourConversions, TheFiveForms) {
    EXPECT_EQ(SwapRedBlue(0x12345678), 0x00785634u);
    EXPECT_EQ(RgbToMaterialColor(0xFF0000), 0x7C00u);
    EXPECT_EQ(RgbToMaterialColor(0x0000FF), 0x001Fu);
    // Each channel drops its low three bits, so 7 becomes 0; going back, 31 becomes 0xF8, not
    // 0xFF.
    EXPECT_EQ(RgbToMaterialColor(0x070707), 0u);
    EXPECT_EQ(MaterialColorToRgb(0x7FFF), 0xF8F8F8u);
    EXPECT_EQ(MaterialColorToRgb(0xFFFF8000), 0u);
    EXPECT_EQ(MaterialColorToColorref(0x7C00), 0x0000F8u);
    // This direction loses nothing, since five bits shifted up by three come back whole.
    for (uint32_t m = 0; m < 0x8000; ++m) ASSERT_EQ(ColorrefToMaterialColor(MaterialColorToColorref(m)), m);
}

}  // namespace
}  // namespace gv
