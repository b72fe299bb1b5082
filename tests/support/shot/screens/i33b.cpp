// The skills page with its detail sheet, and The Nest, for pellory-shot.
#include "../ShotRegistry.h"

#include "agents/hatch/HatchViewModel.h"
#include "agents/skills/SkillsViewModel.h"
#include "engine/client/MarrowbyAPI.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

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
    const QJsonObject skills[] = {
        pdf,
        skill("web-search", "Web Search", "Searches the web and returns the top results with snippets.", "node", true, true),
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
