/*
 * Exercises telling apart, opening and saving texture files. The kind comes from a file's first
 * bytes, whatever its name; opening puts the image into a TextureImage and resets the view, and
 * saving encodes the texture as the kind asked for. The rule behind the failure tests is that a
 * failed open shows one message and leaves the caller's state alone. They therefore set up known
 * values first and compare afterwards.
 */
#include "texture/texture_document.h"

#include <gtest/gtest.h>

#include "model/message_texts.h"
#include "support/pipe_files.h"
#include "support/recording_messages.h"
#include "texture/bmx_format.h"
#include "texture/pcx_format.h"
#include "texture/texture_test_support.h"

namespace gv {
namespace {

// Width and height are compared as well as the texels, since a 2 x 8 and a 4 x 4 texture hold
// equally many.
bool SameTexture(const TextureImage& a, const TextureImage& b) {
    return a.texels == b.texels && a.palette == b.palette && a.width == b.width && a.height == b.height &&
           a.shadingKind == b.shadingKind && a.fillKind == b.fillKind;
}

bool SameView(const TextureView& a, const TextureView& b) {
    return a.viewLeft == b.viewLeft && a.viewTop == b.viewTop && a.viewRight == b.viewRight &&
           a.viewBottom == b.viewBottom;
}

TEST(TextureDocument, FormatIsToldByContentNotByName) {
    test::TempDir dir;
    const LoadedImage image = test::PatternImage(9, 4, 2);
    const std::string bmxNamedPcx = dir.File("really_bmx.pcx");
    const std::string pcxNamedBmx = dir.File("really_pcx.BMX");
    test::WriteBytes(bmxNamedPcx, EncodeBmx(image));
    test::WriteBytes(pcxNamedBmx, EncodePcx(image));
    test::RecordingMessages messages;
    LoadedImage read;
    EXPECT_EQ(LoadTextureFile(bmxNamedPcx, read, messages), TextureKind::BMX);
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_EQ(LoadTextureFile(pcxNamedBmx, read, messages), TextureKind::PCX);
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_TRUE(messages.Silent());
}

TEST(TextureDocument, OnlyTheWholeSignatureMakesABmx) {
    // PCX is the fallback: whatever does not start with all three letters counts as one, even no
    // bytes at all. "BMY" agrees in two letters and is still PCX.
    const std::pair<std::string, TextureKind> cases[] = {
        {"BMX", TextureKind::BMX}, {"BM", TextureKind::PCX}, {"B", TextureKind::PCX},
        {"", TextureKind::PCX},    {"BMY", TextureKind::PCX},
    };
    for (const auto& [start, kind] : cases) {
        // Exactly as long as the file, so that a byte read past it shows.
        const std::vector<uint8_t> bytes(start.begin(), start.end());
        EXPECT_EQ(TextureKindOf(bytes), kind) << start;
    }
}

TEST(TextureDocument, AFileLargerThanAnyTextureIsRefusedAsTheKindItsStartNames) {
    test::TempDir dir;
    const std::pair<std::string, const char*> cases[] = {{"BMX", text::NOT_VALID_BMX}, {"\x0a\x05", text::NOT_VALID_PCX}};
    for (const auto& [start, message] : cases) {
        const std::string path = dir.File("huge.pcx");
        test::WriteBytes(path, {start.begin(), start.end()});
        // Growing the file keeps its first bytes, so the start still decides which of the two
        // messages is due. The size is one byte more than 2^30.
        std::filesystem::resize_file(path, (uintmax_t{1} << 30) + 1);  // sparse: nothing is written
        LoadedImage read;
        test::RecordingMessages messages;
        EXPECT_FALSE(LoadTextureFile(path, read, messages));
        EXPECT_EQ(messages.shown, std::vector<std::string>{message}) << start;
        EXPECT_TRUE(read.pixels.empty());
    }
}

TEST(TextureDocument, OpenTakesTheImageAndShowsAllOfIt) {
    test::TempDir dir;
    const LoadedImage image = test::PatternImage(30, 20, 6);
    test::WriteBytes(dir.File("t.pcx"), EncodePcx(image));
    TextureImage texture;
    TextureView view;
    NewTexture(texture, view, 256, 256);
    // An odd rectangle, so that the full view expected below can only come from OpenTexture and
    // not from NewTexture.
    view = TextureView{5, 6, 7, 8};
    test::RecordingMessages messages;
    ASSERT_TRUE(OpenTexture(dir.File("t.pcx"), texture, view, messages));
    EXPECT_EQ(texture.width, 30);
    EXPECT_EQ(texture.height, 20);
    EXPECT_EQ(texture.texels, image.pixels);
    EXPECT_EQ(texture.palette, image.palette);
    EXPECT_EQ(texture.shadingKind, 272u);
    EXPECT_EQ(texture.fillKind, 4u);
    // View edges are pixel counts shifted left by 16, so a width of 30 gives a right edge of
    // 1966080.
    EXPECT_TRUE(SameView(view, TextureView{0, 0, 30 << 16, 20 << 16}));
}

TEST(TextureDocument, FailedOpenKeepsTextureAndView) {
    test::TempDir dir;
    std::vector<uint8_t> bmxFormat2 = EncodeBmx(test::PatternImage(2, 2, 1));
    // The three signature bytes stay intact, so the file is still taken for a BMX and must be
    // refused with the BMX message.
    bmxFormat2[4] = 2;
    std::vector<uint8_t> pcx4Bits = EncodePcx(test::PatternImage(2, 2, 1));
    // Byte 3 of a PCX header is the number of bits per pixel; the encoded file is otherwise left
    // as it was.
    pcx4Bits[3] = 4;
    const std::vector<uint8_t> bmx = EncodeBmx(test::PatternImage(4, 4, 1));
    enum Kind { MISSING, FILE, PIPE };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Kind kind;
        const char* message;
    };
    // An empty file has no signature, so it is handled as a PCX and gets that message. For a BMX,
    // one missing byte at the end is enough to be refused.
    const Case cases[] = {
        {"missing file", {}, MISSING, text::CANNOT_OPEN_FILE},
        {"pipe", {}, PIPE, text::NOT_REGULAR_FILE},
        {"BMX of format 2", bmxFormat2, FILE, text::NOT_VALID_BMX},
        {"short BMX", {bmx.begin(), bmx.end() - 1}, FILE, text::NOT_VALID_BMX},
        {"PCX of 4 bits", pcx4Bits, FILE, text::NOT_VALID_PCX},
        {"empty file", {}, FILE, text::NOT_VALID_PCX},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("bad.pcx");
        // All cases share one path, so what the previous one left must go first: the missing file
        // has to be absent, and the pipe needs a free name.
        std::filesystem::remove(path);
        if (c.kind == FILE) test::WriteBytes(path, c.bytes);
        if (c.kind == PIPE) test::MakePipe(path);
        TextureImage texture;
        TextureView view;
        NewTexture(texture, view, 8, 8);
        // Makes the texture differ from a fresh 8 x 8 one, so that a failed open which blanked it
        // would be noticed.
        texture.texels[5] = 77;
        view = TextureView{1, 2, 3, 4};
        const TextureImage before = texture;
        test::RecordingMessages messages;
        // Opening a pipe that has no writer can block, so the call runs through WithoutWaitingOn
        // to keep the test from hanging.
        EXPECT_FALSE(test::WithoutWaitingOn(path, [&] { return OpenTexture(path, texture, view, messages); }))
            << c.name;
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(SameTexture(texture, before)) << c.name;
        EXPECT_TRUE(SameView(view, TextureView{1, 2, 3, 4})) << c.name;
    }
}

TEST(TextureDocument, TruncatedFilesNeverChangeTheTextureOnFailure) {
    test::TempDir dir;
    const LoadedImage image = test::PatternImage(6, 5, 3);
    for (const std::vector<uint8_t>& file : {EncodePcx(image), EncodeBmx(image)}) {
        // Tries each proper prefix, from the empty file to one byte short of the whole. BMX
        // prefixes under three bytes lack the full signature and so count as PCX.
        for (size_t length = 0; length < file.size(); ++length) {
            test::WriteBytes(dir.File("cut.pcx"), {file.begin(), file.begin() + static_cast<ptrdiff_t>(length)});
            TextureImage texture;
            TextureView view;
            // The 3 x 3 size differs from the file's 6 x 5, which tells a kept texture from a
            // loaded one.
            NewTexture(texture, view, 3, 3);
            const TextureImage before = texture;
            test::RecordingMessages messages;
            // Either outcome is allowed for a given length, but not a mixture: the full size is
            // taken over, or the texture stays as it was with exactly one message.
            if (OpenTexture(dir.File("cut.pcx"), texture, view, messages)) {
                // A PCX past its header keeps what was decoded.
                EXPECT_EQ(texture.width, 6) << length;
                EXPECT_EQ(texture.height, 5) << length;
            } else {
                EXPECT_EQ(messages.shown.size(), 1u) << length;
                EXPECT_TRUE(SameTexture(texture, before)) << length;
            }
        }
    }
}

TEST(TextureDocument, SaveWritesEitherKindAndLeavesTheTexture) {
    test::TempDir dir;
    TextureImage texture;
    TextureView view;
    NewTexture(texture, view, 256, 256);
    const LoadedImage pattern = test::PatternImage(256, 256, 12);
    texture.texels = pattern.pixels;
    texture.palette = pattern.palette;
    const TextureImage before = texture;
    test::RecordingMessages messages;
    for (const TextureKind kind : {TextureKind::PCX, TextureKind::BMX}) {
        const std::string path = dir.File(kind == TextureKind::PCX ? "out.pcx" : "out.bmx");
        ASSERT_TRUE(SaveTexture(kind, path, texture, messages));
        EXPECT_TRUE(SameTexture(texture, before));
        TextureImage reopened;
        // The target has not been through NewTexture, so the comparison also needs opening to end
        // with the same shadingKind and fillKind.
        ASSERT_TRUE(OpenTexture(path, reopened, view, messages));
        EXPECT_TRUE(SameTexture(reopened, before));
        LoadedImage read;
        // Equal textures alone would not show which format was written, so the kind is read back
        // from the file.
        EXPECT_EQ(LoadTextureFile(path, read, messages), kind);
    }
    EXPECT_TRUE(messages.Silent());
}

TEST(TextureDocument, SaveThatCannotWriteSaysSo) {
    test::TempDir dir;
    TextureImage texture;
    TextureView view;
    NewTexture(texture, view, 4, 4);
    test::RecordingMessages messages;
    // The directory "missing" is not created, so the file cannot be either.
    EXPECT_FALSE(SaveTexture(TextureKind::PCX, dir.File("missing/out.pcx"), texture, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{text::CANNOT_WRITE_FILE});
}

}  // namespace
}  // namespace gv
