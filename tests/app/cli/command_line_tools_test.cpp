#include "app/cli/command_line_tools.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gv {
namespace {

TEST(CommandLineTools, DecideWhetherTheEditorOpensAtAll) {
    // Arguments, and the status of the tool run (none: the editor opens them).
    const struct {
        std::vector<std::string> args;
        std::optional<int> status;
    } cases[] = {
        {{}, std::nullopt},
        {{"body.geo", "paint.pcx"}, std::nullopt},
        {{"2geometry.geo"}, std::nullopt},  // a name that only begins with a keyword
        {{"2geo"}, 1},                      // a keyword without its colon names no file
        {{"2pcx:"}, 1},
        {{"body.geo", "2bmx:missing.pcx"}, 1},  // a conversion anywhere converts instead
        {{"--info"}, 1},
        {{"--bogus", "body.geo"}, 2},
        {{"--version", "--bogus"}, 0},
        {{"2pcx:photo.png", "--palette", "odd"}, 2},    // an image option without its value
        {{"--palette", "keep", "2pcx:missing.png"}, 1},  // options before the keyword are taken too
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLineTools(c.args, out, err), c.status) << testing::PrintToString(c.args) << err.str();
    }
}

}  // namespace
}  // namespace gv
