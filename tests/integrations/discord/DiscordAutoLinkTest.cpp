// The naming of a project's Discord channel.
#include "integrations/discord/DiscordAutoLinkService.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using pellory::discord::DiscordAutoLinkService;

namespace {

struct NamingCase {
    const char* pattern;
    const char* project;
    const char* name;
    const char* display;
};

class ChannelNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(ChannelNaming, NameAndDisplayForm)
{
    const NamingCase& c = GetParam();
    const QString pattern = QString::fromUtf8(c.pattern);
    const QString project = QString::fromUtf8(c.project);
    EXPECT_EQ(DiscordAutoLinkService::channelName(pattern, project), QString::fromUtf8(c.name));
    EXPECT_EQ(DiscordAutoLinkService::channelDisplayName(pattern, project), QString::fromUtf8(c.display));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChannelNaming,
    ::testing::Values(NamingCase{"{project-name}", "My Project", "my-project", "#my-project"},
                      NamingCase{"team-{project-name}", "My Project", "team-my-project", "#team-my-project"},
                      NamingCase{"{project-name}", "  Alpha  Beta ", "--alpha--beta-", "#--alpha--beta-"},
                      NamingCase{"{project-name}", "Q3 Report (Rev 2.1)", "q3-report-rev-21", "#q3-report-rev-21"},
                      NamingCase{"{project-name}", "Café_Déjà Vu!", "cafédéjà-vu", "#cafédéjà-vu"},
                      // A decomposed é is one character: its accent stays with it.
                      NamingCase{"{project-name}", "Cafe\u0301 X", "cafe\u0301-x", "#cafe\u0301-x"},
                      NamingCase{"{project-name}", "a\tb", "ab", "#ab"},
                      NamingCase{"{project-name}", "Go 🚀 Now", "go--now", "#go--now"},
                      NamingCase{"{project-name}-{project-name}", "My Project", "my-project-my-project", "#my-project-my-project"},
                      NamingCase{"Proj_{project-name}", "My Project", "Proj_my-project", "#Proj_my-project"},
                      NamingCase{"{Project-Name}", "My Project", "{Project-Name}", "#{Project-Name}"},
                      NamingCase{"{project-name}", "", "", "#my-project"},
                      NamingCase{"{project-name}", "?!.,", "", "#my-project"},
                      NamingCase{"team-{project-name}", "", "team-", "#team-"},
                      NamingCase{"STRASSE-{project-name}", "Straße ½", "STRASSE-straße-½", "#STRASSE-straße-½"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DiscordAutoLink, LinkingYieldsNothing)
{
    EXPECT_FALSE(runTask(DiscordAutoLinkService::autoLink({"My Project", "custom", "agent", "open"})).has_value());
    EXPECT_FALSE(runTask(DiscordAutoLinkService::autoLink({})).has_value());
}

} // namespace
