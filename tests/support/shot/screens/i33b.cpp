// The skills page with its detail sheet, and The Nest, for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/hatch/HatchDeploySheetModel.h"
#include "agents/hatch/HatchViewModel.h"
#include "core/async/TaskHandle.h"
#include "agents/skills/SkillsViewModel.h"
#include "engine/client/MarrowbyAPI.h"

#include <QDateTime>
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

void send(const QString& base, const QString& token, const QByteArray& method, const QString& path, const QJsonObject& body)
{
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
}

// Runs the event loop until `done` holds or 8 s pass.
void waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(50);
    QTimer::singleShot(8000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The stand-in, connected, or an empty base.
QString engineFor(shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (!base.isEmpty())
        engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    return base;
}

QJsonObject skill(const char* key, const char* name, const char* description, const char* runtime, bool enabled, bool bundled)
{
    return {{"id", key}, {"key", key}, {"name", name}, {"description", description}, {"runtime", runtime},
            {"enabled", enabled}, {"bundled", bundled}, {"version", "1.2.0"}};
}

void seedSkills(shot::ShotContext& ctx, const QString& base)
{
    QJsonObject pdf = skill("pdf-extract", "PDF Extract", "Pulls text, tables and figures out of PDF files.", "python", true, true);
    pdf.insert("tools", QJsonArray{QJsonObject{{"name", "extract_text"}, {"description", "Text of every page, in reading order"}},
                                   QJsonObject{{"name", "extract_tables"}, {"description", "Tables as CSV"}}});
    pdf.insert("prompt_context", "---\nname: pdf-extract\nversion: 1.2.0\n---\n\n## When to use\n\nUse **extract_text** for prose and "
                                 "`extract_tables` for tabular data.\n\n- Scanned pages need OCR first\n- Keep page numbers\n");
    pdf.insert("required_by_hatches", QJsonArray{QJsonObject{{"hatch_id", "researcher"}, {"hatch_name", "Research Scout"}}});
    QJsonObject webSearch = skill("web-search", "Web Search", "Searches the web and returns the top results with snippets.", "node", true, true);
    webSearch.insert("tools", QJsonArray{QJsonObject{{"name", "web_search"}, {"description", "Top results for a query"}},
                                         QJsonObject{{"name", "web_fetch"}, {"description", "One page as readable text"}}});
    webSearch.insert("prompt_context", "---\nname: web-search\n---\n\nSearch first, then **fetch** the two or three best pages.\n"
                                       "Quote the source address next to every claim.\n");
    const QJsonObject skills[] = {
        pdf,
        webSearch,
        skill("summarize-docs", "Summarize Docs", "Condenses long documents into a short brief.", "prompt_only", true, false),
        skill("image-resize", "Image Resize", "Scales and crops images.", "wasm", false, true),
        skill("git-helper", "Git Helper", "Reads history and diffs of local repositories.", "native", true, true),
    };
    for (const QJsonObject& s : skills)
        send(base, ctx.engineToken, "PUT", "/api/test/skills/" + s.value("key").toString(), s);
}

agents::SkillsViewModel* skillsModel(QObject* page)
{
    return qobject_cast<agents::SkillsViewModel*>(page->property("viewModel").value<QObject*>());
}

QObject* skillsPage(shot::ShotContext& ctx)
{
    const QString base = engineFor(ctx);
    if (base.isEmpty())
        return nullptr;
    seedSkills(ctx, base);
    QObject* page = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/skills/SkillsView.qml"));
    if (page) {
        auto* vm = skillsModel(page);
        waitUntil([vm] { return !vm->isLoading() && !vm->skills().isEmpty(); });
    }
    return page;
}

QObject* skillSheet(shot::ShotContext& ctx, const char* key)
{
    QObject* page = skillsPage(ctx);
    if (!page)
        return nullptr;
    auto* vm = skillsModel(page);
    // Opened once the page has its window: the sheet is a popup.
    QTimer::singleShot(0, vm, [vm, key] { vm->startLoadDetail(QString::fromLatin1(key)); });
    return page;
}

} // namespace

