// The audit log against the stand-in's audit fixture: filters, the chain badge
// and what a failed call leaves.
#include "AgentsTestSupport.h"

#include "agents/audit/AuditLogViewModel.h"
#include "support/RunTask.h"

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

const char* kEntries = R"([
  {"id":"e1","seq":1,"timestamp":"2026-03-01T10:00:00Z","agent_id":"research-scout","action":"tool.web_search","outcome":"success"},
  {"id":"e2","seq":2,"timestamp":"2026-03-01T10:01:00Z","agent_id":"Coder-7","action":"FILE.write","outcome":"error"},
  {"id":"e3","action":"session.start","outcome":"Success"},
  {"id":"e4","seq":4,"agent_id":"night watch","outcome":"denied"}
])";

class AuditLog : public StandIn {
protected:
    void setFixture(bool valid)
    {
        const QJsonArray entries = QJsonDocument::fromJson(kEntries).array();
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/audit"),
                             QJsonObject{{"entries", entries}, {"verify", QJsonObject{{"valid", valid}}}})
                      .status,
                  204);
    }
    QList<QString> shownIds() const
    {
        QList<QString> ids;
        for (const auto& entry : model.filteredEntries())
            ids.append(entry.id);
        return ids;
    }
    AuditLogViewModel model;
};

struct FilterCase {
    const char* name;
    const char* agent;
    const char* action;
    QList<QString> ids;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class AuditFilters : public AuditLog, public ::testing::WithParamInterface<FilterCase> {};

} // namespace

TEST_P(AuditFilters, Narrow)
{
    setFixture(true);
    runTask(model.load());
    model.setFilterAgent(QString::fromUtf8(GetParam().agent));
    model.setFilterAction(QString::fromUtf8(GetParam().action));
    EXPECT_EQ(shownIds(), GetParam().ids);
}
INSTANTIATE_TEST_SUITE_P(
    Audit, AuditFilters,
    ::testing::Values(FilterCase{"BothEmptyShowAllInOrder", "", "", {"e1", "e2", "e3", "e4"}},
                      FilterCase{"AgentIgnoresCase", "SCOUT", "", {"e1"}},
                      FilterCase{"AgentHidesEntriesWithoutOne", "c", "", {"e1", "e2", "e4"}},
                      FilterCase{"ActionIgnoresCase", "", "file", {"e2"}},
                      FilterCase{"ActionHidesEntriesWithoutOne", "", "s", {"e1", "e3"}},
                      FilterCase{"BothMustPass", "coder", "write", {"e2"}},
                      FilterCase{"ASpaceIsAFilter", " ", "", {"e4"}},
                      FilterCase{"NothingMatches", "nobody", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuditLog, RowsShowZeroDashesAndOutcomeTones)
{
    setFixture(true);
    runTask(model.load());
    const QVariantList rows = model.filteredEntryList();
    ASSERT_EQ(rows.size(), 4);
    const QVariantMap third = rows[2].toMap();
    EXPECT_EQ(third["seq"].toString(), "0");
    EXPECT_EQ(third["timestamp"].toString(), QString::fromUtf8("—"));
    EXPECT_EQ(third["agent"].toString(), QString::fromUtf8("—"));
    EXPECT_EQ(third["outcomeTone"].toString(), "secondary"); // "Success" is not "success"
    EXPECT_EQ(rows[0].toMap()["outcomeTone"].toString(), "hvSuccess");
    EXPECT_EQ(rows[1].toMap()["outcomeTone"].toString(), "hvDanger");
    EXPECT_EQ(rows[3].toMap()["action"].toString(), QString::fromUtf8("—"));
}

TEST_F(AuditLog, TheBadgeFollowsTheVerdictAndAFailedVerifyHidesItAndTheEntries)
{
    EXPECT_EQ(model.chainState(), "");
    setFixture(false);
    runTask(model.load());
    EXPECT_EQ(model.chainState(), "invalid");
    EXPECT_EQ(model.entries().size(), 4);

    // The client retries a failing GET; every try fails.
    addFault({{"method", "GET"}, {"path", "/api/audit/verify"}, {"status", 500}, {"count", 20}});
    runTask(model.load());
    EXPECT_EQ(model.chainState(), "");
    EXPECT_TRUE(model.entries().isEmpty());
    EXPECT_FALSE(model.isLoading());
}

TEST_F(AuditLog, FailedEntriesEmptyTheListAndKeepTheBadge)
{
    setFixture(true);
    runTask(model.load());
    ASSERT_EQ(model.chainState(), "valid");
    addFault({{"method", "GET"}, {"path", "/api/audit/recent"}, {"status", 500}, {"count", 20}});
    runTask(model.load());
    EXPECT_TRUE(model.entries().isEmpty());
    EXPECT_EQ(model.chainState(), "valid");
}

TEST_F(AuditLog, TheScreenShowsTheBadgeTheRowsAndTheEmptyState)
{
    setFixture(false);
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/audit/AuditLogView.qml")),
                                {{"viewModel", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(pollUntil([&] { return model.entries().size() == 4 && !model.isLoading(); }, 10s));
    QCoreApplication::processEvents();
    EXPECT_TRUE(isShown(findItem(scene, "chainBadge")));
    EXPECT_EQ(findItem(scene, "chainBadgeText")->property("text").toString(), "Chain INVALID");
    EXPECT_TRUE(isShown(findItem(scene, "auditTable")));

    setFixture(true);
    clickItem(scene, findItem(scene, "refreshButton"));
    ASSERT_TRUE(pollUntil([&] { return model.chainState() == "valid" && !model.isLoading(); }, 10s));
    EXPECT_EQ(findItem(scene, "chainBadgeText")->property("text").toString(), "Chain OK");

    model.setFilterAgent(QStringLiteral("nobody"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(isShown(findItem(scene, "auditEmpty")));
    EXPECT_FALSE(isShown(findItem(scene, "auditTable")));
    scene.expectNoWarnings();
}
