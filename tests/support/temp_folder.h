#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace gv::test {

// A folder of the running test's own, removed with it.
struct TempFolder {
    TempFolder() {
        // A parameterised test's name holds a '/'.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / ("gv_" + std::to_string(::getpid()) + "_" + test);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// The sample files shipped with the editor.
inline std::string SamplePath(const std::string& name) {
    return (std::filesystem::path(GV_TEST_DATA).parent_path().parent_path() / "samples" / name).string();
}

}  // namespace gv::test
