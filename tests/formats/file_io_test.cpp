/*
 * Checks how a file is replaced on disk and how one is read whole. Saving takes a table of system
 * calls, so a test can swap in one that fails, writes short or notes what it saw while the rest
 * stay the system's own. The SafeSave tests run with and without nameless temporary files and
 * afterwards look at contents, folder listing, inode or open descriptors. The scripted calls share
 * global counters, which a test sets back before the save that depends on them. The reading tests
 * cover the size cap and the refusal of pipes, sockets and devices without waiting.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <fstream>
#include <array>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "formats/file_io.h"
#include "support/pipe_files.h"
#include "support/temp_folder.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Reads through a plain stream and not through the code under test. A missing file gives an empty
// string.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Truncates and rewrites an existing file in place, so its mode stays as it was; some tests rely
// on this when they put "old" back.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Everything in the folder, links and hidden files included.
std::vector<std::string> Listing(const fs::path& folder) {
    // Holds last names without their folders, sorted because a directory is listed in no fixed
    // order. A file in a subfolder thus stands beside the subfolder's own name.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

int NoAnonymousFiles(const char*) {
    // The error a file system gives when it has no nameless files, as opposed to a refusal for
    // lack of permission. The save must then fall back to a named temporary.
    errno = EOPNOTSUPP;
    return -1;
}

// Temporary names that start with the same two values on every run.
uint64_t counter = 0;
// After counter is set to 0 the values run 0x1234, 0x1234, 3, 4 and so on: the first two collide
// on purpose and the later ones all differ.
uint64_t PredictableRandom() { return counter++ < 2 ? 0x1234 : counter; }

// The value 0x1234 written as sixteen hex digits, which is the name the first two draws lead to.
std::string FirstTemporaryName() { return std::string(SAVE_TEMPORARY_PREFIX) + "0000000000001234.tmp"; }

// The system's calls, with or without nameless files.
SaveCalls Calls(bool anonymous) {
    SaveCalls calls = SystemSaveCalls();
    if (!anonymous) calls.openAnonymous = NoAnonymousFiles;
    return calls;
}

// The parameter is true where nameless temporary files may be used and false where the save has to
// name them from the start. The table of calls is built anew for each test, so a test may
// overwrite its entries freely.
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
    // Has to be reset before the save, since the other variant of this test has already drawn
    // values. With 0 the first two draws both hit the planted link.
    counter = 0;
    calls.random = PredictableRandom;
    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    EXPECT_EQ(Contents(folder / "car.geo"), "new");
    // The victim would hold "new" if the temporary had been opened through the link.
    EXPECT_EQ(Contents(folder / "victim"), "private");
    EXPECT_TRUE(fs::is_symlink(folder / FirstTemporaryName()));
    EXPECT_FALSE(fs::is_symlink(folder / "car.geo"));
}

TEST_P(SafeSave, LinkStaysAndTheFileItNamesIsReplaced) {
    fs::create_directories(folder.path / "assets");
    Put(folder / "assets/car.geo", "old");
    // The target is relative, so it must be resolved from the link's folder and not from the
    // working directory.
    fs::create_symlink("assets/car.geo", folder / "link.geo");
    ASSERT_TRUE(Save(folder / "link.geo", "new", calls));
    EXPECT_TRUE(fs::is_symlink(folder / "link.geo"));
    EXPECT_EQ(fs::read_symlink(folder / "link.geo"), "assets/car.geo");
    EXPECT_EQ(Contents(folder / "assets/car.geo"), "new");
    // The listing covers both folders, so a temporary left beside the link or beside its target
    // would show.
    EXPECT_EQ(Listing(folder.path), (std::vector<std::string>{"assets", "car.geo", "link.geo"}));
}

TEST_P(SafeSave, ModeIsKept) {
    for (mode_t mode : {0600, 0640, 0755}) {
        const std::string path = folder / "car.obx";
        // From the second round on the file still has the mode of the round before. Each of the
        // three lets the owner write, so this can put the old text back.
        Put(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(Save(path, "new", calls));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type and keeps the permission bits along with setuid, setgid and
        // sticky.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    }
}

TEST_P(SafeSave, FileTheUserMayNotWriteIsNotReplaced) {
    const std::string path = folder / "car.obx";
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The system decides as for a direct write: root may write a read-only file.
    EXPECT_EQ(Save(path, "new", calls), ::access(path.c_str(), W_OK) == 0);
    // If the save above was allowed, the file now holds "new". It is made writable for a moment so
    // that the old text can be put back, then locked again.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    Put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Makes the check refuse for root too, so that the rest of the test runs the same for any
    // user.
    calls.access = [](const char*, int) {
        errno = EACCES;
        return -1;
    };
    EXPECT_FALSE(Save(path, "new", calls));
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.obx"});
}

TEST_P(SafeSave, NameAtTheLimitSaves) {
    // 250 + 4 = 254 bytes, one below the 255 that common Linux file systems allow. A temporary
    // named by adding a suffix to this name would be too long.
    const std::string name = std::string(250, 'n') + ".geo";
    ASSERT_TRUE(Save(folder / name, "new", calls));
    EXPECT_EQ(Contents(folder / name), "new");
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{name});
}

// Descriptors this process has open.
size_t OpenDescriptors() {
    // The listing itself holds a descriptor open and so counts itself. The number is good for
    // comparing two calls, not as an exact count.
    return size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// How often a scripted call ran; the script's steps come first, then the
// system's own call.
int callCount = 0;

ssize_t WritesNothingThrice(int fd, const void* data, size_t size) {
    // The fourth call writes for real. A save that kept retrying would then finish and fail the
    // test by succeeding, where it would otherwise hang.
    return ++callCount <= 3 ? 0 : ::write(fd, data, size);
}
ssize_t WritesOneByteAtATime(int fd, const void* data, size_t) {
    // Counts the calls, so the test can tell that the short writes really took place.
    ++callCount;
    return ::write(fd, data, 1);
}
ssize_t InterruptedFirst(int fd, const void* data, size_t size) {
    // Fails once as a signal would cause it to; the write is expected to be tried again, not given
    // up.
    if (++callCount == 1) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, size);
}

TEST_P(SafeSave, FailedWriteFlushOrCloseLeavesTheOldFileAndNoTemporary) {
    struct Failure {
        const char* what;
        SaveCalls calls;
    };
    // Starts from six equal copies of the fixture's calls, each of which then gets one failing
    // call, so every failure is seen alone and in both variants.
    std::vector<Failure> failing(6, Failure{"", calls});
    failing[0].what = "write fails";
    failing[0].calls.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    failing[1].what = "fsync fails";
    failing[1].calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    failing[2].what = "close fails";
    // Closes the descriptor for real before reporting the error. Otherwise the descriptor count
    // below would show a leak caused by the test itself.
    failing[2].calls.close = [](int fd) {
        ::close(fd);
        errno = EIO;
        return -1;
    };
    // A write that takes nothing would be tried for ever.
    failing[3].what = "write takes nothing";
    failing[3].calls.write = WritesNothingThrice;
    failing[4].what = "rename fails";
    failing[4].calls.rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    failing[5].what = "rename refused outside a sticky folder";
    // EPERM is also what a sticky folder answers, where the file is written in place instead. This
    // folder is not sticky, so the save must fail and keep the old file.
    failing[5].calls.rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    for (const Failure& failure : failing) {
        SCOPED_TRACE(failure.what);
        Put(folder / "car.vhx", "old");
        callCount = 0;
        // Taken before the save, so that a descriptor left open on a failure path shows as a
        // difference.
        const size_t descriptors = OpenDescriptors();
        EXPECT_FALSE(Save(folder / "car.vhx", "new", failure.calls));
        EXPECT_EQ(Contents(folder / "car.vhx"), "old");
        EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.vhx"});
        EXPECT_EQ(OpenDescriptors(), descriptors);
        // Only the write that takes nothing moves this counter: one call that returns 0 has to be
        // enough to give up. In the other cases it stays at 0.
        EXPECT_LE(callCount, 1);
    }
}

TEST_P(SafeSave, ShortAndInterruptedWritesGoOnToTheEnd) {
    const std::string text = "3DG3\r\n0 wheel.pcx\r\n";
    // The text has 19 bytes, so the first function needs 19 calls to store it, and the second
    // needs at least two.
    for (auto write : {WritesOneByteAtATime, InterruptedFirst}) {
        calls.write = write;
        callCount = 0;
        Put(folder / "car.geo", "old");
        ASSERT_TRUE(Save(folder / "car.geo", text, calls));
        EXPECT_EQ(Contents(folder / "car.geo"), text);
        // Shows that the scripted write was really used and had to be repeated.
        EXPECT_GT(callCount, 1);
        EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.geo"});
    }
}

TEST_P(SafeSave, NewFileInAMissingFolderFails) {
    EXPECT_FALSE(Save(folder / "missing/car.geo", "new", calls));
    // The folder itself as the target is refused as well.
    EXPECT_FALSE(Save(folder.path.string(), "new", calls));
}

// A folder that takes no new file from this user: root passes the
// permission checks, so the calls refuse as the system would for others.
int RefusesNewFiles(const char* path, int flags, mode_t mode) {
    // Refuses just the opens that could create a file. An open of an existing file goes to the
    // system, which the write in place depends on.
    if (flags & O_CREAT) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags, mode);
}
int RefusesAnonymousFiles(const char*) {
    // A refusal for lack of permission, unlike the missing support that NoAnonymousFiles reports.
    errno = EACCES;
    return -1;
}

ino_t InodeOf(const std::string& path) {
    // An unchanged number means that the file was written in place, since a rename would have put
    // a different file under the name. 0 stands for a failed stat.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Through a real folder of mode 0555 as well, which refuses for users other than root.
class UnwritableFolder : public ::testing::Test {
protected:
    // The file is created and given its mode before the folder is closed to writing; in the other
    // order a user other than root could not create it.
    void SetUp() override {
        fs::create_directories(folder.path / "locked");
        Put(locked("car.pcx"), "old");
        ASSERT_EQ(::chmod(locked("car.pcx").c_str(), 0640), 0);
        ASSERT_EQ(::chmod((folder.path / "locked").c_str(), 0555), 0);
        calls.open = RefusesNewFiles;
        calls.openAnonymous = RefusesAnonymousFiles;
    }
    // Makes the folder writable again, without which a user other than root could not delete what
    // is in it.
    void TearDown() override { ::chmod((folder.path / "locked").c_str(), 0755); }
    std::string locked(const std::string& name) const { return (folder.path / "locked" / name).string(); }

    TempFolder folder;
    SaveCalls calls = SystemSaveCalls();
};

TEST_F(UnwritableFolder, FileThatMayBeWrittenIsWrittenInPlace) {
    // Noted before the save, to tell a rewritten file from a replaced one.
    const ino_t inode = InodeOf(locked("car.pcx"));
    // The save goes through a link from an open folder into the locked one, so it is the target's
    // folder that decides how the file is written.
    fs::create_symlink(locked("car.pcx"), folder / "link.pcx");
    ASSERT_TRUE(Save(folder / "link.pcx", "new", calls));
    EXPECT_EQ(Contents(locked("car.pcx")), "new");
    EXPECT_EQ(InodeOf(locked("car.pcx")), inode);
    EXPECT_TRUE(fs::is_symlink(folder / "link.pcx"));
    struct stat info {};
    ASSERT_EQ(::stat(locked("car.pcx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(folder.path / "locked"), std::vector<std::string>{"car.pcx"});
    // Shorter data leave nothing of the longer old file behind.
    ASSERT_TRUE(Save(locked("car.pcx"), "n", calls));
    EXPECT_EQ(Contents(locked("car.pcx")), "n");
}

TEST_F(UnwritableFolder, NoFileIsCreatedAndNothingElseIsWritten) {
    // Writing in place needs a file that already exists, so a new name in a locked folder has to
    // fail.
    EXPECT_FALSE(Save(locked("new.pcx"), "new", calls));
    EXPECT_EQ(Listing(folder.path / "locked"), std::vector<std::string>{"car.pcx"});
    // A full disk is no refusal: the old file is not cut open for it.
    calls.open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_CREAT) {
            errno = ENOSPC;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    EXPECT_FALSE(Save(locked("car.pcx"), "new", calls));
    EXPECT_EQ(Contents(locked("car.pcx")), "old");
    // Nor is a file the user may not write written in place.
    calls.open = RefusesNewFiles;
    calls.access = [](const char*, int) {
        errno = EACCES;
        return -1;
    };
    EXPECT_FALSE(Save(locked("car.pcx"), "new", calls));
    EXPECT_EQ(Contents(locked("car.pcx")), "old");
}

TEST_F(UnwritableFolder, FailuresInPlaceAreReported) {
    // Copies of the fixture's calls, which already refuse new files. The saves therefore reach the
    // write in place, and it is there that the added failure strikes.
    SaveCalls failing[3] = {calls, calls, calls};
    failing[0].write = WritesNothingThrice;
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
        callCount = 0;
        const size_t descriptors = OpenDescriptors();
        // Only the reported failure, the descriptors and the number of write attempts are checked
        // here, not what the file then holds.
        EXPECT_FALSE(Save(locked("car.pcx"), "new", failure));
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_LE(callCount, 1);
    }
    // The write in place must also go on after an interruption.
    calls.write = InterruptedFirst;
    callCount = 0;
    ASSERT_TRUE(Save(locked("car.pcx"), "whole", calls));
    EXPECT_EQ(Contents(locked("car.pcx")), "whole");
}

TEST_P(SafeSave, StickyFolderThatRefusesTheRenameIsWrittenInPlace) {
    Put(folder / "car.geo", "old");
    const ino_t inode = InodeOf(folder / "car.geo");
    // The leading 1 is the sticky bit. In such a folder a user may write a file that belongs to
    // someone else and still be forbidden to rename over it, which the scripted EPERM imitates.
    ASSERT_EQ(::chmod(folder.path.c_str(), 01777), 0);
    calls.rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    EXPECT_EQ(Contents(folder / "car.geo"), "new");
    // The same inode with new contents: written in place after the rename was refused.
    EXPECT_EQ(InodeOf(folder / "car.geo"), inode);
    // The temporary prepared for the rename must be gone by then.
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.geo"});
    ::chmod(folder.path.c_str(), 0755);
}

// Attributes given to a test file; the test is skipped where the file system has none.
bool SetAttribute(const std::string& path, const char* name, const std::string& value) {
    // The flags are 0, so the attribute is created or, if present, replaced.
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

std::string AttributeOf(const std::string& path, const char* name) {
    char value[256];
    // A missing attribute and a value longer than the 256 bytes both make the call fail and read
    // as "(none)".
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, size_t(size));
}

// An access list: the owner rw, user 4242 r, the group r, the mask r, others nothing.
std::string AccessList() {
    std::string list;
    // Appends a number with its low byte first: 4242 is 0x1092, so in four bytes it becomes 92 10
    // 00 00.
    const auto put = [&list](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) list += char((value >> (8 * i)) & 0xFF);
    };
    // The layout Linux uses for this attribute: a version number of four bytes, then entries of
    // eight, made of tag, permissions and id. With five entries that is 4 + 5 * 8 = 44 bytes. The
    // id is ~0u in the entries that name no particular user.
    put(2, 4);
    for (auto [tag, perm, id] : {std::array<uint32_t, 3>{1, 6, ~0u}, {2, 4, 4242}, {4, 4, ~0u}, {0x10, 4, ~0u},
                                 {0x20, 0, ~0u}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return list;
}

TEST_P(SafeSave, ExtendedAttributesAndTheAccessListAreKept) {
    const std::string path = folder / "car.obx";
    Put(path, "old");
    // Agrees with the access list set below, whose owner, mask and others read 6, 4 and 0, so the
    // mode can be expected to stay 0640 with or without the list.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (!SetAttribute(path, "user.gvedit-test", "kept")) GTEST_SKIP() << "no user attributes here";
    // A file system may take user attributes and still have no access lists, so this result is
    // remembered instead of skipping the test.
    const bool lists = SetAttribute(path, "system.posix_acl_access", AccessList());
    ASSERT_TRUE(Save(path, "new", calls));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(AttributeOf(path, "user.gvedit-test"), "kept");
    if (lists) {
        EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"), AccessList());
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_P(SafeSave, AttributeTheNewFileCannotTakeIsPassedOverAndOtherFailuresFail) {
    const std::string path = folder / "car.obx";
    Put(path, "old");
    if (!SetAttribute(path, "user.gvedit-test", "kept")) GTEST_SKIP() << "no user attributes here";
    // ENOTSUP means that the new file cannot hold the attribute at all; the save goes on without
    // it.
    calls.setAttribute = [](int, const char*, const void*, size_t) {
        errno = ENOTSUP;
        return -1;
    };
    EXPECT_TRUE(Save(path, "new", calls));
    EXPECT_EQ(Contents(path), "new");
    // The attribute is gone since the name now belongs to a new file that could not take it.
    EXPECT_EQ(AttributeOf(path, "user.gvedit-test"), "(none)");

    // Put back, so that the failed save below has an attribute to copy and to leave in place.
    ASSERT_TRUE(SetAttribute(path, "user.gvedit-test", "kept"));
    // Any error other than missing support, here a full disk, has to stop the save before the old
    // file is replaced.
    calls.setAttribute = [](int, const char*, const void*, size_t) {
        errno = ENOSPC;
        return -1;
    };
    EXPECT_FALSE(Save(path, "newer", calls));
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(AttributeOf(path, "user.gvedit-test"), "kept");
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.obx"});
}

// The temporary a save killed part-way left, with or without a writer that still holds it.
std::string Temporary(const std::string& digits) { return std::string(SAVE_TEMPORARY_PREFIX) + digits + ".tmp"; }

TEST_P(SafeSave, TemporariesOfGoneWritersAreRemovedAndNothingElse) {
    const std::string stale = Temporary("00000000deadbeef");
    const std::string held = Temporary("0123456789abcdef");
    Put(folder / stale, "half a car");
    Put(folder / held, "being written");
    // A flock lock belongs to the open file, not to the process, so one taken through this
    // descriptor also holds off the save in the same process, just as another editor's would.
    const int writer = ::open((folder / held).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // Each name misses the pattern in one point: capital hex digits, 15 or 17 digits in place of
    // 16, a 'g', something added after or before it, no digits, or a changed prefix or ending.
    // None of them may be removed.
    const std::vector<std::string> others = {
        Temporary("00000000DEADBEEF"), Temporary("00000000deadbee"), Temporary("00000000deadbeef0"),
        Temporary("00000000deadbeeg"), Temporary("00000000deadbeef") + ".bak", "car" + Temporary("00000000deadbeef"),
        ".gvedit-save.tmp", ".gvedit-savx-00000000deadbeef.tmp", ".gvedit-save-00000000deadbeef.tmq",
    };
    for (const std::string& name : others) Put(folder / name, "someone's");
    // A folder and a link whose names do match, to show that being a regular file counts as well.
    fs::create_directory(folder / Temporary("1111111111111111"));
    Put(folder / "victim", "private");
    fs::create_symlink(folder / "victim", folder / Temporary("2222222222222222"));
    const std::string foreign = Temporary("3333333333333333");
    Put(folder / foreign, "another user's");
    // Giving a file away normally takes root. Where it fails, the file still belongs to this user
    // and is cleared like any stale one, so it joins the expected names only on success.
    const bool chowned = ::chown((folder / foreign).c_str(), 4242, 4242) == 0;

    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {held, "car.geo", "victim", Temporary("1111111111111111"),
                                     Temporary("2222222222222222")});
    if (chowned) expected.push_back(foreign);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(folder.path), expected);
    EXPECT_EQ(Contents(folder / "victim"), "private");
    EXPECT_EQ(Contents(folder / held), "being written");
    ::close(writer);
    // Closing the descriptor released the lock, so the next save may clear the temporary that the
    // first had to leave.
    ASSERT_TRUE(Save(folder / "car.geo", "newer", calls));
    EXPECT_FALSE(fs::exists(folder / held));
}

// Whether another descriptor could take the lock of a file now: false while a writer holds it.
bool Lockable(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    // LOCK_NB makes the attempt return at once instead of waiting for the holder. A file that
    // cannot be opened also counts as not lockable.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
}

// The scripted rename captures nothing and reports through these two globals.
bool heldAtRename = false;
std::string renamedName;

// And it has the name the cleaner of a later save looks for.
TEST_P(SafeSave, TemporaryIsHeldLockedUpToItsRename) {
    calls.rename = [](const char* from, const char* to) {
        // Looked at just before the real rename. The existence test comes first because a missing
        // file would also read as not lockable.
        heldAtRename = fs::exists(from) && !Lockable(from);
        renamedName = fs::path(from).filename();
        return ::rename(from, to);
    };
    heldAtRename = false;
    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    EXPECT_TRUE(heldAtRename);
    EXPECT_TRUE(std::regex_match(renamedName, std::regex(R"(\.gvedit-save-[0-9a-f]{16}\.tmp)"))) << renamedName;
}

// A cleaner of another editor that removed the new temporary before its
// writer could lock it: the writer takes another.
int RemovedAtOnce(const char* path, int flags, mode_t mode) {
    const int fd = ::open(path, flags, mode);
    // Only a file that was really created moves the counter, and only the first is removed. The
    // descriptor stays valid, so the writer has to notice by other means that the name is gone.
    if (fd >= 0 && (flags & O_CREAT) && callCount++ == 0) ::unlink(path);
    return fd;
}

TEST(SaveTemporaries, TemporaryRemovedBeforeItWasLockedIsReplaced) {
    TempFolder folder;
    // Named temporaries, because those are created through the open call that this test replaces.
    SaveCalls calls = Calls(false);
    calls.open = RemovedAtOnce;
    callCount = 0;
    Put(folder / "car.geo", "old");
    ASSERT_TRUE(Save(folder / "car.geo", "new", calls));
    EXPECT_EQ(Contents(folder / "car.geo"), "new");
    // Exactly two files were created: the one that was removed and the one that became car.geo.
    EXPECT_EQ(callCount, 2);
    EXPECT_EQ(Listing(folder.path), std::vector<std::string>{"car.geo"});
}

// Bytes this process has read through read() so far.
uint64_t BytesRead() {
    // Reading this file adds to the figure it reports, so a caller has to allow some slack when it
    // compares two values.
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
    // The cap is 2 MiB against a file of 300 MiB, so the size alone must settle it.
    const FileContents file = ReadWholeFile(path, 2u << 20);
    EXPECT_EQ(file.status, FileContents::TOO_LARGE);
    EXPECT_TRUE(file.bytes.empty());
    // Less than 65536 bytes for the whole call, the reading of the counter included: far below
    // even the cap, so the contents cannot have been read up to it.
    EXPECT_LT(BytesRead() - before, 64u << 10);
}

TEST(ReadWholeFile, ReadsEveryByteUpToTheCap) {
    TempFolder folder;
    const std::string path = folder / "car.geo";
    const std::string text(100000, 'x');
    Put(path, text);
    // The cap is inclusive: 100000 bytes pass with a cap of 100000 and are refused with 99999.
    EXPECT_EQ(ReadWholeFile(path, text.size()).bytes.size(), text.size());
    EXPECT_EQ(ReadWholeFile(path, text.size() - 1).status, FileContents::TOO_LARGE);
    EXPECT_EQ(ReadWholeFile(folder.path.string(), 1 << 20).status, FileContents::CANNOT_OPEN);
    EXPECT_EQ(ReadFileStart(path, 3), std::vector<uint8_t>(3, 'x'));
}

TEST(ReadWholeFile, RefusesWhatIsNoRegularFileWithoutWaitingOnIt) {
    TempFolder folder;
    test::MakePipe(folder / "pipe.geo");
    // Must outlive the loop below as the socket.pcx entry; it is opened by none of the other
    // tests.
    const test::ListeningSocket socket(folder / "socket.pcx");
    // A link is judged by what it leads to, so this one must be refused like the pipe itself.
    fs::create_symlink(folder / "pipe.geo", folder / "link.geo");
    struct Case {
        std::string path;
        // NOT_REGULAR is for something that exists but is no plain file. A folder, a missing file
        // and an empty path give CANNOT_OPEN.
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
        // Opening a pipe normally blocks until a writer comes, so the reads run through the helper
        // that watches the pipe, for the other paths as well.
        const FileContents file = test::WithoutWaitingOn(pipe, [&] { return ReadWholeFile(c.path, 1 << 20); });
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_TRUE(file.bytes.empty()) << c.path;
        // Reading just the start has no status to return, so here a refusal shows as an empty
        // result.
        EXPECT_TRUE(test::WithoutWaitingOn(pipe, [&] { return ReadFileStart(c.path, 3); }).empty()) << c.path;
    }
}

}  // namespace
}  // namespace gv
