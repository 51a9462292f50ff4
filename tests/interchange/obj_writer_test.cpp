/*
 * Tests the OBJ writer twice over: first the text that EncodeObj makes for a small object,
 * compared in full, then the files that WriteObj puts on disk. The disk test trusts the encoders
 * for its expected bytes, so the exact format is pinned by the first test alone. Both start from
 * the object built by Car.
 */
#include "interchange/obj_writer.h"

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/object_builders.h"
#include "interchange/png_check.h"
#include "interchange/png_file_writer.h"
#include "model/material.h"
#include "model/message_texts.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

constexpr Fixed16 ONE = FIXED_ONE;
// The low 15 bits hold 5 bits a channel with red on top, and Kd comes from the channel times 8: 31
// gives 248 / 255 = 0.972549. The whole word, in hex, becomes the material's name.
constexpr uint32_t RED_TEXTURED = 0x7C00 | MATERIAL_TEXTURED | (254u << 24);
constexpr uint32_t GREY = 0x4210;

// Two faces of two material words sharing two texture points; vertex 3 is
// used by none.
std::unique_ptr<ObjectRecord> Car() {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddVertex(*object, ONE, 0, 0);
    test::AddVertex(*object, 0, 5 * ONE / 2, -ONE / 4);
    test::AddVertex(*object, -ONE, 0, 0);
    // Texture points are s, t pairs where 16384 spans the texture. OBJ counts v from the bottom,
    // so t = 8192 is written as 1 - 0.5 = 0.5, and the last face's 4096, 12288 as 0.25 0.25.
    test::AddTriangle(*object, 0, 1, 2, RED_TEXTURED, {0, 0, 16384, 0, 0, 8192});
    test::AddTriangle(*object, 2, 1, 0, GREY, {0, 8192, 16384, 0, 0, 16384});
    test::AddTriangle(*object, 0, 2, 3, GREY, {4096, 12288, 0, 0, 0, 8192});
    return object;
}

TEST(ObjWriter, WritesVerticesPointsFromTheBottomAndAMaterialPerRun) {
    const ObjFiles files = EncodeObj(*Car(), "car");
    EXPECT_EQ(files.obj,
              "# gvedit\nmtllib car.mtl\no car\n"
              "v 0 0 0\nv 1 0 0\nv 0 2.5 -0.25\nv -1 0 0\n"
              "vt 0 1\nvt 1 1\nvt 0 0.5\nvt 0 0\nvt 0.25 0.25\n"
              "usemtl gv_FE00FC00\nf 1/1 2/2 3/3\n"
              "usemtl gv_00004210\nf 3/3 2/2 1/4\nf 1/5 3/1 4/3\n");
    EXPECT_EQ(files.mtl,
              "# gvedit\n"
              "\nnewmtl gv_FE00FC00\nKd 0.972549 0 0\nillum 1\nmap_Kd car.png\n"
              "\nnewmtl gv_00004210\nKd 0.5019608 0.5019608 0.5019608\nillum 1\n");
}

TEST(ObjWriter, WritesTheObjItsMtlAndTheTextureBesideIt) {
    test::TempFolder dir;
    test::RecordingMessages messages;
    TextureImage texture;
    texture.width = texture.height = 1;
    texture.texels = {5};
    texture.palette = DefaultPalette();
    auto object = Car();
    // A line has no area, so it is left out of the OBJ and reported, yet the write still succeeds.
    test::AddRecord(*object, {FACE_LINE, GREY, ONE, ONE, 1, 1, 0, 0, 0, 0});
    ASSERT_TRUE(WriteObj(dir / "truck.obj", *object, texture, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"1 face was left out: it has no area to draw."});
    const ObjFiles files = EncodeObj(*object, "truck");
    auto text = [&](const char* name) {
        const auto bytes = ReadWholeFile(dir / name, 1 << 20).bytes;
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text("truck.obj"), files.obj);
    EXPECT_EQ(text("truck.mtl"), files.mtl);
    EXPECT_NE(files.mtl.find("map_Kd truck.png\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir / "truck.png", 1 << 20).bytes, EncodePalettedPng(texture));

    // Cleared so that the last check sees the failed write alone: it must give one message,
    // without the note about the left-out face.
    messages.shown.clear();
    EXPECT_FALSE(WriteObj(dir / "missing/truck.obj", *object, texture, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::CANNOT_WRITE_FILE});
}

}  // namespace
}  // namespace gv