PELLORY_SHOT("skills-enabled", "The engine's enabled skills as cards")
{
    return skillsPage(ctx);
}

PELLORY_SHOT("skills-create", "The skills page's form for a custom skill, after a creation")
{
    QObject* page = skillsPage(ctx);
    if (!page)
        return nullptr;
    page->setProperty("selectedTab", QStringLiteral("create"));
    auto* vm = skillsModel(page);
    vm->setCreateForm(QStringLiteral("meeting-notes"), QStringLiteral("Turns a transcript into notes"),
                      QStringLiteral("Summarise the transcript below into decisions,\nowners and open questions.\n\n{{input}}"));
    return page;
}

PELLORY_SHOT("skill-detail", "A skill's detail sheet with its reference knowledge and tools")
{
    return skillSheet(ctx, "web-search");
}

PELLORY_SHOT("skill-detail-locked", "A skill that an active specialist requires: the switch is locked")
{
    return skillSheet(ctx, "pdf-extract");
}

namespace {

void seedNest(shot::ShotContext& ctx, const QString& base)
{
    const auto package = [](const char* id, const char* name, const char* icon, const char* category, const char* description) {
        return QJsonObject{{"id", id}, {"name", name}, {"icon", QString::fromUtf8(icon)}, {"category", category},
                           {"description", description}, {"requirements_met", true}};
    };
    QJsonObject researcher = package("researcher", "Research Scout", "🔎", "productivity",
                                     "Finds sources on a topic, reads them and writes a cited brief.");
    researcher.insert("tools", QJsonArray{"web_search", "web_fetch", "memory_store"});
    researcher.insert("settings_count", 2);
    researcher.insert("dashboard_metrics", 3);
    researcher.insert("requirements", QJsonArray{QJsonObject{{"key", "search"}, {"label", "Search key"}, {"satisfied", true}}});
    QJsonObject guard = package("repo-guard", "Repo Guard", "🛡️", "security", "Watches repositories for leaked secrets and risky changes.");
    guard.insert("requirements_met", false);
    guard.insert("requirements", QJsonArray{QJsonObject{{"key", "gitleaks"}, {"label", "gitleaks"}, {"satisfied", false}},
                                            QJsonObject{{"key", "gh"}, {"label", "GitHub CLI"}, {"satisfied", true}}});
    guard.insert("tools", QJsonArray{"shell_exec", "file_read"});
    QJsonObject digest = package("inbox-digest", "Inbox Digest", "📬", "communication", "Sums up new mail every morning.");
    digest.insert("active", true);
    digest.insert("dashboard_metrics", 2);
    const QJsonObject packages[] = {researcher, guard, digest,
                                    package("sheet-analyst", "Sheet Analyst", "📊", "data", "Answers questions about spreadsheets."),
                                    package("release-notes", "Release Notes", "📝", "content", "Drafts release notes from merged pull requests."),
                                    package("ci-medic", "CI Medic", "🩺", "development", "Reads failing builds and proposes fixes.")};
    for (const QJsonObject& p : packages)
        send(base, ctx.engineToken, "PUT", "/api/test/hatches/" + p.value("id").toString(), p);
    const QString started = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(Qt::ISODateWithMs);
    send(base, ctx.engineToken, "PUT", "/api/test/hatch-instances/inst-1",
         {{"instance_id", "inst-1"}, {"hatch_id", "inbox-digest"}, {"status", "Active"}, {"agent_name", "digest-bot"}, {"activated_at", started}});
    send(base, ctx.engineToken, "PUT", "/api/test/hatch-instances/inst-2",
         {{"instance_id", "inst-2"}, {"hatch_id", "researcher"}, {"status", "Paused"}, {"agent_name", "scout"}, {"activated_at", started}});
    const QString lastRun = QDateTime::currentDateTimeUtc().addSecs(-25 * 60).toString(Qt::ISODate);
    send(base, ctx.engineToken, "PUT", "/api/test/hatch-stats/inst-1",
         {{"emails_read", QJsonObject{{"value", 148}, {"format", "number"}}},
          {"important_ratio", QJsonObject{{"value", 12.5}, {"format", "percentage"}}},
          {"last_run_at", QJsonObject{{"value", lastRun}, {"format", "text"}}},
          {"digests_sent", QJsonObject{{"value", 9}, {"format", "number"}}}});
}

agents::HatchViewModel* nestModel(QObject* page)
{
    return qobject_cast<agents::HatchViewModel*>(page->property("viewModel").value<QObject*>());
}

QObject* nest(shot::ShotContext& ctx, bool failing)
{
    const QString base = engineFor(ctx);
    if (base.isEmpty())
        return nullptr;
    seedNest(ctx, base);
    if (failing)
        send(base, ctx.engineToken, "POST", "/api/test/faults",
             {{"method", "GET"}, {"path", "/api/hatches"}, {"status", 503}, {"body", "engine is starting"}, {"keep", true}});
    QObject* page = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Agents/hatch/HatchView.qml"));
    if (page) {
        auto* vm = nestModel(page);
        waitUntil([vm] { return !vm->isLoading() && (vm->packageCount() > 0 || vm->hasError()); });
        waitUntil([vm] { return vm->statsCache().contains(QStringLiteral("inst-1")) || vm->hasError(); });
    }
    return page;
}

} // namespace

