#include "app/cli/kinds_by_content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace gv {
namespace {

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Which place a file takes: 'o' object, 't' texture, 'v' vehicle.
char PlaceOf(const StartupFiles& files, const std::string& path) {
    if (files.objectPath == path) return 'o';
    if (files.texturePath == path) return 't';
    if (files.vehiclePath == path) return 'v';
    return '-';
}

TEST(KindsByContent, AFileWithoutAKnownExtensionGoesByItsFirstBytes) {
    const struct {
        const char* name;
        std::string bytes;
        char place;
    } cases[] = {
        {"bmx", "BMX\x01payload", 't'},
        {"pcx", std::string("\x0A\x05\x01\x08", 4), 't'},
        {"pcx0", std::string("\x0A\x00\x01\x08", 4), 't'},
        {"not-pcx", std::string("\x0A\x04\x01\x08", 4), 'o'},  // no PCX version
        {"vhx", "VHX\x02....", 'v'},
        {"obx", "OBX\x01....", 'o'},
        {"text", "hello", 'o'},
        {"short", "V", 'o'},
        {"named.geo", "BMX\x01", 'o'},  // the extension decides
        {"named.data", "VHX\x02", 'v'},
    };
    test::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        Write(path, c.bytes);
        EXPECT_EQ(PlaceOf(SortedByContent(ClassifyStartupArguments(std::vector{path})), path), c.place);
    }
    EXPECT_EQ(PlaceOf(SortedByContent(ClassifyStartupArguments(std::vector{folder / "missing"})), folder / "missing"),
              'o');
}

// A texture named by its extension keeps its place; the other file stays an
// object and fails as one.
TEST(KindsByContent, APlaceTakenByNameStaysTaken) {
    test::TempFolder folder;
    Write(folder / "skin", "BMX\x01");
    const StartupFiles files = SortedByContent(ClassifyStartupArguments(std::vector{folder / "a.pcx", folder / "skin"}));
    EXPECT_EQ(files.texturePath, folder / "a.pcx");
    EXPECT_EQ(files.objectPath, folder / "skin");
}

}  // namespace
}  // namespace gv
