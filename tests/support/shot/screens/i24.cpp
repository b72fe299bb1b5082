// Screens of the knowledge import, the Obsidian cards, Notion and the Discord
// configuration for pellory-shot.
#include "../ShotRegistry.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"
#include "integrations/discord/DiscordModels.h"
#include "integrations/notion/NotionCards.h"
#include "tools/vault/KnowledgeImport.h"
#include "tools/vault/ObsidianCards.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <functional>

using namespace pellory;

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

} // namespace

PELLORY_SHOT("vault-drop-card", "The knowledge drop card with a refused file on its status line")
{
    auto* card = new vault::KnowledgeDropCardModel(&vault::ObsidianVaultService::shared(), std::chrono::minutes(5), nullptr);
    card->showError(QStringLiteral("Only .md files are supported."));
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault
Rectangle {
    property alias viewModel: dropCard.viewModel
    color: Theme.hvBackground
    KnowledgeDropCard {
        id: dropCard
        x: 16; y: 16
        width: parent.width - 32
    }
}
)qml"), "VaultDropCard", {{QStringLiteral("viewModel"), QVariant::fromValue(card)}});
}

PELLORY_SHOT("vault-import-sheet", "The review sheet of a dropped Markdown file with its fields filled in")
{
    vault::KnowledgeImport import = vault::KnowledgeDropCardModel::parseImport(
        QStringLiteral("---\ntitle: \"Write-ahead logs make crashes cheap\"\ntags: [databases, durability]\n---\n"
                       "# Write-ahead logging\n\nEvery change is appended to the log before the data pages are touched, "
                       "so recovery replays the log instead of scanning the whole store.\n\n- Sequential writes\n- Group commit\n"),
        QStringLiteral("wal-notes"));
    auto* sheet = new vault::KnowledgeImportSheetModel(import, &vault::ObsidianVaultService::shared());
    sheet->setIndexDescription(QStringLiteral("Why write-ahead logging keeps recovery fast"));
    sheet->setConfidence(0.85);
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault
Rectangle {
    property alias viewModel: importSheet.viewModel
    color: Theme.alpha("black", 0.35)
    KnowledgeImportSheet { id: importSheet; anchors.centerIn: parent }
}
)qml"), "VaultImportSheet", {{QStringLiteral("viewModel"), QVariant::fromValue(sheet)}});
}

// ---- Discord -------------------------------------------------------------

