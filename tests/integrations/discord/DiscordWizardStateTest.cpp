// The wizard's shared state: its starting values, the server ID rule over
// Unicode digits and blanks, the untrimmed channel list and which writes
// notify.
#include "integrations/discord/wizard/DiscordWizardState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory::discord;

TEST(DiscordWizardState, StartsWithThreeDefaultChannelsAndNothingElse)
{
    DiscordWizardState state;
    EXPECT_EQ(state.serverMode(), DiscordWizardState::ServerMode::Existing);
    EXPECT_TRUE(state.guildId().isEmpty());
    EXPECT_FALSE(state.hasBotToken());
    EXPECT_FALSE(state.isGuildIdValid());
    EXPECT_FALSE(state.botTestResult().has_value());
    ASSERT_EQ(state.channels().size(), 3);
    QStringList names;
    for (const auto& channel : state.channels()) {
        names.append(channel.name);
        EXPECT_EQ(channel.groupPolicy, "all");
        EXPECT_FALSE(channel.agentId.has_value());
    }
    EXPECT_EQ(names, (QStringList{"general", "deployments", "ai-updates"}));
    EXPECT_TRUE(state.channelsWithIds().isEmpty());
    EXPECT_FALSE(state.autoLinkEnabled());
    EXPECT_EQ(state.autoLinkNamingPattern(), "{project-name}");
    EXPECT_FALSE(state.autoLinkAgentId().has_value());
    EXPECT_EQ(state.autoLinkGroupPolicy(), "all");
    EXPECT_TRUE(state.activationSteps().isEmpty());
    EXPECT_FALSE(state.isActivating());
    EXPECT_FALSE(state.activationError().has_value());

    DiscordWizardState other;
    EXPECT_NE(state.channels().at(0).id, other.channels().at(0).id);
    EXPECT_NE(state.channels().at(0).id, state.channels().at(1).id);
}

struct GuildCase {
    const char* name;
    QString guildId;
    bool valid;
};

class GuildIdRule : public testing::TestWithParam<GuildCase> {};

TEST_P(GuildIdRule, Holds)
{
    DiscordWizardState state;
    state.setGuildId(GetParam().guildId);
    EXPECT_EQ(state.isGuildIdValid(), GetParam().valid) << GetParam().guildId.toStdString();
}

namespace {
QString digits(int count) { return QString(count, u'7'); }
QString repeated(char16_t ch, int count) { return QString(count, QChar(ch)); }
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, GuildIdRule,
    testing::Values(GuildCase{"Sixteen", digits(16), false}, GuildCase{"Seventeen", digits(17), true},
                    GuildCase{"Eighteen", digits(18), true}, GuildCase{"Nineteen", digits(19), true},
                    GuildCase{"Twenty", digits(20), false},
                    GuildCase{"SpacesAndTabsAround", " \t" + digits(18) + "\t  ", true},
                    GuildCase{"LineBreakAtEnd", digits(18) + "\n", false},
                    GuildCase{"OneLetter", digits(9) + "a" + digits(8), false},
                    GuildCase{"OneDash", digits(9) + "-" + digits(8), false},
                    GuildCase{"ArabicIndicDigits", repeated(u'\u0663', 18), true},
                    GuildCase{"FullWidthDigits", repeated(u'\uFF17', 18), true}, GuildCase{"Empty", QString(), false}),
    [](const testing::TestParamInfo<GuildCase>& info) { return std::string(info.param.name); });

TEST(DiscordWizardState, BlankTokenIsNoToken)
{
    DiscordWizardState state;
    state.setBotToken("   ");
    EXPECT_FALSE(state.hasBotToken());
    state.setBotToken("  x ");
    EXPECT_TRUE(state.hasBotToken());
}

TEST(DiscordWizardState, ChannelsWithIdsKeepTheirSpaces)
{
    DiscordWizardState state;
    auto channels = state.channels();
    channels[0].channelId = "   ";
    channels[1].channelId = " 42 ";
    state.setChannels(channels);
    const auto withIds = state.channelsWithIds();
    ASSERT_EQ(withIds.size(), 1);
    EXPECT_EQ(withIds.at(0).channelId, " 42 ");
    EXPECT_EQ(withIds.at(0).name, "deployments");
}

TEST(DiscordWizardState, EqualWritesStaySilentWhileChannelWritesAlwaysNotify)
{
    DiscordWizardState state;
    state.setGuildId("123");
    QSignalSpy guild(&state, &DiscordWizardState::guildIdChanged);
    QSignalSpy channels(&state, &DiscordWizardState::channelsChanged);
    QSignalSpy pattern(&state, &DiscordWizardState::autoLinkNamingPatternChanged);
    state.setGuildId("123");
    state.setAutoLinkNamingPattern("{project-name}");
    EXPECT_EQ(guild.count(), 0);
    EXPECT_EQ(pattern.count(), 0);

    auto list = state.channels();
    state.setChannels(list);
    list.append(DiscordWizardState::WizardChannel{});
    state.setChannels(list);
    EXPECT_EQ(channels.count(), 2);
    EXPECT_EQ(guild.count(), 0);
}

TEST(DiscordWizardState, UnfinishedStepsAreThosePendingOrRunning)
{
    using State = DiscordWizardState::StepState;
    DiscordWizardState state;
    EXPECT_FALSE(state.hasUnfinishedActivationStep());
    state.setActivationSteps({{QUuid::createUuid(), "a", State::Done}, {QUuid::createUuid(), "b", State::Failed}});
    EXPECT_FALSE(state.hasUnfinishedActivationStep());
    state.setActivationSteps({{QUuid::createUuid(), "a", State::Failed}, {QUuid::createUuid(), "b", State::Pending}});
    EXPECT_TRUE(state.hasUnfinishedActivationStep());
}

TEST(DiscordWizardState, ApplyAgentToAllFillsOnlyUnassignedChannelsWithIds)
{
    DiscordWizardState state;
    auto channels = state.channels();
    channels[0].channelId = "1";
    channels[1].channelId = "2";
    channels[2].channelId = "3";
    channels[2].agentId = QString("Keeper");
    DiscordWizardState::WizardChannel noId;
    noId.name = "later";
    channels.append(noId);
    state.setChannels(channels);
    EXPECT_EQ(state.unassignedCount(), 2);

    state.applyAgentToAll("Helper");
    EXPECT_EQ(state.unassignedCount(), 0);
    EXPECT_EQ(state.channels()[0].agentId, std::optional<QString>("Helper"));
    EXPECT_EQ(state.channels()[1].agentId, std::optional<QString>("Helper"));
    EXPECT_EQ(state.channels()[2].agentId, std::optional<QString>("Keeper"));
    EXPECT_FALSE(state.channels()[3].agentId.has_value());

    // Clearing one leaves a single unassigned channel; an empty agent text still counts as an agent.
    const QString first = state.channels()[0].id.toString(QUuid::WithoutBraces);
    state.setChannelAgent(first, "");
    EXPECT_FALSE(state.channels()[0].agentId.has_value());
    EXPECT_EQ(state.unassignedCount(), 1);
    auto edited = state.channels();
    edited[0].agentId = QString();
    state.setChannels(edited);
    EXPECT_EQ(state.unassignedCount(), 0);

    state.setChannelPolicy(first, "ignore");
    state.setChannelPrompt(first, "Be brief");
    EXPECT_EQ(state.channels()[0].groupPolicy, "ignore");
    EXPECT_EQ(state.channels()[0].systemPrompt, "Be brief");
}
