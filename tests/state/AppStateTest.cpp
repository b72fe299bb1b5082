#include "app/AppTestSupport.h"

#include "state/SidebarConfig.h"

#include <QSignalSpy>

using namespace pellory;
using pellory::test::InMemoryCredentials;

namespace {

class AppStateTest : public pellory::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        analyticsService = std::make_unique<AnalyticsService>(&Settings::app(), analytics::AnalyticsClient::shared());
    }

    std::unique_ptr<AppState> makeState()
    {
        auto state = std::make_unique<AppState>(Settings::app(), credentials);
        state->setAnalytics(analyticsService.get());
        return state;
    }

    std::shared_ptr<InMemoryCredentials> credentials = std::make_shared<InMemoryCredentials>();
    std::unique_ptr<AnalyticsService> analyticsService;
};

} // namespace

TEST_F(AppStateTest, FirstLaunchHasTheDefaults)
{
    auto state = makeState();
    EXPECT_EQ(state->selectedSection(), AppSection::dashboard);
    EXPECT_EQ(state->engineBaseURL(), "http://127.0.0.1:4200");
    EXPECT_EQ(state->themeSelection(), ThemeSelection::system);
    EXPECT_EQ(state->githubRefreshInterval(), 3600.0);
    const auto columns = state->kanbanColumns();
    ASSERT_EQ(columns.size(), 6);
    QStringList ids;
    for (const auto& column : columns)
        ids << column.id;
    EXPECT_EQ(ids, (QStringList{"backlog", "todo", "in-progress", "in-review", "blocked", "done"}));
    const CardDisplaySettings cards = state->cardDisplaySettings();
    EXPECT_TRUE(cards.showEffort && cards.showDueDate && cards.showChecklistProgress && cards.showCommentCount
                && cards.showAssigneeType && cards.showReviewStatus && cards.showProjectBadge);
    EXPECT_FALSE(cards.showTags);
    EXPECT_EQ(cards.defaultPriority, data::TaskPriority::medium);
    EXPECT_TRUE(state->vercelPinnedProjectIds().isEmpty());
    EXPECT_FALSE(state->discordAutoLinkEnabled());
    EXPECT_FALSE(state->discordAutoLinkDefaults().has_value());
    EXPECT_EQ(state->githubRateLimitRemaining(), 5000);
    EXPECT_EQ(state->pendingApprovalCount(), 0);
    EXPECT_FALSE(state->isEngineConnected());
    EXPECT_TRUE(state->githubToken().isEmpty());
    // The sidebar arrangement covers the 26 sidebar sections.
    EXPECT_EQ(state->sidebarConfig().items.size(), 26);
}