namespace {

void settle(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QJsonValue engineCall(shot::ShotContext& ctx, const QString& base, const QByteArray& method, const QString& path,
                      const QJsonObject& body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + ctx.engineToken.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonValue answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

// The configuration screen over a stand-in holding a configured bot, two
// agents, three routed channels and bindings, on `tab`.
discord::DiscordChannelDetailModel* discordScreen(shot::ShotContext& ctx, int tab)
{
    const QString base = ctx.startEngine();
    auto* screen = new discord::DiscordChannelDetailModel();
    if (base.isEmpty()) {
        std::fprintf(stderr, "pellory-shot: the engine stand-in did not start\n");
        return screen;
    }
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    engineCall(ctx, base, "POST", QStringLiteral("/api/channels/discord/configure"),
               {{"fields", QJsonObject{{"bot_token", "x"}, {"guild_id", "1"}}}});
    engineCall(ctx, base, "POST", QStringLiteral("/api/test/faults"),
               {{"method", "GET"}, {"path", "/api/agents"}, {"status", 200}, {"keep", true},
                {"body", QJsonArray{QJsonObject{{"id", "a1"}, {"name", "Researcher"}}, QJsonObject{{"id", "a2"}, {"name", "Support"}},
                                    QJsonObject{{"id", "agent-7f3c"}}}}});
    engineCall(ctx, base, "PUT", QStringLiteral("/api/discord/channels/1180000000000000001"),
               {{"agent", "Researcher"}, {"group_policy", "mention_only"}, {"allowed_users", QJsonArray()}, {"allowed_roles", QJsonArray()}});
    engineCall(ctx, base, "PUT", QStringLiteral("/api/discord/channels/1180000000000000002"),
               {{"agent", "Support"}, {"require_mention", true}, {"allowed_users", QJsonArray{"444444444444"}},
                {"allowed_roles", QJsonArray{"900000000001", "900000000002"}}});
    engineCall(ctx, base, "PUT", QStringLiteral("/api/discord/channels/990000000000000003"),
               {{"allowed_users", QJsonArray()}, {"allowed_roles", QJsonArray()}});
    engineCall(ctx, base, "POST", QStringLiteral("/api/bindings"),
               {{"agent", "Support"}, {"match_rule", QJsonObject{{"channel", "discord"}, {"guild_id", "123456789012"},
                                                                 {"roles", QJsonArray{"9001", "9002"}}}}});
    engineCall(ctx, base, "POST", QStringLiteral("/api/bindings"),
               {{"agent", "ops"}, {"match_rule", QJsonObject{{"channel", "slack"}}}});
    engineCall(ctx, base, "POST", QStringLiteral("/api/bindings"),
               {{"agent", "Researcher"}, {"match_rule", QJsonObject{{"channel", "discord"}, {"peer_id", "555555555555"}}}});
    for (const auto& channel : [&] {
             QList<engine::EngineChannelStatus> list;
             bool done = false;
             startDetached("shot channels", [&list, &done]() -> QCoro::Task<> {
                 list = co_await engine::MarrowbyAPI::Channels::list();
                 done = true;
             });
             settle([&done] { return done; });
             return list;
         }()) {
        if (channel.name == QLatin1String("discord"))
            screen->setChannel(channel);
    }
    screen->setSelectedTab(tab);
    return screen;
}

QObject* discordView(shot::ShotContext& ctx, discord::DiscordChannelDetailModel* screen)
{
    QObject* view = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Discord
Rectangle {
    property alias viewModel: detail.viewModel
    color: Theme.alpha("black", 0.35)
    DiscordChannelDetailView { id: detail; anchors.centerIn: parent; width: 720; height: 640 }
}
)qml"), "DiscordDetail", {{QStringLiteral("viewModel"), QVariant::fromValue(screen)}});
    settle([screen] { return screen->availableAgents().size() == 3; });
    settle([] { return false; }, 600);
    return view;
}

} // namespace

PELLORY_SHOT("discord-general", "The Discord configuration screen on General: a set token, the agent picker, a test result")
{
    auto* screen = discordScreen(ctx, 0);
    QObject* view = discordView(ctx, screen);
    if (auto* general = qobject_cast<discord::DiscordGeneralTabModel*>(screen->currentTab())) {
        general->setShowAdvanced(true);
        general->setFieldValue(QStringLiteral("default_agent"), QStringLiteral("Researcher"));
        general->startTest();
        settle([general] { return general->hasSaveStatus(); });
    }
    return view;
}

PELLORY_SHOT("discord-routing", "The Channel Routing tab: three channels sorted as text, with agents and policies")
{
    return discordView(ctx, discordScreen(ctx, 1));
}

PELLORY_SHOT("discord-routing-form", "The Channel Routing tab editing one channel")
{
    auto* screen = discordScreen(ctx, 1);
    QObject* view = discordView(ctx, screen);
    if (auto* routing = qobject_cast<discord::DiscordChannelRoutingTabModel*>(screen->currentTab())) {
        settle([routing] { return !routing->isLoading() && !routing->rows().isEmpty(); });
        routing->edit(QStringLiteral("1180000000000000002"));
        settle([] { return false; }, 400);
    }
    return view;
}

PELLORY_SHOT("discord-bindings", "The Bindings tab: the Discord bindings with their rule summaries")
{
    return discordView(ctx, discordScreen(ctx, 2));
}

PELLORY_SHOT("discord-binding-form", "The Bindings tab with the add form open")
{
    auto* screen = discordScreen(ctx, 2);
    QObject* view = discordView(ctx, screen);
    if (auto* bindings = qobject_cast<discord::DiscordBindingsTabModel*>(screen->currentTab())) {
        settle([bindings] { return !bindings->isLoading() && !bindings->rows().isEmpty(); });
        bindings->setShowAddForm(true);
        if (bindings->form()) {
            bindings->form()->setProperty("agent", QStringLiteral("Support"));
            bindings->form()->setProperty("guildId", QStringLiteral("123456789012"));
        }
        settle([] { return false; }, 400);
    }
    return view;
}

// ---- Obsidian cards ------------------------------------------------------

namespace {

// A stand-in holding a small linked vault with today's note, the engine
// client pointed at it and the shared vault service told about the vault.
void vaultEngine(shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (base.isEmpty()) {
        std::fprintf(stderr, "pellory-shot: the engine stand-in did not start\n");
        return;
    }
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    engineCall(ctx, base, "POST", QStringLiteral("/api/vault/setup"), {{"vault_path", "/home/me/Second Brain"}, {"activate_curator", false}});
    const struct {
        const char* folder;
        const char* title;
        const char* content;
        QStringList tags;
    } notes[] = {
        {"02_knowledge", "Knowledge map", "Start at [[CRDTs]], [[Vector clocks]] and [[Consensus]].", {"index", "cs"}},
        {"02_knowledge", "CRDTs", "Conflict-free replicated data types. See [[Vector clocks]].", {"cs", "distributed"}},
        {"02_knowledge", "Vector clocks", "Partial ordering of events. Related: [[Consensus]].", {"cs", "distributed"}},
        {"02_knowledge", "Consensus", "Raft and Paxos notes. Back to [[Knowledge map]].", {"cs", "distributed"}},
        {"03_projects", "Roadmap 2027", "- [[Curator agent]] v2\n- Search ranking", {"planning", "roadmap"}},
        {"03_projects", "Hiring plan", "Two engineers. See [[Roadmap 2027]].", {"team", "planning"}},
        {"01_agents", "Curator agent", "Files new notes and links them to [[Knowledge map]].", {"agents", "automation"}},
        {"00_inbox", "Reading list", "Papers on [[Vector clocks]] and [[CRDTs]].", {"reading"}},
    };
    for (const auto& note : notes)
        engineCall(ctx, base, "POST", QStringLiteral("/api/vault/notes"),
                   {{"folder", note.folder}, {"title", note.title}, {"content", note.content}, {"tags", QJsonArray::fromStringList(note.tags)}});
    engineCall(ctx, base, "GET", QStringLiteral("/api/vault/daily"));
    const QString daily = QStringLiteral("Daily/") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".md");
    engineCall(ctx, base, "PUT", QStringLiteral("/api/vault/notes/") + daily,
               {{"content", "## Today\n- [x] Review **CRDT** notes\n- [ ] Plan the offsite\n\n> Ship small, ship often.\n\nLinks: [[Roadmap 2027]]"}});
    auto& service = vault::ObsidianVaultService::shared();
    bool done = false;
    startDetached("shot vault status", [&service, &done]() -> QCoro::Task<> {
        co_await service.checkStatus();
        done = true;
    });
    settle([&done] { return done; });
}

QObject* vaultCard(shot::ShotContext& ctx, const char* type, bool connected, int width, int height,
                   const std::function<void(vault::ObsidianCardModel*)>& prepare = {})
{
    if (connected)
        vaultEngine(ctx);
    auto* model = new vault::ObsidianCardModel(&vault::ObsidianVaultService::shared(), nullptr);
    model->setConnected(connected);
    QObject* view = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault
Rectangle {
    id: page
    property QtObject viewModel
    property string cardType
    property int cardWidth
    property int cardHeight
    color: Theme.hvBackground
    Loader {
        x: 24; y: 24
        width: page.cardWidth
        height: page.cardHeight > 0 ? page.cardHeight : (item ? item.implicitHeight : 0)
        Component.onCompleted: setSource("qrc:/Pellory/Vault/" + page.cardType + ".qml", { viewModel: page.viewModel })
    }
}
)qml"), "VaultCard", {{QStringLiteral("viewModel"), QVariant::fromValue(model)}, {QStringLiteral("cardType"), QString::fromLatin1(type)},
                      {QStringLiteral("cardWidth"), width}, {QStringLiteral("cardHeight"), height}});
    if (connected) {
        settle([model] { return (model->hasStats() || model->hasDailyNote() || model->graphState() == QLatin1String("canvas"))
                                && !model->isLoadingStats() && !model->isComputing(); });
        if (prepare)
            prepare(model);
        settle([] { return false; }, 700);
    }
    return view;
}

} // namespace

