// Screens of the Claude Code panel for pellory-shot: the usage home view, a
// project's tabs, the session sheet and the rename sheet, over a generated
// ~/.claude/projects tree.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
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

// A longer session with text, tool calls and subagents.
QByteArray richSession(qint64 minutesAgo, const char* slug, const char* branch)
{
    QByteArray out = R"({"type":"user","slug":")" + QByteArray(slug) + R"(","gitBranch":")" + branch
        + R"(","version":"2.1.14","timestamp":")" + at(minutesAgo)
        + R"(","message":{"content":"The sidebar collapses when the window is narrower than 900 points. Find why and fix it without changing the breakpoints of the other panes.\nSteps:\n1. Open the app\n2. Narrow the window\n3. Watch the sidebar\n4. Widen it again\n5. The sidebar stays collapsed\n6. Expected: it comes back\n7. Seen on every build since Monday"}})" "\n";
    const char* tools[] = {"Grep", "Read", "Read", "Edit", "Bash", "Read", "Glob", "Edit", "Bash", "TodoWrite",
                           "WebFetch", "Task", "Write", "Read"};
    qint64 t = minutesAgo - 1;
    for (int i = 0; i < 14; ++i, --t) {
        out += R"({"type":"assistant","timestamp":")" + at(t)
            + R"(","message":{"model":"claude-opus-4-6","content":[{"type":"text","text":")"
            + (i % 3 == 0 ? QByteArray("Looking at the layout code that decides the collapsed state; the breakpoint check runs before the pane widths are known.")
                          : QByteArray("Next step."))
            + R"("},{"type":"tool_use","name":")" + tools[i] + R"(","description":"Inspect the sidebar layout"}],"usage":{"input_tokens":)"
            + QByteArray::number(12000 + i * 900) + R"(,"output_tokens":)" + QByteArray::number(800 + i * 40) + "}}}\n";
        if (i % 5 == 4)
            out += R"({"type":"user","timestamp":")" + at(t) + R"(","message":{"content":"Keep going.\n1. Run the layout tests\n2. Check the narrow window\n3. Check the wide window\n4. Update the notes\n5. Commit\n6. Push\n7. Open the review"}})" "\n";
    }
    return out;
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
    write(root + app + "/a1.jsonl", richSession(30, "fix-sidebar-collapse", "feature/sidebar"));
    write(root + app + "/a1/subagents/agent-1.meta.json", R"({"agentType":"Explore","description":"Find the collapse breakpoint"})");
    write(root + app + "/a1/subagents/agent-2.meta.json", R"({"agentType":"Plan","description":"Plan the fix"})");
    write(root + app + "/a1/subagents/agent-3.meta.json", R"({"agentType":"general-purpose","description":"Run the layout tests"})");
    write(root + app + "/a1/subagents/agent-4.meta.json", R"({"agentType":"Explore","description":"Look for other breakpoints"})");
    write(root + app + "/a4.jsonl", session(60 * 24 * 3, "login-redirect", "claude-sonnet-4-6", 64'000, 12'000));
    write(root + app + "/a4/subagents/agent-1.meta.json", R"({"agentType":"reviewer","description":"Review the redirect"})");
    write(root + app + "/a5.jsonl", session(60 * 24 * 6, "feature-flags", "claude-sonnet-4-6", 31'000, 7'000));
    write(root + app + "/a6.jsonl", session(60 * 24 * 20, "sqlite-migrations", "claude-opus-4-6", 140'000, 26'000));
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

namespace {

QString appFolder(const ShotContext& ctx)
{
    return folderOf(ctx, QStringLiteral("code/pellory"));
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The view inside a shown window, so that its sheets have somewhere to open.
QQuickWindow* inWindow(ShotContext& ctx, QObject* view)
{
    auto* item = qobject_cast<QQuickItem*>(view);
    if (!item)
        return nullptr;
    auto* window = new QQuickWindow;
    window->setColor(Qt::white);
    item->setParentItem(window->contentItem());
    item->setSize(ctx.size);
    window->resize(ctx.size);
    window->show();
    settle(100);
    return window;
}

QObject* panelOn(ShotContext& ctx, const QString& tab)
{
    ClaudePanelService* service = scannedService(ctx);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"),
                                    {{QStringLiteral("service"), QVariant::fromValue(service)},
                                     {QStringLiteral("selectedProjectId"), appFolder(ctx)},
                                     {QStringLiteral("selectedTab"), tab}});
    return view;
}

} // namespace

PELLORY_SHOT("claude-panel-usage", "Claude Code panel: a project's usage tab with figures, agent types, activity and tools")
{
    return panelOn(ctx, QStringLiteral("Usage"));
}

PELLORY_SHOT("claude-panel-sessions", "Claude Code panel: a project's sessions tab, searchable and sortable")
{
    return panelOn(ctx, QStringLiteral("Sessions"));
}

PELLORY_SHOT("claude-panel-empty", "Claude Code panel: no Claude Code projects found")
{
    static Settings settings(ctx.homeDir + QStringLiteral("/claude-empty.ini"));
    static ClaudePanelService service(ClaudePanelService::Options{
        ctx.homeDir + QStringLiteral("/nobody"), ctx.homeDir + QStringLiteral("/claude-empty-cache.json"), &settings, {}});
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/ClaudePanel/ClaudePanelView.qml"),
                                    {{QStringLiteral("service"), QVariant::fromValue(&service)}});
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        if (!service.isScanning())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    return view;
}

PELLORY_SHOT("claude-session-detail", "Claude Code panel: a session's conversation and subagents in its sheet")
{
    QObject* view = panelOn(ctx, QStringLiteral("Sessions"));
    QQuickWindow* window = inWindow(ctx, view);
    auto* list = view ? view->findChild<QQuickItem*>(QStringLiteral("sessionRows")) : nullptr;
    QObject* sessions = list ? list->parent() : nullptr;
    while (sessions && !sessions->property("selectedSessionId").isValid())
        sessions = sessions->parent();
    if (sessions)
        sessions->setProperty("selectedSessionId", QStringLiteral("a1"));
    settle(800);
    return window;
}

PELLORY_SHOT("claude-rename", "Claude Code panel: renaming a project")
{
    QObject* view = panelOn(ctx, QStringLiteral("Usage"));
    QQuickWindow* window = inWindow(ctx, view);
    if (view)
        QMetaObject::invokeMethod(view, "startRename", Q_ARG(QVariant, appFolder(ctx)));
    settle(300);
    return window;
}
