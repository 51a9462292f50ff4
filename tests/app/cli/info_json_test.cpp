/*
 * Checks the JSON form of file summaries: how single strings are escaped, then how whole lists are
 * laid out. The string table feeds raw bytes to JsonString, valid UTF-8 or not, and the second
 * test compares the full text from PrintSummariesJson, spaces and line breaks included.
 */
#include "app/cli/info_json.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gv {
namespace {

TEST(InfoJson, StringsAreEscapedForAnyBytes) {
    const struct {
        std::string bytes, json;
    } cases[] = {
        {"truck.obx", R"("truck.obx")"},
        {"a \"b\" \\c/", R"("a \"b\" \\c/")"},
        {"line\nfeed\ttab\rreturn", R"("line\nfeed\ttab\rreturn")"},
        {std::string("nul\0one\x01" "del\x7F", 12), R"("nul\u0000one\u0001del\u007f")"},
        {"caf\xC3\xA9 \xF0\x9F\x9A\x97", "\"caf\xC3\xA9 \xF0\x9F\x9A\x97\""},  // UTF-8 as it is
        {"\xFF.obx", R"("\udcff.obx")"},                                    // not UTF-8: the byte kept
        {"cut\xC3", R"("cut\udcc3")"},
        {"\xC0\xAF", R"("\udcc0\udcaf")"},                  // an overlong '/'
        {"\xE0\x80\xAF", R"("\udce0\udc80\udcaf")"},        // likewise in three bytes
        {"\xED\xA0\x80", R"("\udced\udca0\udc80")"},        // a surrogate
        {"\xF4\x90\x80\x80", R"("\udcf4\udc90\udc80\udc80")"},  // past U+10FFFF
        {"\xF5\x80\x80\x80", R"("\udcf5\udc80\udc80\udc80")"},  // a lead no sequence has
        {"\x80\x80\x80\x80", R"("\udc80\udc80\udc80\udc80")"},  // continuations with no lead
        {"\xEF\xBF\xBD\xF4\x8F\xBF\xBF", "\"\xEF\xBF\xBD\xF4\x8F\xBF\xBF\""},  // the last ones that are
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.json) << testing::PrintToString(c.bytes);
}

TEST(InfoJson, OneArrayOfObjectsWithTheKeysInOrder) {
    // A Breakdown becomes a nested object that starts with its total under "count"; parts that are
    // 0 are still printed.
    const FileSummary object = {{"file", std::string("a.geo")},
                                {"vertices", int64_t(3)},
                                {"faces", Breakdown{2, {{"sprites", 0}, {"triangles", 2}}}}};
    const FileSummary texture = {{"file", std::string("b.pcx")}, {"colours used", int64_t(-1)}};
    std::ostringstream out;
    PrintSummariesJson(std::vector{object, texture}, out);
    EXPECT_EQ(out.str(),
              "[\n {\"file\": \"a.geo\", \"vertices\": 3, \"faces\": {\"count\": 2, \"sprites\": 0, \"triangles\": 2}},\n"
              " {\"file\": \"b.pcx\", \"colours used\": -1}\n]\n");
    std::ostringstream none;
    // With no summaries the brackets close on the same line, so the output is still a valid array.
    PrintSummariesJson({}, none);
    EXPECT_EQ(none.str(), "[]\n");
}

}  // namespace
}  // namespace gv