PELLORY_SHOT("obsidian-note-count-badge", "The vault note count badge")
{
    return vaultCard(ctx, "ObsidianNoteCountBadge", true, 140, 0);
}
PELLORY_SHOT("obsidian-note-count-badge-not-connected", "The note count badge without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianNoteCountBadge", false, 140, 0);
}
PELLORY_SHOT("obsidian-daily-note-widget", "Today's daily note with its first lines")
{
    return vaultCard(ctx, "ObsidianDailyNoteWidget", true, 380, 300);
}
PELLORY_SHOT("obsidian-daily-note-widget-not-connected", "The daily note card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianDailyNoteWidget", false, 380, 300);
}
PELLORY_SHOT("obsidian-recent-notes-widget", "The five most recent vault notes")
{
    return vaultCard(ctx, "ObsidianRecentNotesWidget", true, 380, 320);
}
PELLORY_SHOT("obsidian-recent-notes-widget-not-connected", "The recent notes card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianRecentNotesWidget", false, 380, 300);
}
PELLORY_SHOT("obsidian-search-card", "Vault search with a query and its hits")
{
    return vaultCard(ctx, "ObsidianSearchCard", true, 340, 220, [](vault::ObsidianCardModel* model) {
        model->setQuery(QStringLiteral("clocks"));
        settle([model] { return model->searchState() == QLatin1String("results"); });
    });
}
PELLORY_SHOT("obsidian-search-card-not-connected", "The search card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianSearchCard", false, 340, 160);
}
PELLORY_SHOT("obsidian-top-tags-card", "The vault's top tags as chips and a two-column list")
{
    return vaultCard(ctx, "ObsidianTopTagsCard", true, 340, 0);
}
PELLORY_SHOT("obsidian-top-tags-card-not-connected", "The top tags card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianTopTagsCard", false, 340, 160);
}
PELLORY_SHOT("obsidian-vault-stats-card", "Note, link and tag counts with the first tags")
{
    return vaultCard(ctx, "ObsidianVaultStatsCard", true, 340, 0);
}
PELLORY_SHOT("obsidian-vault-stats-card-not-connected", "The vault stats card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianVaultStatsCard", false, 340, 160);
}
PELLORY_SHOT("obsidian-graph-preview-card", "The vault's link graph laid out in a small picture")
{
    return vaultCard(ctx, "ObsidianGraphPreviewCard", true, 340, 0);
}
PELLORY_SHOT("obsidian-graph-preview-card-not-connected", "The graph preview card without an Obsidian connection")
{
    return vaultCard(ctx, "ObsidianGraphPreviewCard", false, 340, 160);
}

