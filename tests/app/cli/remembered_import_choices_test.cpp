/*
 * Checks how import choices are read from the text of the settings file, turned into options and
 * back, and parsed from command line values. The settings hold whole numbers, with scale and fit
 * size in thousandths.
 */
#include "app/cli/remembered_import_choices.h"

#include <gtest/gtest.h>

#include <array>

namespace gv {
namespace {

// As an array in the order scale, up, fit, the words can be compared and printed by the test
// macros.
std::array<int32_t, 3> Words(const std::string& text) {
    const ImportChoiceWords words = ImportChoicesInSettingsText(text);
    return {words.scaleMilli, words.up, words.fitMilli};
}

// The keys may come in any order, and a missing or unsound one falls back alone to its default of
// 1000, 0 or 0. The last row shows that the whole key must match: My_Import_Up does not set
// Import_Up.
TEST(RememberedImportChoices, ReadsTheSettingsFileAsTheEditorWritesIt) {
    const struct {
        const char* text;
        std::array<int32_t, 3> words;
    } cases[] = {
        {"", {1000, 0, 0}},
        {"[General]\nImport_Fit=2500\nImport_Scale=40\nImport_Up=1\n", {40, 1, 2500}},
        {"[General]\r\nImport_Scale=250\r\nImport_Up=1\r\n", {250, 1, 0}},  // written on Windows
        {"Import_Scale=0\nImport_Up=2\nImport_Fit=-1\n", {1000, 0, 0}},      // unsound: the defaults
        {"Import_Scale=12x\nMy_Import_Up=1\nImport_Up=\n", {1000, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(RememberedImportChoices, WordsAndOptionsGoBothWays) {
    const ImportOptions options = ImportOptionsOf({2500, 1, 4000});
    EXPECT_EQ(options.scale, 2.5);
    EXPECT_EQ(options.up, UpAxis::Z);
    EXPECT_EQ(options.fitSize, 4.0);
    const ImportChoiceWords words = ImportChoiceWordsOf(options);
    EXPECT_EQ((std::array{words.scaleMilli, words.up, words.fitMilli}), (std::array{2500, 1, 4000}));
    // 0.0001 is a tenth of a thousandth and would round to 0, so it is raised to the smallest
    // word, 1.
    EXPECT_EQ(ImportChoiceWordsOf({0.0001, UpAxis::Y, 0}).scaleMilli, 1);  // never a scale of 0
}

TEST(RememberedImportChoices, CommandLineValues) {
    EXPECT_EQ(ParsePositive("0.25"), 0.25);
    // The whole text must be a finite number above 0, and 1e7 shows that there is an upper limit
    // too.
    for (const char* bad : {"", "0", "-1", "2x", "nan", "inf", "1e7"}) EXPECT_FALSE(ParsePositive(bad)) << bad;
    EXPECT_EQ(ParseUpAxis("Z"), UpAxis::Z);
    EXPECT_EQ(ParseUpAxis("y"), UpAxis::Y);
    EXPECT_FALSE(ParseUpAxis("x"));
}

}  // namespace
}  // namespace gv
