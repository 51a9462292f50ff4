/*
 * Checks the text form in which vertices travel through the clipboard: a line with the count, then
 * one line of x, y and z per vertex. CopyText writes the selected vertices and PasteText appends
 * them to an object as its new selection. Pasting is all or nothing: text of another form is
 * turned down silently, and vertices beyond the limit are refused with a message.
 */
#include "edit/clipboard_text.h"

#include <gtest/gtest.h>

#include "support/object_fixtures.h"
#include "support/recording_messages.h"

namespace gv {
namespace {

using test::RecordingMessages;
using Strings = std::vector<std::string>;

// Only positions are written, with six decimals and CRLF line ends. An empty selection still gives
// the count line.
TEST(CopyText, ListsSelectedVerticesInIndexOrder) {
    auto object = test::EmptyObject();
    test::AddVertex(*object, 7, 7, 7);
    test::AddVertex(*object, FIXED_ONE, FIXED_ONE / 2, -2 * FIXED_ONE);
    test::AddVertex(*object, 0, 0, 0);
    object->vertexSelected[1] = object->vertexSelected[2] = 1;
    object->vertexSelected[3] = 1;  // past the count
    EXPECT_EQ(CopyText(*object), "2\r\n1.000000 0.500000 -2.000000\r\n0.000000 0.000000 0.000000\r\n");

    object->vertexSelected.fill(0);
    EXPECT_EQ(CopyText(*object), "0\r\n");

    // Raw values are in 1/65536 units: -16384 is -0.25, and 1 is about 0.0000153, printed as
    // 0.000015.
    object->vertices[0] = {-16384, 1, -1, 0, 0, 0};
    object->vertexSelected[0] = 1;
    EXPECT_EQ(CopyText(*object), "1\r\n-0.250000 0.000015 -0.000015\r\n");
}

// Six decimals are enough to recover each raw value here if the reader rounds: 0.000015 * 65536 is
// 0.98, which truncation would turn into 0.
TEST(PasteText, AppendsCopiedVerticesAsTheNewSelection) {
    auto source = test::EmptyObject();
    // The lowest value is -2147483647 because its negation still fits 32 bits.
    for (Fixed16 raw : {1, -1, 123456789, -2147483647, 65535})
        test::AddVertex(*source, raw, -raw, raw / 3);
    source->vertexSelected.fill(1);
    const std::string copied = CopyText(*source);

    auto object = test::EmptyObject();
    test::AddVertex(*object, 5, 5, 5);
    object->vertexSelected[0] = 1;
    // Slot 3 is empty now but will receive a pasted vertex, which must not inherit this leftover
    // flag.
    object->vertexHidden[3] = 1;
    RecordingMessages messages;
    ASSERT_EQ(PasteText(*object, copied, messages), PasteResult::Pasted);

    ASSERT_EQ(object->vertexCount, 6u);
    for (int i = 0; i < 5; ++i) {
        const Vertex& from = source->vertices[i];
        EXPECT_EQ(object->vertices[i + 1], (Vertex{from.x, from.y, from.z, 0, 0, 0})) << i;
        EXPECT_EQ(object->vertexSelected[i + 1], 1);
        EXPECT_EQ(object->vertexHidden[i + 1], 0);
    }
    EXPECT_EQ(object->vertexSelected[0], 0);
    EXPECT_TRUE(messages.Silent());

    // Plain LF line ends, short decimals and trailing blank lines are accepted as well.
    EXPECT_EQ(PasteText(*object, "1\n2.5 -1 0.5\n\n", messages), PasteResult::Pasted);
    EXPECT_EQ(object->vertices[6], (Vertex{5 * FIXED_ONE / 2, -FIXED_ONE, FIXED_ONE / 2, 0, 0, 0}));
}

TEST(PasteText, OtherTextChangesNothing) {
    // The count must match the lines that follow, and each line needs exactly three numbers with a
    // decimal point. 1e10 parses as a number but is far beyond the 16.16 range of about 32768.
    const char* texts[] = {
        "",
        "hello",
        "2\r\n1 2 3\r\n",
        "1\r\n1 2 3\r\n4 5 6\r\n",
        "1\r\n1 2\r\n",
        "1\r\n1 2 3 4\r\n",
        "1\r\n1 2 x\r\n",
        "1\r\n1,5 2 3\r\n",
        "1 2\r\n1 2 3\r\n",
        "-1\r\n",
        "1\r\nnan 0 0\r\n",
        "1\r\n1e10 0 0\r\n",
        "99999999999\r\n1 2 3\r\n",
    };
    for (const char* text : texts) {
        auto object = test::EmptyObject();
        test::AddVertex(*object, 5, 5, 5);
        object->vertexSelected[0] = 1;
        RecordingMessages messages;
        EXPECT_EQ(PasteText(*object, text, messages), PasteResult::NotVertexText) << text;
        EXPECT_EQ(object->vertexCount, 1u) << text;
        EXPECT_EQ(object->vertexSelected[0], 1) << text;
        EXPECT_TRUE(messages.Silent()) << text;
    }
}

// From 7999 vertices, two more would make 8001, so neither is added. A single one then brings the
// object to exactly 8000, which is allowed.
TEST(PasteText, RefusesVerticesThatWouldNotFit) {
    auto object = test::EmptyObject();
    for (int i = 0; i < MAX_VERTICES - 1; ++i) test::AddVertex(*object, i, 0, 0);
    RecordingMessages messages;
    EXPECT_EQ(PasteText(*object, "2\r\n0 0 0\r\n1 1 1\r\n", messages), PasteResult::TooManyVertices);
    EXPECT_EQ(messages.shown, Strings{"Too many vertices (limit 8000)."});
    EXPECT_EQ(object->vertexCount, uint32_t(MAX_VERTICES - 1));
    EXPECT_EQ(PasteText(*object, "1\r\n0 0 0\r\n", messages), PasteResult::Pasted);
    EXPECT_EQ(object->vertexCount, uint32_t(MAX_VERTICES));
}

}  // namespace
}  // namespace gv