PELLORY_SHOT("obsidian-detail", "The Obsidian connection's detail panel with the vault's counts")
{
    vaultEngine(ctx);
    auto* detail = new vault::ObsidianDetailModel(&vault::ObsidianVaultService::shared(), QStringLiteral("/home/me"));
    detail->setVaultPath(QStringLiteral("/home/me/Second Brain"));
    QObject* view = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault
Rectangle {
    property alias viewModel: panel.viewModel
    color: Theme.alpha("black", 0.35)
    ObsidianDetailView { id: panel; anchors.centerIn: parent; width: 510; height: 340 }
}
)qml"), "ObsidianDetail", {{QStringLiteral("viewModel"), QVariant::fromValue(detail)}});
    settle([detail] { return detail->statsState() == QLatin1String("stats"); });
    return view;
}

// ---- Notion --------------------------------------------------------------

namespace {

// A client holding a small workspace, filled as its decoders would fill it.
notion::NotionService* notionWithData()
{
    auto* service = new notion::NotionService({nullptr, nullptr, QUrl(QStringLiteral("http://127.0.0.1:9"))});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* title;
        const char* icon;
        int minutesAgo;
        const char* parent;
        const char* editor;
    } pages[] = {
        {"Q3 Roadmap Planning", "\U0001F5FA\uFE0F", 25, "Workspace", "Ada Park"},
        {"Meeting Notes \u2014 Sep 3", "\U0001F4DD", 70, "1a2b3c4d...", "Sam Lee"},
        {"API Documentation", "\U0001F4DA", 180, "Workspace", nullptr},
        {"Sprint 14 Retrospective", "\U0001F504", 60 * 26, "9f8e7d6c...", "Ada Park"},
        {"Customer Research", nullptr, 60 * 50, nullptr, nullptr},
        {"Hiring Plan", "\U0001F465", 60 * 24 * 5, "Workspace", "Sam Lee"},
        {"Launch Checklist", "\u2705", 60 * 24 * 9, "Workspace", nullptr},
        {"Design Principles", "\U0001F3A8", 60 * 24 * 12, "Workspace", "Ada Park"},
        {"Onboarding", "\U0001F44B", 60 * 24 * 20, "Workspace", nullptr},
    };
    QList<notion::NotionPage> list;
    int id = 1;
    for (const auto& p : pages) {
        notion::NotionPage page;
        page.id = QString::number(id++);
        page.title = QString::fromUtf8(p.title);
        if (p.icon)
            page.icon = QString::fromUtf8(p.icon);
        if (p.parent)
            page.parentName = QString::fromUtf8(p.parent);
        if (p.editor)
            page.lastEditorName = QString::fromUtf8(p.editor);
        page.lastEditedTime = now.addSecs(-60 * p.minutesAgo);
        list.append(page);
    }
    service->setPages(list, 128);
    const auto database = [](const char* id, const char* title, const char* icon, const QStringList& types) {
        notion::NotionDatabase d;
        d.id = QString::fromLatin1(id);
        d.title = QString::fromUtf8(title);
        if (icon)
            d.icon = QString::fromUtf8(icon);
        for (const QString& type : types)
            d.properties.append({QUuid::createUuid().toString(), type, type, std::nullopt, std::nullopt});
        d.propertyCount = d.properties.size();
        return d;
    };
    service->setDatabases({
        database("d1", "Tasks", "\u2705", {"title", "status", "status", "people", "date", "rich_text", "rich_text", "select", "number"}),
        database("d2", "Content Calendar", "\U0001F4C5", {"title", "date", "multi_select"}),
        database("d3", "Reading List", nullptr, {"title", "url", "checkbox"}),
        database("d4", "Bugs", "\U0001F41B", {"title", "select", "relation", "people"}),
        database("d5", "CRM", "\U0001F91D", {"title", "email"}),
    });
    return service;
}

