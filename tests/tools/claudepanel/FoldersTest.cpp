// Folder names read back as names and paths, and matched to directories.
#include "tools/claudepanel/ClaudeFolders.h"

#include <gtest/gtest.h>

using namespace pellory::claude;

namespace {
const QString macHome = u"/Users/ann"_qs;
const QString linuxHome = u"/home/ann"_qs;
} // namespace

struct MatchCase {
    const char* name;
    QString folder;
    QString path;
    QString home;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClaudeFolderMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ClaudeFolderMatch, MatchesTheDirectoryAndItsSubfolders)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(folderMatchesPath(c.folder, c.path, c.home), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Paths, ClaudeFolderMatch, ::testing::Values(
    MatchCase{"same", u"-Users-ann-app"_qs, u"/Users/ann/app"_qs, macHome, true},
    MatchCase{"tilde", u"-Users-ann-app"_qs, u"~/app"_qs, macHome, true},
    MatchCase{"shorterName", u"-Users-ann-app"_qs, u"/Users/ann/ap"_qs, macHome, false},
    MatchCase{"parent", u"-Users-ann-app"_qs, u"/Users/ann"_qs, macHome, true},
    MatchCase{"root", u"-Users-ann-app"_qs, u"/"_qs, macHome, false},
    MatchCase{"empty", u"-Users-ann-app"_qs, u""_qs, macHome, false},
    MatchCase{"worktree", u"-Users-ann-app--claude-worktrees-fix"_qs, u"/Users/ann/app"_qs, macHome, true},
    MatchCase{"caseSensitive", u"-Users-ann-App"_qs, u"/Users/ann/app"_qs, macHome, false},
    MatchCase{"canonicalEquivalence", u"-Users-ann-caf\u00e9"_qs, u"/Users/ann/cafe\u0301"_qs, macHome, true},
    MatchCase{"linuxTilde", u"-home-ann-code-my-app"_qs, u"~/code/my-app"_qs, linuxHome, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    QString folder;
    QString home;
    QString displayName;
    QString displayPath;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClaudeFolderName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ClaudeFolderName, GivesNameAndPath)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(displayNameForFolder(c.folder, c.home), c.displayName);
    EXPECT_EQ(displayPathForFolder(c.folder, c.home), c.displayPath);
}

INSTANTIATE_TEST_SUITE_P(Folders, ClaudeFolderName, ::testing::Values(
    NameCase{"container", u"-Users-ann-code-my-app"_qs, linuxHome, u"my-app"_qs, u"~/code/my/app"_qs},
    NameCase{"directlyInHome", u"-Users-ann-app"_qs, linuxHome, u"app"_qs, u"~/app"_qs},
    NameCase{"homeItself", u"-Users-ann"_qs, linuxHome, u"Users/ann"_qs, u"~/"_qs},
    NameCase{"usersOnly", u"-Users"_qs, linuxHome, u"Users"_qs, u"-Users"_qs},
    NameCase{"empty", u""_qs, linuxHome, u""_qs, u""_qs},
    NameCase{"firstUsersPart", u"-Users-ann-x-Users-bob-y"_qs, linuxHome, u"Users-bob-y"_qs, u"~/x/Users/bob/y"_qs},
    NameCase{"noUsersPart", u"-srv-build-app"_qs, linuxHome, u"build/app"_qs, u"-srv-build-app"_qs},
    NameCase{"dashRuns", u"-Users-ann--code---app"_qs, linuxHome, u"app"_qs, u"~/code/app"_qs},
    NameCase{"ownLinuxHome", u"-home-ann-code-my-app"_qs, linuxHome, u"my-app"_qs, u"~/code/my/app"_qs},
    NameCase{"ownHomeDirect", u"-home-ann-notes"_qs, linuxHome, u"notes"_qs, u"~/notes"_qs},
    NameCase{"otherLinuxHome", u"-home-bob-code-app"_qs, linuxHome, u"code/app"_qs, u"-home-bob-code-app"_qs},
    NameCase{"similarHomeName", u"-home-annie-code-app"_qs, linuxHome, u"code/app"_qs, u"-home-annie-code-app"_qs}),
    [](const auto& info) { return std::string(info.param.name); });
