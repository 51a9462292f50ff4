#include "app/frame_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace gv {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// GV_FRAME_LOG names the file; every frame adds a numbered line with a time
// that never goes back, readable while the editor still runs.
TEST(FrameLog, WritesALinePerFrameToTheFileNamed) {
    const std::string path = testing::TempDir() + "frame_log_" + std::to_string(getpid()) + ".txt";
    std::remove(path.c_str());
    setenv("GV_FRAME_LOG", path.c_str(), 1);
    FrameLog log;
    for (int i = 0; i < 3; ++i) log.Record();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    long long previous = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        unsigned long long frame = 0;
        long long micros = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "frame %llu %lld", &frame, &micros), 2) << lines[i];
        EXPECT_EQ(frame, i + 1);
        EXPECT_GE(micros, previous);
        previous = micros;
    }
    unsetenv("GV_FRAME_LOG");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace gv