QObject* notionCard(shot::ShotContext& ctx, const char* type, const QString& form, int width, int height)
{
    notion::NotionService* service = form == QLatin1String("data")
        ? notionWithData()
        : new notion::NotionService({nullptr, nullptr, QUrl(QStringLiteral("http://127.0.0.1:9"))});
    auto* model = new notion::NotionCardModel(service, nullptr);
    model->setConnected(form != QLatin1String("not-connected"));
    QObject* view = fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
Rectangle {
    id: page
    property QtObject viewModel
    property string cardType
    property int cardWidth
    property int cardHeight
    color: Theme.hvBackground
    Loader {
        x: 24; y: 24
        width: page.cardWidth
        height: page.cardHeight > 0 ? page.cardHeight : (item ? item.implicitHeight : 0)
        Component.onCompleted: setSource("qrc:/Pellory/Integrations/Notion/" + page.cardType + ".qml", { viewModel: page.viewModel })
    }
}
)qml"), "NotionCard", {{QStringLiteral("viewModel"), QVariant::fromValue(model)}, {QStringLiteral("cardType"), QString::fromLatin1(type)},
                       {QStringLiteral("cardWidth"), width}, {QStringLiteral("cardHeight"), height}});
    settle([] { return false; }, 400);
    return view;
}

} // namespace

