// The PostHog dashboard components for pellory-shot, over a client that
// holds figures and a registry that holds (or lacks) a PostHog connection.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "integrations/posthog/client/PostHogService.h"
#include "integrations/posthog/dashboard/PostHogCardModel.h"

#include <QDir>
#include <QTimeZone>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>

#include <cstdio>
#include <memory>

using namespace pellory;

namespace {

// A registry over an in-memory secret store, holding one PostHog connection
// when `connected`; it lives until the tool exits.
data::IntegrationsService* registry(shot::ShotContext& ctx, bool connected)
{
    auto* settings = new Settings(QDir(ctx.homeDir).filePath(connected ? QStringLiteral("posthog-on.ini")
                                                                       : QStringLiteral("posthog-off.ini")));
    QJsonArray stored;
    if (connected) {
        data::IntegrationConnection c;
        c.id = QStringLiteral("conn-posthog");
        c.type = data::IntegrationType::postHog;
        c.displayName = c.label = QStringLiteral("PostHog");
        c.isConnected = true;
        c.status = data::IntegrationStatus::connected;
        c.config.insert(QStringLiteral("apiKey"), QStringLiteral("phc_shot"));
        c.config.insert(QStringLiteral("host"), QStringLiteral("http://127.0.0.1:9"));
        stored.append(c.toJson());
    }
    settings->setValue(QStringLiteral("integrations.v2"), stored);
    auto store = std::make_shared<data::InMemoryKeychainStore>();
    auto* keychain = new data::KeychainService(data::KeychainService::Options{
        store, QStringLiteral("app.shot.Pellory"), QStringLiteral("app.shot.Former"), settings, [](const QString&) {}});
    data::IntegrationsService::Options options;
    options.keychain = keychain;
    options.defaults = settings;
    return new data::IntegrationsService(std::move(options));
}

QObject* card(shot::ShotContext& ctx, const char* file, bool connected, int width, int height)
{
    data::IntegrationsService* integrations = registry(ctx, connected);
    posthog::PostHogService::Options options;
    options.integrations = integrations;
    options.clock = [] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), QTimeZone::utc()); };
    auto* service = new posthog::PostHogService(std::move(options));
    service->setDauToday(120);
    service->setDauYesterday(100);
    service->setEventHourlyCount(1234);
    service->setEventsToday(1284);
    service->setEventsYesterday(1100);
    posthog::PHSessionRecording recording;
    recording.id = QStringLiteral("r1");
    service->setRecordings({recording});
    service->setSessionsTodayCount(38);
    service->setSessionAvgDurationSeconds(247);
    service->setSessionErrorCount(3);
    service->setFunnelSteps({{0, QStringLiteral("$pageview"), 12480, 1.0, 0.0},
                             {1, QStringLiteral("sign_up_started"), 2870, 0.23, 0.77},
                             {2, QStringLiteral("sign_up_completed"), 1912, 0.153, 0.334}});
    posthog::PHSurvey nps;
    nps.id = QStringLiteral("s1");
    nps.name = QStringLiteral("Net promoter score");
    nps.type = QStringLiteral("popover");
    nps.startDate = QStringLiteral("2024-04-28T12:00:00Z");
    posthog::PHSurvey churn = nps;
    churn.id = QStringLiteral("s2");
    churn.name = QStringLiteral("Why did you cancel?");
    churn.type = QStringLiteral("api");
    churn.startDate = QStringLiteral("2024-03-02T09:30:00.000Z");
    service->setSurveys({nps, churn});
    const auto experiment = [](qint64 id, const char* name, const char* flag, bool ended) {
        posthog::PHExperiment e;
        e.id = id;
        e.name = QString::fromLatin1(name);
        e.featureFlagKey = QString::fromLatin1(flag);
        e.startDate = QStringLiteral("2024-04-01T00:00:00Z");
        if (ended)
            e.endDate = QStringLiteral("2024-04-20T00:00:00Z");
        return e;
    };
    service->setExperiments({experiment(1, "Pricing page headline", "pricing-headline-test", false),
                             experiment(2, "Onboarding checklist", "onboarding-checklist", false),
                             experiment(3, "Annual plan discount", "annual-discount", true)});
    service->setTopEvents({{QStringLiteral("$pageview"), QStringLiteral("$pageview"), 48210},
                           {QStringLiteral("$autocapture"), QStringLiteral("$autocapture"), 21877},
                           {QStringLiteral("sign_up_started"), QStringLiteral("sign_up_started"), 3120},
                           {QStringLiteral("checkout_viewed"), QStringLiteral("checkout_viewed"), 1460},
                           {QStringLiteral("sign_up_completed"), QStringLiteral("sign_up_completed"), 987},
                           {QStringLiteral("invite_sent"), QStringLiteral("invite_sent"), 212},
                           {QStringLiteral("export_clicked"), QStringLiteral("export_clicked"), 40}});
    QList<posthog::PHDataPoint> days;
    const double dau[] = {96, 102, 99, 104, 88, 71, 93, 101, 107, 112, 109, 94, 78, 100, 120};
    for (int i = 0; i < 15; ++i)
        days.append({QDate(2024, 4, 17).addDays(i).toString(Qt::ISODate), dau[i]});
    service->setDauSparkline(days);
    const auto flag = [](qint64 id, const char* key, bool active, std::optional<qint64> rollout) {
        posthog::PHFeatureFlag f;
        f.id = id;
        f.key = QString::fromLatin1(key);
        f.active = active;
        f.rolloutPercentage = rollout;
        f.createdAt = QStringLiteral("2024-03-01T00:00:00Z");
        return f;
    };
    posthog::PHFeatureFlag checkout = flag(4, "checkout-redesign", true, std::nullopt);
    checkout.filters = posthog::PHFlagFilters{};
    checkout.filters->multivariate = posthog::PHMultivariate{
        QList<posthog::PHVariant>{{QStringLiteral("control"), std::nullopt, 34},
                                  {QStringLiteral("compact"), std::nullopt, 33},
                                  {QStringLiteral("wide"), std::nullopt, 33}}};
    posthog::PHFeatureFlag deleted = flag(6, "old-onboarding", true, 100);
    deleted.deleted = true;
    service->setFeatureFlags({flag(1, "new-dashboard", true, 50), flag(2, "ai-suggestions", true, 100),
                              flag(3, "beta-checkout", true, 10), checkout, flag(5, "legacy-export", false, 0),
                              deleted});
    service->setRetentionCohorts({{0, QStringLiteral("Week 0"), 412, {1.0, 0.456, 0.31, 0.29, 0.22}},
                                  {1, QStringLiteral("Week 1"), 388, {1.0, 0.41, 0.27, 0.25}},
                                  {2, QStringLiteral("Week 2"), 430, {1.0, 0.39, 0.3}},
                                  {3, QStringLiteral("Week 3"), 397, {1.0, 0.43}},
                                  {4, QStringLiteral("Week 4"), 45, {1.0}}});
    const auto insight = [](qint64 id, const char* name, bool favourite, const char* refreshed) {
        posthog::PHInsightTitle i;
        i.id = id;
        i.shortId = QStringLiteral("s%1").arg(id);
        if (name)
            i.name = QString::fromLatin1(name);
        i.favorited = favourite;
        if (refreshed)
            i.lastRefresh = QString::fromLatin1(refreshed);
        return i;
    };
    service->setInsightTitles({insight(1, "Weekly signups", false, "2024-05-01T09:30:00.250Z"),
                               insight(2, "Pageviews by browser", false, "2024-04-30T08:00:00Z"),
                               insight(3, "Checkout funnel", true, "2024-05-01T11:00:00Z"),
                               insight(4, nullptr, false, nullptr),
                               insight(5, "Trial to paid", false, "2024-04-24T10:00:00Z"),
                               insight(6, "Retention by plan", true, "2024-04-29T12:00:00Z"),
                               insight(7, "Feature adoption", false, "2024-03-01")});
    posthog::PostHogCardModel::setSources(service, integrations);
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
Rectangle {
    property string file
    property int cardWidth
    property int cardHeight
    color: Theme.hvBackground
    Loader {
        x: 16; y: 16
        width: cardWidth > 0 ? cardWidth : item ? item.implicitWidth : 0
        height: cardHeight > 0 ? cardHeight : item ? item.implicitHeight : 0
        Component.onCompleted: setSource("qrc:/Pellory/Integrations/PostHog/" + file)
    }
}
)qml").toUtf8(), QUrl(QStringLiteral("qrc:/shot/PostHogCard.qml")));
    QObject* object = component->createWithInitialProperties(
        {{QStringLiteral("file"), QString::fromLatin1(file)}, {QStringLiteral("cardWidth"), width},
         {QStringLiteral("cardHeight"), height}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

} // namespace

PELLORY_SHOT("posthog-dau-badge", "The PostHog DAU badge: 120 today against 100 yesterday")
{
    return card(ctx, "PostHogDAUBadge.qml", true, 0, 0);
}

PELLORY_SHOT("posthog-event-badge", "The PostHog event badge: events of the last hour")
{
    return card(ctx, "PostHogEventBadge.qml", true, 0, 0);
}

PELLORY_SHOT("posthog-users-stat", "The PostHog DAU stat card: 120 rising by 20")
{
    return card(ctx, "PostHogUsersStatCard.qml", true, 180, 0);
}

PELLORY_SHOT("posthog-not-connected-overlay", "The PostHog DAU badge without a connection, under the overlay outline")
{
    return card(ctx, "PostHogDAUBadge.qml", false, 0, 0);
}

PELLORY_SHOT("posthog-not-connected-status", "The PostHog DAU stat card without a connection")
{
    return card(ctx, "PostHogUsersStatCard.qml", false, 180, 0);
}

PELLORY_SHOT("posthog-event-count-card", "The PostHog event count card: today's events against yesterday's")
{
    return card(ctx, "PostHogEventCountCard.qml", true, 280, 0);
}

PELLORY_SHOT("posthog-not-connected-empty", "The PostHog event count card without a connection: the empty state")
{
    return card(ctx, "PostHogEventCountCard.qml", false, 280, 0);
}

PELLORY_SHOT("posthog-top-events-card", "The PostHog top events of the week, six of seven with bars")
{
    return card(ctx, "PostHogTopEventsCard.qml", true, 320, 0);
}

PELLORY_SHOT("posthog-session-card", "The PostHog session card: today's sessions, average duration, sessions with errors")
{
    return card(ctx, "PostHogSessionCard.qml", true, 280, 0);
}

PELLORY_SHOT("posthog-funnel-card", "The PostHog sign-up funnel with its overall conversion badge")
{
    return card(ctx, "PostHogFunnelCard.qml", true, 320, 0);
}

PELLORY_SHOT("posthog-survey-card", "The PostHog running surveys with their types and start dates")
{
    return card(ctx, "PostHogSurveyCard.qml", true, 320, 0);
}

PELLORY_SHOT("posthog-experiment-card", "The PostHog A/B tests: running experiments and the completed count")
{
    return card(ctx, "PostHogExperimentCard.qml", true, 320, 0);
}

PELLORY_SHOT("posthog-active-users-card", "The PostHog active users card: today's DAU over the two-week chart")
{
    return card(ctx, "PostHogActiveUsersCard.qml", true, 300, 0);
}

PELLORY_SHOT("posthog-insight-widget", "The PostHog saved insights, favourites first, under the DAU chart")
{
    return card(ctx, "PostHogInsightWidget.qml", true, 380, 0);
}

PELLORY_SHOT("posthog-feature-flag-widget", "The PostHog feature flags: live flags with rollouts and a multivariate one")
{
    return card(ctx, "PostHogFeatureFlagWidget.qml", true, 380, 0);
}

PELLORY_SHOT("posthog-retention-card", "The PostHog weekly retention grid with ragged rows")
{
    return card(ctx, "PostHogRetentionCard.qml", true, 0, 0);
}

PELLORY_SHOT("posthog-retention-not-connected", "The PostHog retention card without a connection: empty state under the overlay")
{
    return card(ctx, "PostHogRetentionCard.qml", false, 0, 0);
}

PELLORY_SHOT("posthog-stat-cells", "The PostHog detail screen's statistic tiles with short counts")
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.PostHog.Detail
Rectangle {
    property var values: []
    color: Theme.hvBackground
    Row {
        x: 16; y: 16
        spacing: 12
        PHStatCell { width: 150; label: "Events today"; value: values[0]; icon: "waveform.path.ecg"; color: Theme.hvPrimary }
        PHStatCell { width: 150; label: "DAU"; value: values[1]; icon: "person.2"; color: Theme.hvSuccess }
        PHStatCell { width: 150; label: "Active flags"; value: values[2]; icon: "flag"; color: Theme.hvWarning }
    }
}
)qml").toUtf8(), QUrl(QStringLiteral("qrc:/shot/PostHogStatCells.qml")));
    const QVariantList values{posthog::formatCount(1284567), posthog::formatCount(12480), posthog::formatCount(8)};
    QObject* object = component->createWithInitialProperties({{QStringLiteral("values"), values}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

PELLORY_SHOT("posthog-feature-flag-widget-not-connected", "The PostHog feature flag widget without a connection: its title under the overlay")
{
    return card(ctx, "PostHogFeatureFlagWidget.qml", false, 380, 0);
}

PELLORY_SHOT("posthog-insight-widget-not-connected", "The PostHog insight widget without a connection: the count badge over the empty state")
{
    return card(ctx, "PostHogInsightWidget.qml", false, 380, 0);
}
