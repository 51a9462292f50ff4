/*
 * Encodes a small object to binary glTF, takes the bytes apart again and compares the JSON and the
 * binary data with values worked out by hand. The Glb helper checks the container itself, so each
 * test that builds one also tests the headers and lengths. Car and Texture supply the common
 * input; its vertices, points and material words are chosen so that repeats, runs and unused
 * vertices all occur. The last test goes through WriteGlb and a real file to check the node name
 * and the messages.
 */
#include "interchange/gltf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "formats/file_io.h"
#include "formats/object_builders.h"
#include "interchange/png_check.h"
#include "model/material.h"
#include "model/message_texts.h"
#include "support/temp_folder.h"
#include "texture/texture_image.h"

namespace gv {
namespace {

using nlohmann::json;
constexpr Fixed16 ONE = FIXED_ONE;

// memcpy reads at any offset without needing alignment. The bytes are taken in the machine's own
// order, which fits the little-endian file on a little-endian machine.
uint32_t Word(std::span<const uint8_t> bytes, size_t at) {
    uint32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

// A .glb taken apart as a reader would: the JSON and the binary chunk.
struct Glb {
    json gltf;
    std::vector<uint8_t> bin;

    // Expects the 12-byte file header, then the JSON chunk and the binary chunk, each behind 8
    // bytes of length and type. The JSON text therefore starts at 20, and the next chunk header
    // right after it.
    explicit Glb(const std::vector<uint8_t>& bytes) {
        EXPECT_EQ(Word(bytes, 0), 0x46546C67u);
        EXPECT_EQ(Word(bytes, 4), 2u);
        EXPECT_EQ(Word(bytes, 8), bytes.size());
        const uint32_t jsonLength = Word(bytes, 12);
        EXPECT_EQ(Word(bytes, 16), 0x4E4F534Au);
        // Chunks must start on 4-byte boundaries, so the JSON has to be padded and its padding
        // counted in the length.
        EXPECT_EQ(jsonLength % 4, 0u);
        gltf = json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        const size_t binAt = 20 + jsonLength;
        EXPECT_EQ(Word(bytes, binAt + 4), 0x004E4942u);
        bin.assign(bytes.begin() + binAt + 8, bytes.begin() + binAt + 8 + Word(bytes, binAt));
        // Nothing may follow the binary chunk.
        EXPECT_EQ(binAt + 8 + bin.size(), bytes.size());
        EXPECT_EQ(gltf["buffers"][0]["byteLength"], bin.size());
    }

    // The span points into bin, so it must not outlive this Glb.
    std::span<const uint8_t> View(int view) const {
        const json& v = gltf["bufferViews"][view];
        const size_t offset = v["byteOffset"], length = v["byteLength"];
        EXPECT_LE(offset + length, bin.size());
        return std::span(bin).subspan(offset, length);
    }

    // An accessor's values, as floats or unsigned ints, one per component.
    template <class T>
    std::vector<T> Values(int accessor) const {
        const json& a = gltf["accessors"][accessor];
        // Any other type counts as one component, which suits the SCALAR indices.
        const int components = a["type"] == "VEC3" ? 3 : a["type"] == "VEC2" ? 2 : 1;
        const size_t count = a["count"].get<size_t>() * components;
        // byteOffset may be absent in glTF and then means 0. T is not checked against
        // componentType here; the caller has to choose the one that fits.
        const auto bytes = View(a["bufferView"]).subspan(a.value("byteOffset", size_t{0}), count * sizeof(T));
        std::vector<T> out(count);
        std::memcpy(out.data(), bytes.data(), bytes.size());
        return out;
    }
};

TextureImage Texture() {
    TextureImage texture;
    texture.width = 2;
    texture.height = 2;
    // Four different indices, so that a swapped row or column would show in the decoded PNG.
    texture.texels = {0, 1, 2, 3};
    texture.palette = DefaultPalette();
    return texture;
}

// The low 15 bits are the colour, five bits each: 0x7C00 is full red alone. With the textured bit
// and 254 in the top byte the word is 0xFE00FC00, as the material's name shows.
constexpr uint32_t RED_TEXTURED = 0x7C00 | MATERIAL_TEXTURED | (254u << 24);
// 0x4210 has 16 in each of the three colour fields, a middle grey; the whole word is 0x00414210
// and lacks the textured bit.
constexpr uint32_t GREY_SPECULAR = 0x4210 | MATERIAL_SPECULAR | (0x40u << 16);

// Vertex 0 is used with two texture points (so repeated once), vertex 4 by
// no face; the faces make three runs of two material words.
std::unique_ptr<ObjectRecord> Car() {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 0, 0, 0);
    test::AddVertex(*object, ONE, 0, 0);
    test::AddVertex(*object, 0, 2 * ONE, 0);
    test::AddVertex(*object, ONE / 2, -ONE / 4, 3 * ONE);
    test::AddVertex(*object, -5 * ONE, 0, 0);
    test::AddTriangle(*object, 0, 1, 2, RED_TEXTURED, {0, 0, 16384, 0, 0, 8192});
    test::AddTriangle(*object, 0, 2, 3, RED_TEXTURED, {0, 0, 0, 8192, 4096, 4096});
    test::AddTriangle(*object, 1, 2, 3, GREY_SPECULAR, {16384, 0, 0, 8192, 4096, 4096});
    // Here vertex 0 has the point (100, 200) instead of (0, 0), which forces the repeat. The next
    // face uses the same pair and must share it.
    test::AddTriangle(*object, 3, 2, 0, RED_TEXTURED, {4096, 4096, 0, 8192, 100, 200});
    test::AddTriangle(*object, 0, 1, 3, RED_TEXTURED, {100, 200, 16384, 0, 4096, 4096});
    SetTextureName(*object, "body.pcx");
    return object;
}

TEST(GltfWriter, WritesTheSceneTheNodeAndTheirExtras) {
    const Glb glb(EncodeGlb(*Car(), Texture(), "car"));
    const json& gltf = glb.gltf;
    EXPECT_EQ(gltf["asset"]["version"], "2.0");
    EXPECT_EQ(gltf["asset"]["generator"], "gvedit");
    EXPECT_EQ(gltf["scene"], 0);
    EXPECT_EQ(gltf["scenes"][0]["nodes"], json::array({0}));
    EXPECT_EQ(gltf["scenes"][0]["extras"], json::parse(R"({"gorvan": {"texture": "body.pcx", "version": 1}})"));
    EXPECT_EQ(gltf["nodes"], json::parse(R"([{"name": "car", "mesh": 0}])"));
    EXPECT_EQ(gltf["meshes"].size(), 1u);
}

TEST(GltfWriter, VerticesComeInTheObjectsOrderWithRepeatsAfterThem) {
    const Glb glb(EncodeGlb(*Car(), Texture(), "car"));
    const json& primitive = glb.gltf["meshes"][0]["primitives"][0];
    ASSERT_EQ(primitive["attributes"]["POSITION"], 0);
    ASSERT_EQ(primitive["attributes"]["TEXCOORD_0"], 1);
    const json& positions = glb.gltf["accessors"][0];
    EXPECT_EQ(positions["componentType"], 5126);
    EXPECT_EQ(positions["count"], 6);
    // The bounds take in vertex 4, which no face uses: it alone gives the -5.
    EXPECT_EQ(positions["min"], json::parse("[-5, -0.25, 0]"));
    EXPECT_EQ(positions["max"], json::parse("[1, 2, 3]"));
    // One repeat: vertex 0 with (100, 200), used by two faces. The unused
    // vertex 4 has the point (0, 0).
    EXPECT_EQ(glb.Values<float>(0),
              (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 2, 0, .5f, -.25f, 3, -5, 0, 0, 0, 0, 0}));
    // Texture points are divided by 16384: 4096 gives 0.25 and 8192 gives 0.5.
    const float q = 0.25f, h = 0.5f;
    EXPECT_EQ(glb.Values<float>(1),
              (std::vector<float>{0, 0, 1, 0, 0, h, q, q, 0, 0, 100 / 16384.0f, 200 / 16384.0f}));
    EXPECT_EQ(glb.gltf["accessors"][1]["type"], "VEC2");
}

TEST(GltfWriter, EachRunOfOneMaterialWordIsOnePrimitive) {
    const Glb glb(EncodeGlb(*Car(), Texture(), "car"));
    const json& primitives = glb.gltf["meshes"][0]["primitives"];
    ASSERT_EQ(primitives.size(), 3u);
    // The third run has the same word as the first and goes back to material 0; runs are not
    // merged, so the faces keep their order.
    const std::vector<int> materials{0, 1, 0};
    // Index 5 is the repeat of vertex 0, which the last two faces use in place of index 0.
    const std::vector<std::vector<uint32_t>> indices{{0, 1, 2, 0, 2, 3}, {1, 2, 3}, {3, 2, 5, 5, 1, 3}};
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(primitives[p]["mode"], 4);
        EXPECT_EQ(primitives[p]["material"], materials[p]);
        const int accessor = primitives[p]["indices"];
        // 5125 is unsigned int, which is what allows reading the values as uint32_t below.
        EXPECT_EQ(glb.gltf["accessors"][accessor]["componentType"], 5125);
        EXPECT_EQ(glb.Values<uint32_t>(accessor), indices[p]);
    }
}