TEST_F(AppStateTest, CredentialsLoadWithTheOldPersonalTokenMoved)
{
    struct Case {
        const char* name;
        QHash<QString, QString> items;
        QString expectedToken;
        bool copiedPat;
    };
    const Case cases[] = {
        {"only a personal token", {{"github.pat", "pat-1"}}, "pat-1", true},
        {"both: the sign-in token wins", {{"github.pat", "pat-1"}, {"github.oauth.token", "oauth-1"}}, "oauth-1", false},
        {"an empty sign-in token reads the personal one", {{"github.pat", "pat-1"}, {"github.oauth.token", ""}}, "pat-1", true},
        {"an empty personal token is ignored", {{"github.pat", ""}}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        credentials->items = c.items;
        credentials->saves = 0;
        auto state = makeState();
        EXPECT_EQ(state->githubToken(), c.expectedToken);
        EXPECT_EQ(credentials->saves, c.copiedPat ? 1 : 0);
        if (c.copiedPat)
            EXPECT_EQ(credentials->items.value("github.oauth.token"), c.expectedToken);
    }
}

TEST_F(AppStateTest, AFailedCopyOfThePersonalTokenKeepsItForThisRun)
{
    credentials->items = {{"github.pat", "pat-1"}};
    credentials->failSaves = true;
    auto state = makeState();
    EXPECT_EQ(state->githubToken(), "pat-1");
    EXPECT_FALSE(credentials->items.contains("github.oauth.token"));
}

TEST_F(AppStateTest, OtherCredentialsAndTheBitbucketName)
{
    credentials->items = {{"vercel.token", ""}, {"bitbucket.oauth.accessToken", "a"}, {"bitbucket.oauth.refreshToken", "r"}};
    Settings::app().setValue("bitbucket.username", "");
    auto state = makeState();
    EXPECT_EQ(state->vercelToken(), "");
    EXPECT_EQ(state->bitbucketAccessToken(), "a");
    EXPECT_EQ(state->bitbucketRefreshToken(), "r");
    EXPECT_FALSE(state->bitbucketUsername().has_value());
    Settings::app().setValue("bitbucket.username", "ada");
    EXPECT_EQ(makeState()->bitbucketUsername(), QString("ada"));
}

TEST_F(AppStateTest, SelectingSectionsKeepsTheCustomItemOnlyForTheBrowser)
{
    auto state = makeState();
    state->setSelectedSection(AppSection::browser);
    state->setSelectedCustomItemID(QString("item-1"));
    state->setSelectedSection(AppSection::browser);
    EXPECT_EQ(state->selectedCustomItemID(), QString("item-1"));
    state->setSelectedSection(AppSection::github);
    EXPECT_FALSE(state->selectedCustomItemID().has_value());

    // Selecting the shown section again: an event, no notification.
    QSignalSpy changed(state.get(), &ShellState::selectedSectionChanged);
    transport->signals_.clear();
    state->setSelectedSection(AppSection::github);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(transport->signals_.size(), 1);
    EXPECT_EQ(transport->signals_[0].name, "section_viewed");
    EXPECT_EQ(transport->signals_[0].parameters.value("section"), "github");

    state->selectSection("vuvuzeriHub");
    EXPECT_EQ(state->selectedSection(), AppSection::vuvuzeriHub);
    state->selectSection("VuvuzeriHub");
    EXPECT_EQ(state->selectedSection(), AppSection::vuvuzeriHub);
}

TEST_F(AppStateTest, NoEventsWhileAnalyticsIsOff)
{
    auto state = makeState();
    analyticsService->setEnabled(false);
    transport->signals_.clear();
    state->setSelectedSection(AppSection::teamFeed);
    state->setThemeSelection(ThemeSelection::dark);
    EXPECT_TRUE(transport->signals_.isEmpty());
    EXPECT_EQ(state->themeSelection(), ThemeSelection::dark);
}

TEST_F(AppStateTest, PreferencesReadTheirFallbacks)
{
    auto state = makeState();
    auto& settings = Settings::app();
    struct ThemeCase {
        QString stored;
        ThemeSelection expected;
    };
    for (const auto& c : {ThemeCase{"Dark", ThemeSelection::system}, ThemeCase{"dark", ThemeSelection::dark},
                          ThemeCase{"light", ThemeSelection::light}, ThemeCase{"", ThemeSelection::system}}) {
        settings.setValue("themeSelection", c.stored);
        EXPECT_EQ(state->themeSelection(), c.expected) << c.stored.toStdString();
    }
    for (const auto& [stored, expected] : {std::pair{0.0, 3600.0}, std::pair{-5.0, 3600.0}, std::pair{600.0, 600.0}}) {
        state->setGithubRefreshInterval(stored);
        EXPECT_EQ(state->githubRefreshInterval(), expected);
        EXPECT_EQ(settings.value<double>("githubRefreshInterval", 1), stored); // stored unchanged
    }
    state->setEngineBaseURL("");
    EXPECT_EQ(state->engineBaseURL(), "http://127.0.0.1:4200");
    state->setEngineBaseURL("http://127.0.0.1:5000");
    EXPECT_EQ(state->engineBaseURL(), "http://127.0.0.1:5000");
}

TEST_F(AppStateTest, UnreadableStoredRecordsGiveDefaultsAndStayStored)
{
    auto state = makeState();
    auto& settings = Settings::app();
    QJsonObject withoutTags = CardDisplaySettings{}.toJson();
    withoutTags.insert("showTags", true);
    withoutTags.insert("showEffort", false);
    withoutTags.remove("showTags");
    settings.setValue("cardDisplaySettings", withoutTags);
    EXPECT_EQ(state->cardDisplaySettings(), CardDisplaySettings{}); // the whole defaults record
    EXPECT_EQ(settings.find<QJsonObject>("cardDisplaySettings"), withoutTags); // not rewritten

    QJsonObject minimal = CardDisplaySettings{}.toJson();
    minimal.insert("showEffort", false);
    minimal.insert("defaultPriority", "high");
    settings.setValue("cardDisplaySettings", minimal);
    const auto read = state->cardDisplaySettings();
    EXPECT_FALSE(read.showEffort);
    EXPECT_EQ(read.defaultPriority, data::TaskPriority::high);
    EXPECT_FALSE(read.defaultEffort.has_value());
    EXPECT_FALSE(read.defaultAssignedTo.has_value());

    settings.setValue("kanbanColumns", QJsonArray{QJsonObject{{"id", "x"}}});
    EXPECT_EQ(state->kanbanColumns(), KanbanColumnConfig::defaults());
    EXPECT_EQ(settings.find<QJsonArray>("kanbanColumns")->size(), 1);

    settings.setValue("discord.autoLinkDefaults", QJsonObject{{"namingPattern", 3}});
    EXPECT_FALSE(state->discordAutoLinkDefaults().has_value());
    EXPECT_TRUE(settings.contains("discord.autoLinkDefaults"));
}

TEST_F(AppStateTest, RecordsRoundTripAndNotifyOnEveryWrite)
{
    auto state = makeState();
    QSignalSpy cards(state.get(), &AppState::cardDisplaySettingsChanged);
    CardDisplaySettings settings;
    settings.showTags = true;
    settings.defaultEffort = data::TaskEffort::xl;
    settings.defaultAssignedTo = data::TaskAssignee::ai;
    state->setCardDisplaySettings(settings);
    state->setCardDisplaySettings(settings);
    EXPECT_EQ(cards.count(), 2);
    EXPECT_EQ(state->cardDisplaySettings(), settings);

    DiscordAutoLinkConfig link{"proj-{name}", std::nullopt, "open"};
    state->setDiscordAutoLinkDefaults(link);
    EXPECT_EQ(state->discordAutoLinkDefaults(), link);
    state->setDiscordAutoLinkDefaults(std::nullopt);
    EXPECT_FALSE(Settings::app().contains("discord.autoLinkDefaults"));

    QList<KanbanColumnConfig> columns = KanbanColumnConfig::defaults();
    columns[0].isHidden = true;
    columns[0].githubLabel = QStringLiteral("triage");
    state->setKanbanColumns(columns);
    EXPECT_EQ(state->kanbanColumns(), columns);
}

TEST_F(AppStateTest, TogglingVercelPins)
{
    auto state = makeState();
    state->setVercelPinnedProjectIds({"a", "b"});
    state->toggleVercelPin("c");
    state->toggleVercelPin("c");
    EXPECT_EQ(state->vercelPinnedProjectIds(), (QStringList{"a", "b"}));
    state->toggleVercelPin("a");
    state->toggleVercelPin("a");
    EXPECT_EQ(state->vercelPinnedProjectIds(), (QStringList{"b", "a"}));
    state->setVercelPinnedProjectIds({"x", "b", "x"});
    state->toggleVercelPin("x");
    EXPECT_EQ(state->vercelPinnedProjectIds(), (QStringList{"b"}));
}

TEST_F(AppStateTest, SavingTheVercelTokenSkipsAnEmptyOne)
{
    auto state = makeState();
    state->saveVercelToken();
    EXPECT_EQ(credentials->saves, 0);
    state->setVercelToken("tok");
    state->saveVercelToken();
    EXPECT_EQ(credentials->items.value("vercel.token"), "tok");
}

TEST_F(AppStateTest, StoredValuesAreNotifiedOnlyWhenTheyChange)
{
    auto state = makeState();
    QSignalSpy spy(state.get(), &AppState::githubTokenChanged);
    state->setGithubToken("a");
    state->setGithubToken("a");
    EXPECT_EQ(spy.count(), 1);
}
