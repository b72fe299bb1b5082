// Screens of the notes vault for pellory-shot, over a stand-in seeded with a
// small vault of linked notes.
#include "../ShotRegistry.h"

#include "data/integrations/IntegrationConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "state/ShellState.h"
#include "tools/vault/ObsidianHubViewModel.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace pellory;

namespace {

const QString kVaultPath = QStringLiteral("/home/me/Second Brain");

// Lets the event loop run until `done` holds (at most three seconds).
void settle(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QObject* fromText(shot::ShotContext& ctx, const QString& qml, const char* name, const QVariantMap& properties = {})
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    QObject* object = component->createWithInitialProperties(properties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

QJsonObject request(const QString& base, const QString& token, const QByteArray& method, const QString& path,
                    const QJsonObject& body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

struct Note {
    const char* folder;
    const char* title;
    const char* content;
    QStringList tags;
};

// A stand-in holding a small linked vault, with the engine client pointed at it.
bool seededEngine(shot::ShotContext& ctx, bool withDailyNote = true)
{
    const QString base = ctx.startEngine();
    if (base.isEmpty())
        return false;
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    const Note notes[] = {
        {"00_inbox", "Ideas for the offsite", "- Walk the [[Roadmap 2027]]\n- Review [[Hiring plan]]", {"planning", "team"}},
        {"00_inbox", "Reading list", "Papers on [[Vector clocks]] and [[CRDTs]].", {"reading"}},
        {"01_agents", "Curator agent", "Files new notes and links them to [[Knowledge map]].", {"agents", "automation"}},
        {"02_knowledge", "Knowledge map", "# Knowledge map\nStart at [[CRDTs]], [[Vector clocks]] and [[Consensus]].", {"index", "cs"}},
        {"02_knowledge", "CRDTs", "Conflict-free replicated data types. See [[Vector clocks]].", {"cs", "distributed"}},
        {"02_knowledge", "Vector clocks", "Partial ordering of events. Related: [[Consensus]].", {"cs", "distributed"}},
        {"02_knowledge", "Consensus", "Raft and Paxos notes. Back to [[Knowledge map]].", {"cs", "distributed"}},
        {"02_knowledge", "Rust ownership", "Borrowing rules, lifetimes and `Rc<RefCell<T>>`.", {"rust", "cs"}},
        {"03_projects", "Roadmap 2027", "## Q1\n- [[Curator agent]] v2\n- Search ranking", {"planning", "roadmap"}},
        {"03_projects", "Hiring plan", "Two engineers for the engine team. #hiring", {"team", "planning"}},
        {"03_projects", "Launch checklist", "1. Docs\n2. Changelog\n3. [[Roadmap 2027]] update", {"planning"}},
        {"04_archive", "Old retro", "Notes from the spring retro.", {"team"}},
    };
    for (const Note& note : notes) {
        QJsonArray tags;
        for (const QString& tag : note.tags)
            tags.append(tag);
        request(base, ctx.engineToken, "POST", QStringLiteral("/api/vault/notes"),
                {{"folder", note.folder}, {"title", note.title}, {"content", note.content}, {"tags", tags}});
    }
    request(base, ctx.engineToken, "POST", QStringLiteral("/api/vault/setup"), {{"vault_path", kVaultPath}, {"activate_curator", false}});
    if (withDailyNote) {
        request(base, ctx.engineToken, "GET", QStringLiteral("/api/vault/daily"));
        const QString daily = QStringLiteral("Daily/") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".md");
        request(base, ctx.engineToken, "PUT", QStringLiteral("/api/vault/notes/") + daily,
                {{"content", "## Today\n- [x] Review **CRDT** notes\n- [ ] Plan the ==offsite==\n\n> Ship small, ship often.\n\nLinks: [[Roadmap 2027]] #planning"}});
    } else {
        request(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
                {{"path", "/api/vault/daily"}, {"status", 503}, {"body", "Daily notes are turned off"}, {"count", 50}});
    }
    return true;
}

// The hub over the shared service with a connected Obsidian integration and a running engine.
QObject* hub(shot::ShotContext& ctx, const QString& tab, bool connected = true, bool withDailyNote = true)
{
    if (connected && !seededEngine(ctx, withDailyNote))
        std::fprintf(stderr, "pellory-shot: the engine stand-in did not start\n");
    auto* state = new ShellState();
    state->setEngineConnected(connected);
    auto* viewModel = new vault::ObsidianHubViewModel(&vault::ObsidianVaultService::shared(), state);
    viewModel->setAppState(state);
    data::IntegrationConnection obsidian;
    obsidian.id = QStringLiteral("obsidian-1");
    obsidian.type = data::IntegrationType::obsidian;
    obsidian.isConnected = connected;
    obsidian.config = {{QStringLiteral("vaultPath"), kVaultPath}};
    viewModel->setConnections(connected ? QList<data::IntegrationConnection>{obsidian} : QList<data::IntegrationConnection>{});
    viewModel->setSelectedTab(tab);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Vault/ObsidianHubView.qml"),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}});
    if (connected)
        settle([] { return vault::ObsidianVaultService::shared().stats().has_value(); });
    return view;
}

} // namespace

PELLORY_SHOT("vault-hub", "The vault hub on its overview: stats strip, top tags, recent notes and folders")
{
    return hub(ctx, QStringLiteral("overview"));
}

PELLORY_SHOT("vault-not-connected", "The vault section without a connected Obsidian integration")
{
    return hub(ctx, QStringLiteral("overview"), false);
}

PELLORY_SHOT("vault-notes", "The notes tab: folders on the left, the first page of notes")
{
    return hub(ctx, QStringLiteral("notes"));
}

PELLORY_SHOT("vault-search", "The search tab with a query and its hits")
{
    QObject* view = hub(ctx, QStringLiteral("search"));
    if (auto* viewModel = view ? view->property("viewModel").value<vault::ObsidianHubViewModel*>() : nullptr)
        viewModel->setSearchQuery(QStringLiteral("clocks"));
    settle([] { return !vault::ObsidianVaultService::shared().searchResults().isEmpty(); });
    return view;
}

PELLORY_SHOT("vault-daily", "The daily tab showing today's note")
{
    return hub(ctx, QStringLiteral("daily"));
}

PELLORY_SHOT("vault-graph", "The graph tab: the vault's notes laid out by their links")
{
    QObject* view = hub(ctx, QStringLiteral("graph"));
    vault::ObsidianVaultService::shared().startLoadGraph();
    settle([] { return vault::ObsidianVaultService::shared().graph().has_value(); });
    // The layout spreads wider than the window: zoom out to show all of it.
    if (auto* graphView = view ? view->findChild<QObject*>(QStringLiteral("graphView")) : nullptr) {
        if (auto* model = graphView->property("viewModel").value<QObject*>()) {
            for (int i = 0; i < 4; ++i)
                QMetaObject::invokeMethod(model, "zoomOut");
        }
    }
    return view;
}

PELLORY_SHOT("vault-stats-no-daily", "The hub when the engine has no daily note: the today tile shows a dash")
{
    return hub(ctx, QStringLiteral("overview"), true, false);
}

namespace {

const char* kNoteSheet = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault

Rectangle {
    id: page
    property string notePath
    property bool editing: false
    color: Theme.hvBackground
    ObsidianNoteDetailSheet {
        id: sheet
        anchors.centerIn: parent
        notePath: page.notePath
    }
    Connections {
        target: sheet.viewModel
        function onChanged() {
            if (page.editing && sheet.viewModel.hasNote && !sheet.viewModel.isEditing)
                sheet.viewModel.startEditing()
        }
    }
}
)qml";

} // namespace

PELLORY_SHOT("vault-note", "The note sheet reading a note with tags")
{
    seededEngine(ctx);
    return fromText(ctx, QString::fromUtf8(kNoteSheet), "VaultNote", {{"notePath", "02_knowledge/Knowledge map.md"}});
}

PELLORY_SHOT("vault-note-edit", "The note sheet editing a note's Markdown")
{
    seededEngine(ctx);
    return fromText(ctx, QString::fromUtf8(kNoteSheet), "VaultNoteEdit",
                    {{"notePath", "03_projects/Roadmap 2027.md"}, {"editing", true}});
}

PELLORY_SHOT("vault-capture", "The quick-capture sheet with a note typed in")
{
    return fromText(ctx, QStringLiteral(R"qml(
import QtQuick
import Pellory.Design
import Pellory.Vault
Rectangle {
    color: Theme.hvBackground
    ObsidianQuickCaptureSheet {
        anchors.centerIn: parent
        Component.onCompleted: {
            viewModel.title = "Offsite agenda"
            viewModel.content = "- Roadmap review\n- Hiring plan\n- Team dinner"
            viewModel.tagsText = "planning, team"
            viewModel.selectedFolder = "03_projects"
        }
    }
}
)qml"), "VaultCapture");
}