PELLORY_SHOT("notion-active-docs-card", "Pages edited this week with a loaded workspace")
{
    return notionCard(ctx, "NotionActiveDocsCard", QStringLiteral("data"), 340, 0);
}
PELLORY_SHOT("notion-active-docs-card-empty", "Pages edited this week while the client holds nothing")
{
    return notionCard(ctx, "NotionActiveDocsCard", QStringLiteral("empty"), 340, 0);
}
PELLORY_SHOT("notion-active-docs-card-not-connected", "Pages edited this week without a Notion connection")
{
    return notionCard(ctx, "NotionActiveDocsCard", QStringLiteral("not-connected"), 340, 0);
}
PELLORY_SHOT("notion-recent-pages-widget", "The recently edited pages with a loaded workspace")
{
    return notionCard(ctx, "NotionRecentPagesWidget", QStringLiteral("data"), 400, 320);
}
PELLORY_SHOT("notion-recent-pages-widget-empty", "The recently edited pages while the client holds nothing")
{
    return notionCard(ctx, "NotionRecentPagesWidget", QStringLiteral("empty"), 400, 320);
}
PELLORY_SHOT("notion-recent-pages-widget-not-connected", "The recently edited pages without a Notion connection")
{
    return notionCard(ctx, "NotionRecentPagesWidget", QStringLiteral("not-connected"), 400, 320);
}
PELLORY_SHOT("notion-page-count-badge", "The Notion pages badge with a loaded workspace")
{
    return notionCard(ctx, "NotionPageCountBadge", QStringLiteral("data"), 150, 0);
}
PELLORY_SHOT("notion-page-count-badge-empty", "The Notion pages badge while the client holds nothing")
{
    return notionCard(ctx, "NotionPageCountBadge", QStringLiteral("empty"), 150, 0);
}
PELLORY_SHOT("notion-page-count-badge-not-connected", "The Notion pages badge without a Notion connection")
{
    return notionCard(ctx, "NotionPageCountBadge", QStringLiteral("not-connected"), 150, 0);
}
PELLORY_SHOT("notion-database-card", "The first Notion databases with a loaded workspace")
{
    return notionCard(ctx, "NotionDatabaseCard", QStringLiteral("data"), 340, 0);
}
PELLORY_SHOT("notion-database-card-empty", "The first Notion databases while the client holds nothing")
{
    return notionCard(ctx, "NotionDatabaseCard", QStringLiteral("empty"), 340, 0);
}
PELLORY_SHOT("notion-database-card-not-connected", "The first Notion databases without a Notion connection")
{
    return notionCard(ctx, "NotionDatabaseCard", QStringLiteral("not-connected"), 340, 0);
}
PELLORY_SHOT("notion-database-status-card", "The first database's property types with a loaded workspace")
{
    return notionCard(ctx, "NotionDatabaseStatusCard", QStringLiteral("data"), 340, 0);
}
PELLORY_SHOT("notion-database-status-card-empty", "The first database's property types while the client holds nothing")
{
    return notionCard(ctx, "NotionDatabaseStatusCard", QStringLiteral("empty"), 340, 0);
}
PELLORY_SHOT("notion-database-status-card-not-connected", "The first database's property types without a Notion connection")
{
    return notionCard(ctx, "NotionDatabaseStatusCard", QStringLiteral("not-connected"), 340, 0);
}

PELLORY_SHOT("notion-detail", "The Notion page of the integrations hub")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Integrations.Notion
Rectangle {
    color: Theme.hvBackground
    NotionDetailView { anchors.fill: parent }
}
)qml"), "NotionDetail");
}
