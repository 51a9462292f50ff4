/*
 * Feeds JSON text and a hand-built binary glTF to the extras reader and looks up material words in
 * the result. Damaged or mistyped input must give missing values, not wrong ones.
 */
#include "interchange/gltf_extras.h"

#include <gtest/gtest.h>

#include "interchange/model_files.h"

namespace gv {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(GltfExtras, ReadsTheTextureNameAndEachMaterialsWord) {
    const GltfExtras extras = ReadGltfExtras(Bytes(R"({"scenes":[{"extras":{"gorvan":{"texture":"car.pcx"}}}],
        "materials":[{"name":"gv_00007C00","extras":{"gorvan":{"material":31744}}},{"name":"plain"},
                     {"extras":{"gorvan":{"material":4294967295}}}]})"));
    EXPECT_EQ(extras.textureName, "car.pcx");
    EXPECT_EQ(MaterialWordOf(extras, "gv_00007C00", 5), 31744u);  // by name before index
    // A name that is found decides alone: "plain" has no word, and the word of material 0 is not
    // taken instead.
    EXPECT_EQ(MaterialWordOf(extras, "plain", 0), std::nullopt);
    // Here no material has the name, so the index decides; index 3 is past the last material.
    EXPECT_EQ(MaterialWordOf(extras, "", 2), 0xFFFFFFFFu);
    EXPECT_EQ(MaterialWordOf(extras, "", 3), std::nullopt);
}

TEST(GltfExtras, AnythingElseHasNone) {
    // The last two texts hold -1 and 4294967296, the nearest numbers outside 32 unsigned bits on
    // either side.
    for (const char* text : {"", "{", "[]", R"({"scenes":{"extras":1},"materials":[1,{"extras":{"gorvan":{"material":-1}}}]})",
                             R"({"materials":[{"extras":{"gorvan":{"material":4294967296}}}]})"}) {
        const GltfExtras extras = ReadGltfExtras(Bytes(text));
        EXPECT_FALSE(extras.textureName) << text;
        for (const auto& material : extras.materials) EXPECT_FALSE(material.word) << text;
    }
}

TEST(GltfExtras, ReadsTheJsonChunkOfABinaryFile) {
    std::vector<uint8_t> glb;
    const std::string json = R"({"scenes":[{"extras":{"gorvan":{"texture":"t.pcx"}}}]})";
    // 20 is the 12-byte file header plus the 8-byte chunk header.
    test::Append<uint32_t>(glb, {0x46546C67u, 2, uint32_t(20 + json.size()), uint32_t(json.size()), 0x4E4F534Au});
    glb.insert(glb.end(), json.begin(), json.end());
    EXPECT_EQ(ReadGltfExtras(glb).textureName, "t.pcx");
    glb[12] += 1;  // a chunk longer than the file
    EXPECT_FALSE(ReadGltfExtras(glb).textureName);
}

}  // namespace
}  // namespace gv
