// The session list: search, orders, badges and the texts of the list and sheet.
#include "tools/claudepanel/ClaudeSessionDetailModel.h"
#include "tools/claudepanel/ClaudeSessionList.h"

#include <gtest/gtest.h>

using namespace pellory::claude;

namespace {

ClaudeSessionSummary session(const QString& id, std::optional<QDateTime> at = std::nullopt, qint64 tokens = 0,
                             qint64 messages = 0)
{
    ClaudeSessionSummary s;
    s.sessionId = id;
    s.timestamp = at;
    s.inputTokens = tokens;
    s.messageCount = messages;
    return s;
}

QStringList ids(const QList<ClaudeSessionSummary>& sessions)
{
    QStringList out;
    for (const auto& s : sessions)
        out.append(s.sessionId);
    return out;
}

QDateTime day(int d)
{
    return QDateTime(QDate(2026, 3, d), QTime(9, 0), Qt::UTC);
}

} // namespace

TEST(ClaudeSessions, SearchLowerCasesTheQueryAndLooksAtSlugBranchAndDescriptions)
{
    ClaudeSessionSummary login = session(u"s-login"_qs);
    login.gitBranch = u"feature/login"_qs;
    ClaudeSessionSummary slugged = session(u"s-slug"_qs);
    slugged.slug = u"Fix-Sidebar"_qs;
    ClaudeSessionSummary described = session(u"s-agent"_qs);
    described.agentDescriptions = {u"Find the Feature flags"_qs};
    described.agentTypes = {u"feature"_qs};
    const QList<ClaudeSessionSummary> all{login, slugged, described, session(u"feature-id"_qs)};

    EXPECT_EQ(ids(filteredSessions(all, u"FEATURE"_qs, SessionSortOrder::dateDesc)),
              (QStringList{u"s-login"_qs, u"s-agent"_qs}))
        << "the id and the agent types are not searched";
    EXPECT_EQ(ids(filteredSessions(all, u"sidebar"_qs, SessionSortOrder::dateDesc)), QStringList{u"s-slug"_qs});
    EXPECT_EQ(ids(filteredSessions(all, u" "_qs, SessionSortOrder::dateDesc)), QStringList{u"s-agent"_qs})
        << "a blank is a query too";
    EXPECT_EQ(filteredSessions(all, {}, SessionSortOrder::dateDesc).size(), 4);
}

struct OrderCase {
    SessionSortOrder order;
    QStringList expected;
};

class ClaudeSessionOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ClaudeSessionOrders, SortsStably)
{
    const QList<ClaudeSessionSummary> all{
        session(u"undated"_qs, std::nullopt, 50, 3),
        session(u"mid"_qs, day(10), 500, 1),
        session(u"new"_qs, day(12), 50, 9),
        session(u"old"_qs, day(2), 900, 3),
        session(u"undated2"_qs, std::nullopt, 500, 0),
    };
    EXPECT_EQ(ids(filteredSessions(all, {}, GetParam().order)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ClaudeSessionOrders,
    ::testing::Values(
        OrderCase{SessionSortOrder::dateDesc, {u"new"_qs, u"mid"_qs, u"old"_qs, u"undated"_qs, u"undated2"_qs}},
        OrderCase{SessionSortOrder::dateAsc, {u"undated"_qs, u"undated2"_qs, u"old"_qs, u"mid"_qs, u"new"_qs}},
        OrderCase{SessionSortOrder::tokensDesc, {u"old"_qs, u"mid"_qs, u"undated2"_qs, u"undated"_qs, u"new"_qs}},
        OrderCase{SessionSortOrder::messagesDesc, {u"new"_qs, u"undated"_qs, u"old"_qs, u"mid"_qs, u"undated2"_qs}}));

TEST(ClaudeSessions, SortOrdersReadOnlyTheirExactLabels)
{
    EXPECT_EQ(sortOrderFromRawValue(u"Most Tokens"), SessionSortOrder::tokensDesc);
    EXPECT_FALSE(sortOrderFromRawValue(u"newest"));
    EXPECT_FALSE(sortOrderFromRawValue(u""));
}

TEST(ClaudeSessions, BadgesMergeOnlyIdenticalTypes)
{
    const QStringList types = badgeTypes({u"Explore"_qs, u"explore"_qs, u"plan"_qs, u"Explore"_qs});
    QStringList labels;
    for (const QString& type : types)
        labels.append(agentAbbreviation(type));
    EXPECT_EQ(labels, (QStringList{u"EXP"_qs, u"EXP"_qs, u"PLN"_qs}));
    EXPECT_EQ(badgeTypes({u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}).size(), 3);
}

struct BadgeCase {
    const char* type;
    const char* label;
    const char* color;
};

class ClaudeAgentBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(ClaudeAgentBadge, LabelsAndColoursIgnoreCase)
{
    EXPECT_EQ(agentAbbreviation(QString::fromUtf8(GetParam().type)), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(agentColor(QString::fromUtf8(GetParam().type)), QString::fromUtf8(GetParam().color));
}

INSTANTIATE_TEST_SUITE_P(Types, ClaudeAgentBadge,
                         ::testing::Values(BadgeCase{"Explore", "EXP", "hvPrimary"}, BadgeCase{"PLAN", "PLN", "hvWarning"},
                                           BadgeCase{"general-purpose", "GEN", "hvSuccess"},
                                           BadgeCase{"File-Creator", "FIL", "hvSecondary"},
                                           BadgeCase{"reviewer", "REV", "gray"}, BadgeCase{"qa", "QA", "gray"}));

TEST(ClaudeSessions, CountsStayPlural)
{
    ClaudeSessionDetailModel model;
    EXPECT_EQ(model.messagesText(), u"0 messages"_qs);
    ClaudeSessionListModel list;
    EXPECT_EQ(list.countText(), u"0 sessions"_qs);
}

TEST(ClaudeSessions, TitlesFallBackToTheStartOfTheId)
{
    EXPECT_EQ(sessionTitle(session(u"0123456789abcdef"_qs)), u"Session 01234567"_qs);
    EXPECT_EQ(sessionTitle(session(u"abcde"_qs)), u"Session abcde"_qs);
    ClaudeSessionSummary slugged = session(u"0123456789"_qs);
    slugged.slug = u"fix-login"_qs;
    EXPECT_EQ(sessionTitle(slugged), u"fix-login"_qs);
}
