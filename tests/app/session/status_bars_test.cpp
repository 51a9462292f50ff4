/*
 * Checks the status line of each window as recorded by the fake platform. The main window's text
 * is renewed by a turn and is built from the documents' counts, the selection and the current
 * mode; the texture window's text follows mouse messages at once, without a turn. Both read the
 * state held in Editor, so the tests change that state directly or through commands and compare
 * the whole text.
 */
#include "app/session/status_bars.h"

#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/commands/open_files.h"
#include "app/fake_platform.h"
#include "support/object_fixtures.h"
#include "support/temp_folder.h"
#include "texture/texture_image.h"

namespace gv {
namespace {

class StatusBars : public ::testing::Test {
protected:
    test::FakeEditor fake;
    Editor& editor = *fake.editor;
    test::FakePlatform& platform = fake.platform;
    Shell& shell = fake.shell;
};

// The last part names the current mode by its menu path, so entering a mode changes the text even
// when the counts stay the same. Deleting the selected faces keeps all 58 vertices but leaves none
// selected.
TEST_F(StatusBars, MainWindowFollowsTheDocumentsAndTheMode) {
    RunTurn(shell);
    EXPECT_EQ(platform.statusTexts[MAIN_WINDOW], "0 vertices (0 selected), 0 faces (0 selected) | 0 atoms, 0 links | Select");
    OpenFiles(shell, std::vector{test::SamplePath("truck.obx"), test::SamplePath("truck.vhx")});
    RunCommand(shell, CMD_SELECT_ALL);
    RunCommand(shell, CMD_CREATE_LINE);
    RunTurn(shell);
    const std::string atoms = std::to_string(editor.vehicle.atomCount), links = std::to_string(editor.vehicle.linkCount);
    EXPECT_EQ(platform.statusTexts[MAIN_WINDOW], "58 vertices (58 selected), 30 faces (30 selected) | " + atoms +
                                                     " atoms, " + links + " links | Create > Line");
    RunCommand(shell, CMD_DELETE_FACES);
    RunCommand(shell, CMD_OBJECT_WELD);
    RunTurn(shell);
    EXPECT_EQ(platform.statusTexts[MAIN_WINDOW], "58 vertices (0 selected), 0 faces (0 selected) | " + atoms +
                                                     " atoms, " + links + " links | Object > Weld vertices");
}

TEST_F(StatusBars, TextureWindowShowsTheTexelUnderThePointer) {
    // A 256 x 256 texture in a 256 x 256 window: one texel per pixel.
    editor.texture.texels[size_t(40) * 256 + 12] = 17;
    editor.texture.palette[17 * 3] = 0xA0;
    editor.texture.palette[17 * 3 + 1] = 0xB0;
    editor.texture.palette[17 * 3 + 2] = 0xC0;
    RunTurn(shell);
    OnMouseMessage(shell, TEXTURE_WINDOW, 12, 40, 0);
    EXPECT_EQ(platform.statusTexts[TEXTURE_WINDOW], "Texel 12, 40: index 17 #A0B0C0");
    OnMouseMessage(shell, TEXTURE_WINDOW, 300, 40, 0);  // past the texture
    EXPECT_EQ(platform.statusTexts[TEXTURE_WINDOW], "");
    // The same coordinates would lie on a texel in the texture window. In the main window they
    // must not bring its text back, not even when a redraw follows.
    OnMouseMessage(shell, MAIN_WINDOW, 12, 40, 0);
    editor.redrawPending = true;
    RunTurn(shell);
    EXPECT_EQ(platform.statusTexts[TEXTURE_WINDOW], "");
}

// The pixel is divided by the scale and rounded down: 255 / 4 is column 63 and 255 / 8 is row 31,
// while 7, 23 gives texel 1, 2. Pixel -1 has to count as outside, though plain integer division
// would turn it into texel 0.
TEST_F(StatusBars, TexelsOfATextureOfAnotherShapeToItsLastRowAndColumn) {
    // 64 x 32 texels shown whole in the 256 x 256 window: 4 x 8 pixels a texel.
    NewTexture(editor.texture, editor.textureView, 64, 32);
    editor.texture.texels[size_t(31) * 64 + 63] = 9;
    editor.texture.texels[size_t(2) * 64 + 1] = 4;
    RunTurn(shell);
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {255, 255, "Texel 63, 31: index 9 #004040"},
        {7, 23, "Texel 1, 2: index 4 #002000"},
        {0, 0, "Texel 0, 0: index 0 #000000"},
        {256, 100, ""},  // the first pixel past the texture
        {100, 256, ""},
        {-1, 100, ""},
    };
    for (const auto& c : cases) {
        OnMouseMessage(shell, TEXTURE_WINDOW, c.x, c.y, 0);
        EXPECT_EQ(platform.statusTexts[TEXTURE_WINDOW], c.text) << c.x << ", " << c.y;
    }
}

TEST_F(StatusBars, CountsOnlyTheSelectedVerticesTheObjectHas) {
    for (int i = 0; i < 3; ++i) test::AddVertex(editor.object, i * FIXED_ONE, 0, 0);
    editor.object.vertexSelected[1] = 1;
    editor.object.vertexSelected[3] = 1;  // left over from a vertex since deleted
    // The object has three vertices, so the mark at index 3 lies past its end and must not be
    // counted.
    EXPECT_TRUE(MainStatusText(editor).starts_with("3 vertices (1 selected), "));
}

}  // namespace
}  // namespace gv