PELLORY_SHOT("nest", "The Nest: running hatchlings and the marketplace")
{
    return nest(ctx, false);
}

PELLORY_SHOT("nest-error", "The Nest when the engine cannot list its hatches")
{
    return nest(ctx, true);
}

PELLORY_SHOT("nest-toast", "The Nest with an action's toast at the bottom")
{
    QObject* page = nest(ctx, false);
    if (page)
        nestModel(page)->showToast(QStringLiteral("Hatchling deployed"));
    return page;
}

namespace {

// The Nest with the deploy wizard open on `hatchId`, moved on `steps` steps.
QObject* deployWizard(shot::ShotContext& ctx, const char* hatchId, int steps,
                      const std::function<void(agents::HatchDeploySheetModel*)>& prepare = {})
{
    const QString base = engineFor(ctx);
    if (base.isEmpty())
        return nullptr;
    seedNest(ctx, base);
    send(base, ctx.engineToken, "POST", "/api/test/models",
         {{"models", QJsonArray{QJsonObject{{"id", "claude-sonnet"}, {"provider", "anthropic"}, {"available", true}, {"tier", "smart"}},
                                QJsonObject{{"id", "llama3.2"}, {"provider", "ollama"}, {"available", true}}}}});
    const auto option = [](const char* value, const char* label) { return QJsonObject{{"value", value}, {"label", label}, {"available", true}}; };
    QJsonObject collector{{"id", "collector"}, {"name", "Signal Collector"}, {"icon", QString::fromUtf8("🛰️")}, {"category", "data"},
                          {"description", "Tracks a subject across the web and keeps a knowledge graph."}, {"requirements_met", false}};
    collector.insert("settings", QJsonArray{
        QJsonObject{{"key", "target_subject"}, {"label", "Target Subject"}, {"description", "Who or what to follow"}, {"setting_type", "text"}, {"default", "open-source AI"}},
        QJsonObject{{"key", "focus_area"}, {"label", "Focus Area"}, {"description", "Where to look first"}, {"setting_type", "select"}, {"default", "news"},
                    {"options", QJsonArray{option("news", "News"), option("papers", "Research papers"), option("social", "Social media")}}},
        QJsonObject{{"key", "digest_format"}, {"label", "Digest Format"}, {"description", "How results are written up"}, {"setting_type", "select"}, {"default", "brief"},
                    {"options", QJsonArray{option("brief", "Brief"), option("full", "Full report")}}},
        QJsonObject{{"key", "notify_changes"}, {"label", "Notify on Changes"}, {"description", "Send a message when something new appears"}, {"setting_type", "toggle"}, {"default", "true"}},
        QJsonObject{{"key", "max_sources"}, {"label", "Max Sources"}, {"description", "Sources read per run"}, {"setting_type", "text"}, {"default", "25"}},
        QJsonObject{{"key", "telegram_bot_token"}, {"label", "Telegram Bot Token"}, {"description", "For change notices"}, {"setting_type", "text"}, {"default", ""}}});
    collector.insert("agent", QJsonObject{{"name", "collector"}, {"description", ""}, {"provider", "ollama"}, {"model", "llama3.2"}});
    collector.insert("requirements", QJsonArray{
        QJsonObject{{"key", "jq"}, {"label", "jq"}, {"type", "binary"}, {"satisfied", false}, {"description", "Reads JSON from the command line"},
                    {"install", QJsonObject{{"linux_apt", "sudo apt install jq"}, {"linux_dnf", "sudo dnf install jq"}, {"pip", "pip install jq"}, {"estimated_time", "1 min"}}}},
        QJsonObject{{"key", "playwright"}, {"label", "Playwright"}, {"type", "python"}, {"satisfied", false}, {"optional", true}, {"description", "Renders pages that need a browser"}},
        QJsonObject{{"key", "python"}, {"label", "Python 3.11+"}, {"satisfied", true}}});
    send(base, ctx.engineToken, "PUT", "/api/test/hatches/collector", collector);

    // The Nest's model, loaded, then the wizard on its own as the sheet shows it.
    auto* vm = new agents::HatchViewModel;
    startDetached("shot nest load", vm->load());
    waitUntil([vm] { return !vm->isLoading() && vm->packageCount() > 0; });
    const char* host = R"qml(
import QtQuick
import Pellory.Design
import Pellory.Agents
Rectangle {
    id: host
    property alias viewModel: wizard.viewModel
    property alias hatchId: wizard.hatchId
    readonly property alias sheet: wizard.sheet
    color: Theme.hvBackground
    implicitWidth: 700
    implicitHeight: 640
    HatchDeploySheet {
        id: wizard
        anchors.centerIn: parent
        width: 640
        height: 600
    }
}
)qml";
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(host, QUrl(QStringLiteral("qrc:/shot/DeployWizard.qml")));
    QObject* object = component->createWithInitialProperties(
        {{"viewModel", QVariant::fromValue<QObject*>(vm)}, {"hatchId", QString::fromLatin1(hatchId)}});
    if (!object) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    vm->setParent(object);
    auto* sheet = qobject_cast<agents::HatchDeploySheetModel*>(object->property("sheet").value<QObject*>());
    if (!sheet)
        return object;
    waitUntil([sheet] { return !sheet->isLoading(); });
    for (int i = 0; i < steps; ++i)
        sheet->goNext();
    if (prepare)
        prepare(sheet);
    return object;
}

} // namespace

