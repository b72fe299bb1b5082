// Screens of the Claude Code panel for pellory-shot: the usage home view and
// a project's memory tab, over a generated ~/.claude/projects tree.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QTimer>

#include <memory>

using namespace pellory;
using namespace pellory::claude;
using pellory::shot::ShotContext;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray at(qint64 minutesAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-minutesAgo * 60).toString(Qt::ISODateWithMs).toUtf8();
}

QByteArray session(qint64 minutesAgo, const char* slug, const char* model, qint64 input, qint64 output)
{
    return R"({"type":"user","slug":")" + QByteArray(slug) + R"(","gitBranch":"main","timestamp":")" + at(minutesAgo)
        + R"(","message":{"content":"Go"}})" + "\n" + R"({"type":"assistant","timestamp":")" + at(minutesAgo - 4)
        + R"(","message":{"model":")" + model + R"(","content":[{"type":"tool_use","name":"Bash"}],"usage":{"input_tokens":)"
        + QByteArray::number(input) + R"(,"output_tokens":)" + QByteArray::number(output) + "}}}\n";
}

QString folderOf(const ShotContext& ctx, const QString& relative)
{
    return QString(ctx.homeDir + u'/' + relative).replace(u'/', u'-');
}

// A few projects with sessions over the last weeks, one with memory files.
void writeTree(const ShotContext& ctx)
{
    const QString root = ctx.homeDir + QStringLiteral("/.claude/projects/");
    const QString app = folderOf(ctx, QStringLiteral("code/pellory"));
    write(root + app + "/a1.jsonl", session(30, "fix-sidebar-collapse", "claude-opus-4-6", 182'000, 41'000));
    write(root + app + "/a2.jsonl", session(60 * 26, "memory-tab-save", "claude-sonnet-4-6", 96'000, 18'500));
    write(root + app + "/a3.jsonl", session(60 * 24 * 12, "release-notes", "claude-sonnet-4-6", 48'000, 9'000));
    write(root + app + "/memory/MEMORY.md",
          "# Project memory\n\n- [Style feedback](feedback_style.md) — short answers, no filler\n"
          "- [Role](user_role.md) — Ann runs the release train\n\n## Build\n\nUse `scripts/build` with `-j4`; "
          "never run the full suite on battery.\n");
    write(root + app + "/memory/feedback_style.md", "Keep answers short. Show the diff, not the file.\n");
    write(root + app + "/memory/user_role.md", "Ann is the release manager and reviews every merge.\n");
    write(root + app + "/memory/project_roadmap.md", "Q2: memory files in the panel.\n");
    const QString site = folderOf(ctx, QStringLiteral("code/marketing-site"));
    write(root + site + "/b1.jsonl", session(90, "hero-copy", "claude-haiku-4-5", 22'000, 6'100));
    write(root + site + "/b2.jsonl", session(60 * 50, "pricing-table", "claude-sonnet-4-6", 310'000, 52'000));
    const QString scripts = folderOf(ctx, QStringLiteral("scratch/scripts"));
    write(root + scripts + "/c1.jsonl", session(60 * 5, "csv-cleanup", "claude-sonnet-4-6", 8'400, 2'200));
}

// The service of the screenshot, scanned, alive until the tool exits.
ClaudePanelService* scannedService(ShotContext& ctx)
{
    writeTree(ctx);
    static Settings settings(ctx.homeDir + QStringLiteral("/claude-shot.ini"));
    static ClaudePanelService service(
        ClaudePanelService::Options{ctx.homeDir, ctx.homeDir + QStringLiteral("/claude-panel-cache.json"), &settings, {}});
    service.startScan();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!service.isScanning())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    return &service;
}

QObject* memoryView(ShotContext& ctx, const QString& folder)
{
    ClaudePanelService* service = scannedService(ctx);
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/ClaudePanel/ClaudeMemoryView.qml"),
                           {{QStringLiteral("service"), QVariant::fromValue(service)},
                            {QStringLiteral("folderName"), folder}});
}

} // namespace

PELLORY_SHOT("claude-home", "Claude Code panel: the project list and the usage home view for this week")
{
    ClaudePanelService* service = scannedService(ctx);
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"),
                           {{QStringLiteral("service"), QVariant::fromValue(service)}});
}

PELLORY_SHOT("claude-memory", "Claude Code panel: a project's memory files with MEMORY.md shown")
{
    return memoryView(ctx, folderOf(ctx, QStringLiteral("code/pellory")));
}

PELLORY_SHOT("claude-memory-editing", "Claude Code panel: editing MEMORY.md in the Markdown editor")
{
    QObject* view = memoryView(ctx, folderOf(ctx, QStringLiteral("code/pellory")));
    if (auto* memory = view ? view->property("memory").value<QObject*>() : nullptr)
        QMetaObject::invokeMethod(memory, "startEditing");
    return view;
}

PELLORY_SHOT("claude-memory-empty", "Claude Code panel: the memory tab of a project without memory files")
{
    return memoryView(ctx, folderOf(ctx, QStringLiteral("code/marketing-site")));
}