TEST(GltfWriter, EachMaterialWordIsOneMaterialKeptWholeInItsExtras) {
    const Glb glb(EncodeGlb(*Car(), Texture(), "car"));
    const json& materials = glb.gltf["materials"];
    ASSERT_EQ(materials.size(), 2u);
    // The name is the material word in eight hexadecimal digits.
    EXPECT_EQ(materials[0]["name"], "gv_FE00FC00");
    EXPECT_EQ(materials[0]["extras"]["gorvan"]["material"], RED_TEXTURED);
    EXPECT_EQ(materials[0]["pbrMetallicRoughness"]["baseColorTexture"]["index"], 0);
    // 0x1F of 0x1F is 248 of 255: 0.9386857 in linear light.
    const json& red = materials[0]["pbrMetallicRoughness"]["baseColorFactor"];
    ASSERT_EQ(red.size(), 4u);
    EXPECT_NEAR(red[0].get<double>(), 0.9386857, 1e-6);
    // A channel of 0 stays exactly 0 in linear light, so no tolerance is needed.
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[3], 1);
    EXPECT_EQ(materials[1]["name"], "gv_00414210");
    EXPECT_EQ(materials[1]["extras"]["gorvan"]["material"], GREY_SPECULAR);
    EXPECT_FALSE(materials[1]["pbrMetallicRoughness"].contains("baseColorTexture"));
    // 0x10 of 0x1F is 128 of 255: 0.2158605 in linear light.
    EXPECT_NEAR(materials[1]["pbrMetallicRoughness"]["baseColorFactor"][1].get<double>(), 0.2158605, 1e-6);
    for (const json& material : materials) {
        EXPECT_EQ(material["pbrMetallicRoughness"]["metallicFactor"], 0);
        EXPECT_EQ(material["pbrMetallicRoughness"]["roughnessFactor"], 1);
        EXPECT_EQ(material["doubleSided"], false);
    }
}