PELLORY_SHOT("hatch-deploy-mission", "The deploy wizard's Mission step for a reactive specialist")
{
    return deployWizard(ctx, "researcher", 0, [](agents::HatchDeploySheetModel* sheet) {
        sheet->setInitialTask(QStringLiteral("Compare the three most cited approaches to solid-state batteries."));
    });
}

PELLORY_SHOT("hatch-deploy-configure", "The deploy wizard's Configure step with settings and a credential")
{
    return deployWizard(ctx, "collector", 1, [](agents::HatchDeploySheetModel* sheet) {
        sheet->setValue(QStringLiteral("telegram_bot_token"), QStringLiteral("123456:secret"));
    });
}

PELLORY_SHOT("hatch-deploy-model", "The deploy wizard's Model & Engine step with a cron schedule")
{
    return deployWizard(ctx, "collector", 2, [](agents::HatchDeploySheetModel* sheet) {
        sheet->setScheduleEnabled(true);
        sheet->setScheduleType(QStringLiteral("cron"));
    });
}

PELLORY_SHOT("hatch-deploy-requirements", "The deploy wizard's Requirements step with an install hint")
{
    return deployWizard(ctx, "collector", 3);
}

PELLORY_SHOT("hatch-deploy-review", "The deploy wizard's review before deployment")
{
    return deployWizard(ctx, "collector", 4, [](agents::HatchDeploySheetModel* sheet) {
        sheet->setValue(QStringLiteral("max_sources"), QStringLiteral("40"));
        sheet->setScheduleEnabled(true);
    });
}
