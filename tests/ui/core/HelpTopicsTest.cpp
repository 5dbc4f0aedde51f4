#include "LHelpTopics.h"
#include "LOpenHelpTopic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

namespace {

// Every topic a Help button can open has its page where the program looks for it (the build
// tree's share/zel/help, laid out as an installed tree).
TEST(HelpTopics, EveryTopicHasItsPageInTheHelpFolder) {
    std::set<std::string> seen;
    for (const char* topic : kLHelpTopics) {
        EXPECT_TRUE(seen.insert(topic).second) << "listed twice: " << topic;
        const std::string path = LHelpTopicPath(topic);
        struct stat status {};
        EXPECT_TRUE(stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            << topic << " has no page at " << path;
    }
}

}  // namespace
