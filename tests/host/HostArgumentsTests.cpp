// The host's command line.
#include <gtest/gtest.h>

#include "host/HostArguments.h"

namespace {

// Each row pairs a command line with the skin file, password and problem list ParseHostArguments
// should return. An "=" form splits at the first "=", so "--password=p=q" gives the password
// "p=q". An empty "--password" value passes silently, while an empty "--skin=" is reported. When
// an option is repeated, the last value wins.
TEST(HostArguments, Table) {
    using Args = std::vector<std::string>;
    using Problems = std::vector<std::string>;
    const struct {
        Args args;
        std::string skin, password;
        Problems problems;
    } cases[] = {
        {{}, "", "", {}},
        {{"--skin", "C:\\skins\\light.vsk"}, "C:\\skins\\light.vsk", "", {}},
        {{"--skin", "a b.vsk", "--password", "pw"}, "a b.vsk", "pw", {}},
        {{"--password", "pw", "--skin", "x.vsk"}, "x.vsk", "pw", {}},
        {{"--skin=x.vsk", "--password=p=q"}, "x.vsk", "p=q", {}},
        {{"--password", ""}, "", "", {}},
        {{"--skin"}, "", "", {"--skin needs a value"}},
        {{"--skin", "x.vsk", "--password"}, "x.vsk", "", {"--password needs a value"}},
        {{"--skin="}, "", "", {"--skin needs a file name"}},
        {{"--bogus", "--skinny", "light.vsk"}, "", "",
         {"Unknown argument: --bogus", "Unknown argument: --skinny", "Unknown argument: light.vsk"}},
        // A value is taken as it stands, even when it looks like an option.
        {{"--skin", "--password"}, "--password", "", {}},
        {{"--skin", "a.vsk", "--skin", "b.vsk"}, "b.vsk", "", {}},
    };
    for (const auto& c : cases) {
        std::string label;
        // Brackets make empty and spaced arguments visible in the trace: {"--password", ""} shows
        // as "[--password][]" and "a b.vsk" as "[a b.vsk]".
        for (const std::string& a : c.args) label += "[" + a + "]";
        SCOPED_TRACE(label);
        // The three fields are compared independently, so a row with problems still checks
        // whatever values were taken before or despite them.
        const THostArguments parsed = ParseHostArguments(c.args);
        EXPECT_EQ(parsed.SkinFile, c.skin);
        EXPECT_EQ(parsed.Password, c.password);
        EXPECT_EQ(parsed.Problems, c.problems);
    }
}

}  // namespace