TEST(GltfWriter, EmbedsTheTextureAsAPngInThePalettesColours) {
    const Glb glb(EncodeGlb(*Car(), Texture(), "car"));
    const json& gltf = glb.gltf;
    EXPECT_EQ(gltf["textures"], json::parse(R"([{"sampler": 0, "source": 0}])"));
    // 9728 is nearest filtering, which keeps the texels unblended, and 10497 is repeat, for
    // texture points beyond the image's edge.
    EXPECT_EQ(gltf["samplers"],
              json::parse(R"([{"magFilter": 9728, "minFilter": 9728, "wrapS": 10497, "wrapT": 10497}])"));
    EXPECT_EQ(gltf["images"][0]["mimeType"], "image/png");
    const auto view = glb.View(gltf["images"][0]["bufferView"]);
    const auto png = test::DecodePng(view);
    ASSERT_TRUE(png);
    // Colour type 3 is a PNG with a palette, so the palette can be compared entry by entry.
    EXPECT_EQ(png->colourType, 3);
    const auto palette = DefaultPalette();
    EXPECT_EQ(png->palette, std::vector<uint8_t>(palette.begin(), palette.end()));
    // Texels 0 to 3 come out as the first four palette entries: black, then blue at 64, 128 and
    // 192.
    EXPECT_EQ(png->rgb, (std::vector<uint8_t>{0, 0, 0, 0, 0, 64, 0, 0, 128, 0, 0, 192}));
}

// glTF does not allow a mesh without primitives, so the node stands alone. The vertex is not
// written either, but the texture still is.
TEST(GltfWriter, AnObjectWithoutFacesHasANodeWithoutAMesh) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, ONE, 0, 0);
    const Glb glb(EncodeGlb(*object, Texture(), "empty"));
    EXPECT_EQ(glb.gltf["nodes"], json::parse(R"([{"name": "empty"}])"));
    EXPECT_FALSE(glb.gltf.contains("meshes"));
    EXPECT_FALSE(glb.gltf.contains("accessors"));
    EXPECT_EQ(glb.gltf["images"].size(), 1u);
}

TEST(GltfWriter, WritesTheFileNamedByItsBaseNameAndCountsWhatItLeftOut) {
    test::TempFolder dir;
    test::RecordingMessages messages;
    auto object = Car();
    // A sprite of radius 0 has no area: the file is still written, and the message tells of the
    // one face missing from it.
    test::AddRecord(*object, {FACE_SPRITE, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(WriteGlb(dir / "truck.glb", *object, Texture(), messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"1 face was left out: it has no area to draw."});
    const Glb glb(ReadWholeFile(dir / "truck.glb", 1 << 20).bytes);
    EXPECT_EQ(glb.gltf["nodes"][0]["name"], "truck");

    // Cleared so that the next comparison sees the second call alone. Its folder does not exist,
    // so the write fails, and then only the failure is shown, not the count of faces left out.
    messages.shown.clear();
    EXPECT_FALSE(WriteGlb(dir / "missing/truck.glb", *object, Texture(), messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::CANNOT_WRITE_FILE});
}

}  // namespace
}  // namespace gv
