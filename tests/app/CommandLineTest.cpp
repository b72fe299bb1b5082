#include "app/CommandLine.h"

#include <gtest/gtest.h>

using pellory::CommandLineResult;
using pellory::parseCommandLine;

TEST(CommandLine, VersionAndHelpExitWithoutAWindow)
{
    struct Case {
        QStringList args;
        CommandLineResult::Action action;
        int exitCode;
        QString contains;
    };
    const Case cases[] = {
        {{"pellory", "--version"}, CommandLineResult::Action::PrintAndExit, 0, "Pellory 0."},
        {{"pellory", "-v"}, CommandLineResult::Action::PrintAndExit, 0, "Pellory "},
        {{"pellory", "--help"}, CommandLineResult::Action::PrintAndExit, 0, "--version"},
        {{"pellory", "--bogus"}, CommandLineResult::Action::PrintAndExit, 2, "bogus"},
        {{"pellory"}, CommandLineResult::Action::Run, 0, ""},
    };
    for (const auto& c : cases) {
        const auto result = parseCommandLine(c.args);
        EXPECT_EQ(result.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.output.contains(c.contains)) << result.output.toStdString();
    }
}

TEST(CommandLine, KeepsLinksForTheRunningApp)
{
    const auto result = parseCommandLine({"pellory", "pellory://section/dashboard"});
    EXPECT_EQ(result.action, CommandLineResult::Action::Run);
    EXPECT_EQ(result.urls, QStringList{"pellory://section/dashboard"});
}
