// The weekly insight screen, its cards and badges and its three widgets, for pellory-shot.
#include "../ShotRegistry.h"

#include "core/async/Wait.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "shell/tray/AgentCostService.h"
#include "tools/weekly/WeeklyInsightModel.h"
#include "tools/weekly/WeeklyInsightService.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace pellory;
using namespace pellory::weekly;

namespace {

QObject* fromText(shot::ShotContext& ctx, const QString& qml, const char* name, const QVariantMap& properties = {})
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties(properties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

// This week's agent sessions: one the engine priced, three by their tokens.
void seedSessions()
{
    const QDateTime now = time::now();
    QList<AgentSession> sessions;
    const qint64 tokens[][2] = {{420'000, 96'000}, {180'000, 40'000}, {900'000, 150'000}};
    for (int i = 0; i < 3; ++i) {
        AgentSession session;
        session.id = QStringLiteral("s%1").arg(i);
        session.status = AgentSession::Status::completed;
        session.startedAt = now.addSecs(-3600 * (i + 1));
        session.inputTokens = tokens[i][0];
        session.outputTokens = tokens[i][1];
        sessions.append(session);
    }
    AgentSession priced;
    priced.id = QStringLiteral("s3");
    priced.status = AgentSession::Status::completed;
    priced.startedAt = now.addSecs(-600);
    priced.spentUSD = 1.25;
    sessions.append(priced);
    AgentCostService::shared().setSessions(sessions);
}

// The shared service after `reports` generations.
void generateReports(int reports)
{
    seedSessions();
    auto& service = WeeklyInsightService::shared();
    for (int i = 0; i < reports; ++i) {
        const auto before = service.insightHistory().size();
        service.startGenerate();
        waitUntil([&] { return !service.isGenerating() && service.insightHistory().size() > before; });
    }
}

const QString cardsQml = QStringLiteral(R"(import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly
Rectangle {
    width: 1280
    height: 800
    color: Theme.hvBackground
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            WeeklyScoreCard { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
            WeeklyCommitCard { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
            WeeklyPRCard { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            WeeklyFocusCard { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
            WeeklyCommitsStatCard { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 380
                Layout.alignment: Qt.AlignTop
                spacing: 12
                WeeklyScoreBadge {}
                WeeklyStreakBadge {}
            }
        }
        Item { Layout.fillHeight: true }
    }
}
)");

const QString widgetsQml = QStringLiteral(R"(import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly
Rectangle {
    width: 1280
    height: 800
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20
        WeeklyInsightSummaryWidget { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
        WeeklyInsightTrendWidget { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
        WeeklyInsightBreakdownWidget { Layout.fillWidth: true; Layout.preferredWidth: 380; Layout.alignment: Qt.AlignTop }
    }
}
)");

} // namespace

PELLORY_SHOT("weekly-report", "The weekly insight screen showing this week's report, with two reports in the history")
{
    generateReports(2);
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Weekly/WeeklyInsightView.qml"));
}

PELLORY_SHOT("weekly-empty", "The weekly insight screen before any report exists")
{
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Weekly/WeeklyInsightView.qml"));
}

PELLORY_SHOT("weekly-generating", "The weekly insight screen while a report is being generated")
{
    // Sessions that take their time to arrive keep the generation running.
    WeeklySources sources = WeeklySources::shared();
    sources.sessions = []() -> QCoro::Task<QList<AgentSession>> {
        co_await sleepFor(std::chrono::minutes(10), {});
        co_return QList<AgentSession>();
    };
    auto* service = new WeeklyInsightService(Settings::app(), sources);
    auto* model = new WeeklyInsightModel(service);
    model->setService(service);
    service->startGenerate();
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Weekly/WeeklyInsightView.qml"),
                           {{QStringLiteral("model"), QVariant::fromValue(model)}});
}

PELLORY_SHOT("weekly-cards", "The seven weekly dashboard cards and badges over two reports of this week")
{
    generateReports(2);
    return fromText(ctx, cardsQml, "weeklycards");
}

PELLORY_SHOT("weekly-widgets", "The weekly summary, trend and breakdown widgets over this week's report")
{
    generateReports(1);
    return fromText(ctx, widgetsQml, "weeklywidgets");
}

PELLORY_SHOT("weekly-trend-chart", "The weekly trend chart over seven days of pass rates, as it draws once CI runs are measured")
{
    QVariantList entries;
    const double rates[] = {82, 91, 76, 88, 95, 69, 93};
    const QDateTime now = time::now();
    for (int day = 6; day >= 0; --day)
        entries.append(QVariantMap{{QStringLiteral("id"), QString::number(day)},
                                   {QStringLiteral("value"), rates[6 - day]},
                                   {QStringLiteral("x"), double(now.addDays(-day).toMSecsSinceEpoch())}});
    return fromText(ctx, QStringLiteral(R"(import QtQuick
import Pellory.Design
import Pellory.Weekly
Rectangle {
    property alias entries: chart.entries
    width: 1280
    height: 800
    color: Theme.hvBackground
    WeeklyTrendChart { id: chart; x: 20; y: 20; width: 480; height: 160 }
}
)"), "weeklytrend", {{QStringLiteral("entries"), entries}});
}
