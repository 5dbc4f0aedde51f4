/*
 * Tests LFolderGuardComponents, which splits a stored folder name into components below the
 * destination and refuses names that could climb out or start with two separators, and
 * LFolderGuardJoin, which joins components with '/'.
 */
#include "LFolderGuardName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

TEST(FolderGuardName, ComponentsBelowTheDestination) {
    struct Case {
        std::string stored;
        bool accepted;
        std::vector<std::string> components;
    } cases[] = {
        {"Docs", true, {"Docs"}},
        {"Docs/Letters", true, {"Docs", "Letters"}},
        {"/Docs/Letters", true, {"Docs", "Letters"}},  // one leading '/' is dropped
        {"Docs\\Letters", true, {"Docs", "Letters"}},  // '\' separates too
        {"./Docs//x/.", true, {"Docs", "x"}},
        {"", true, {}},
        {"/", true, {}},
        {"..Docs/a..b/...", true, {"..Docs", "a..b", "..."}},  // only ".." itself climbs
        {"//Docs", false, {}},
        {"\\\\Docs", false, {}},
        {"..", false, {}},
        {"Docs/../x", false, {}},
        {"Docs\\..", false, {}},
        {"/a/b/../../..", false, {}},
    };
    // components starts as {"stale"}, so each case also checks that the output is replaced, and
    // that a refused name leaves it empty.
    for (const Case& c : cases) {
        std::vector<std::string> components{"stale"};
        EXPECT_EQ(LFolderGuardComponents(c.stored, components), c.accepted) << c.stored;
        EXPECT_THAT(components, ElementsAreArray(c.components)) << c.stored;
    }
}

TEST(FolderGuardName, JoinsWithSlashes) {
    // An empty list gives an empty string, and spaces inside a component are kept.
    EXPECT_EQ(LFolderGuardJoin({}), "");
    EXPECT_EQ(LFolderGuardJoin({"a", "b c", "d"}), "a/b c/d");
}
