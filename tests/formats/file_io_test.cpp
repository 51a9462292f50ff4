#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/file_io.h"
#include "support/pipe_files.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Everything in the folder, links and hidden files included.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

int NoAnonymousFiles(const char*) {
    errno = EOPNOTSUPP;
    return -1;
}

// Temporary names that start with the same two values on every run.
uint64_t counter = 0;
uint64_t PredictableRandom() { return counter++ < 2 ? 0x1234 : counter; }

std::string FirstTemporaryName() { return std::string(SAVE_TEMPORARY_PREFIX) + "0000000000001234.tmp"; }

// The system's calls, with or without nameless files.
SaveCalls Calls(bool anonymous) {
    SaveCalls calls = SystemSaveCalls();
    if (!anonymous) calls.openAnonymous = NoAnonymousFiles;
    return calls;
}

class SafeSave : public ::testing::TestWithParam<bool> {
protected:
    SaveCalls calls = Calls(GetParam());
    TempFolder folder;
};

INSTANTIATE_TEST_SUITE_P(AnonymousAndNamed, SafeSave, ::testing::Bool());

bool Save(const std::string& path, const std::string& text, const SaveCalls& calls) {
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), calls);
}

TEST_P(SafeSave, PlantedLinkAtTheTemporaryNameIsNeverFollowed) {
    Put(folder / "victim", "private");
    fs::create_symlink(folder / "victim", folder / FirstTemporaryName());
    Put(folder / "car.geo", "old");
    counter = 0;
    calls.random = PredictableRandom;
    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    EXPECT_EQ(Contents(folder / "car.geo"), "new");
    EXPECT_EQ(Contents(folder / "victim"), "private");
    EXPECT_TRUE(fs::is_symlink(folder / FirstTemporaryName()));
    EXPECT_FALSE(fs::is_symlink(folder / "car.geo"));
}

TEST_P(SafeSave, LinkStaysAndTheFileItNamesIsReplaced) {
    fs::create_directories(folder.path / "assets");
    Put(folder / "assets/car.geo", "old");
    fs::create_symlink("assets/car.geo", folder / "link.geo");
    ASSERT_TRUE(Save(folder / "link.geo", "new", calls));
    EXPECT_TRUE(fs::is_symlink(folder / "link.geo"));
    EXPECT_EQ(fs::read_symlink(folder / "link.geo"), "assets/car.geo");
    EXPECT_EQ(Contents(folder / "assets/car.geo"), "new");
    EXPECT_EQ(Listing(folder.path), (std::vector<std::string>{"assets", "car.geo", "link.geo"}));
}

TEST_P(SafeSave, ModeIsKept) {
    for (mode_t mode : {0600, 0640, 0755}) {
        const std::string path = folder / "car.obx";
        Put(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(Save(path, "new", calls));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST_P(SafeSave, FileTheUserMayNotWriteIsNotReplaced) {
    const std::string path = folder / "car.obx";
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The system decides as for a direct write: root may write a read-only file.
    EXPECT_EQ(Save(path, "new", calls), ::access(path.c_str(), W_OK) == 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    calls.access = [](const char*, int) {
        errno = EACCES;
        return -1;
    };
    EXPECT_FALSE(Save(path, "new", calls));
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.obx"});
}

TEST_P(SafeSave, NameAtTheLimitSaves) {
    const std::string name = std::string(250, 'n') + ".geo";
    ASSERT_TRUE(Save(folder / name, "new", calls));
    EXPECT_EQ(Contents(folder / name), "new");
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{name});
}

TEST_P(SafeSave, FailedWriteFlushOrCloseLeavesTheOldFileAndNoTemporary) {
    SaveCalls failing[3] = {calls, calls, calls};
    failing[0].write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    failing[1].fsync = [](int) {
        errno = EIO;
        return -1;
    };
    failing[2].close = [](int fd) {
        ::close(fd);
        errno = EIO;
        return -1;
    };
    for (const SaveCalls& failure : failing) {
        Put(folder / "car.vhx", "old");
        EXPECT_FALSE(Save(folder / "car.vhx", "new", failure));
        EXPECT_EQ(Contents(folder / "car.vhx"), "old");
        EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.vhx"});
    }
}

TEST_P(SafeSave, NewFileInAMissingFolderFails) {
    EXPECT_FALSE(Save(folder / "missing/car.geo", "new", calls));
    EXPECT_FALSE(Save(folder.path.string(), "new", calls));
}

// Bytes this process has read through read() so far.
uint64_t BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

TEST(ReadWholeFile, FileLargerThanTheCapIsRefusedWithoutReadingIt) {
    TempFolder folder;
    const std::string path = folder / "huge.obx";
    { std::ofstream(path, std::ios::binary).put('O'); }
    fs::resize_file(path, 300u << 20);  // sparse: no disk space taken
    const uint64_t before = BytesRead();
    const FileContents file = ReadWholeFile(path, 2u << 20);
    EXPECT_EQ(file.status, FileContents::TOO_LARGE);
    EXPECT_TRUE(file.bytes.empty());
    EXPECT_LT(BytesRead() - before, 64u << 10);
}

TEST(ReadWholeFile, ReadsEveryByteUpToTheCap) {
    TempFolder folder;
    const std::string path = folder / "car.geo";
    const std::string text(100000, 'x');
    Put(path, text);
    EXPECT_EQ(ReadWholeFile(path, text.size()).bytes.size(), text.size());
    EXPECT_EQ(ReadWholeFile(path, text.size() - 1).status, FileContents::TOO_LARGE);
    EXPECT_EQ(ReadWholeFile(folder.path.string(), 1 << 20).status, FileContents::CANNOT_OPEN);
    EXPECT_EQ(ReadFileStart(path, 3), std::vector<uint8_t>(3, 'x'));
}

TEST(ReadWholeFile, RefusesWhatIsNoRegularFileWithoutWaitingOnIt) {
    TempFolder folder;
    test::MakePipe(folder / "pipe.geo");
    const test::ListeningSocket socket(folder / "socket.pcx");
    fs::create_symlink(folder / "pipe.geo", folder / "link.geo");
    struct Case {
        std::string path;
        FileContents::Status status;
    };
    const Case cases[] = {
        {folder / "pipe.geo", FileContents::NOT_REGULAR},
        {folder / "link.geo", FileContents::NOT_REGULAR},
        {folder / "socket.pcx", FileContents::NOT_REGULAR},
        {"/dev/null", FileContents::NOT_REGULAR},
        {folder.path.string(), FileContents::CANNOT_OPEN},
        {folder / "missing.geo", FileContents::CANNOT_OPEN},
        {"", FileContents::CANNOT_OPEN},
    };
    for (const Case& c : cases) {
        const std::string pipe = folder / "pipe.geo";
        const FileContents file = test::WithoutWaitingOn(pipe, [&] { return ReadWholeFile(c.path, 1 << 20); });
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_TRUE(file.bytes.empty()) << c.path;
        EXPECT_TRUE(test::WithoutWaitingOn(pipe, [&] { return ReadFileStart(c.path, 3); }).empty()) << c.path;
    }
}

}  // namespace
}  // namespace gv
