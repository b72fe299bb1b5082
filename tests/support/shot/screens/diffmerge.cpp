// The diff and merge section for pellory-shot: the file diff of two real
// files and the conflict list of a real repository stopped in a merge.
#include "../ShotRegistry.h"

#include "core/settings/Settings.h"
#include "tools/diff/screens/DiffMergeViewModel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <functional>

using namespace pellory;
using namespace pellory::diff;
using shot::ShotContext;

namespace {

void writeText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

bool settle(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!done())
        std::fprintf(stderr, "pellory-shot: the screen did not settle\n");
    return done();
}

void runGit(const QString& dir, const QStringList& args)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral("git"), QStringList{QStringLiteral("-c"), QStringLiteral("user.name=Shot"),
                                                     QStringLiteral("-c"), QStringLiteral("user.email=shot@example.invalid")}
                                             + args);
    process.waitForFinished(10000);
}

// A service and view model that live as long as the screen.
struct Section {
    Settings* settings;
    DiffMergeService* service;
    DiffMergeViewModel* model;
};

Section section(ShotContext& ctx)
{
    auto* settings = new Settings(ctx.homeDir + QStringLiteral("/diff.ini"));
    auto* service = new DiffMergeService(DiffMergeService::Dependencies{settings, nullptr, {}, nullptr, nullptr});
    auto* model = new DiffMergeViewModel(service);
    return {settings, service, model};
}

QObject* show(ShotContext& ctx, const Section& s)
{
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/DiffMerge/DiffMergeView.qml"),
                                    {{"viewModel", QVariant::fromValue(s.model)}});
    if (view) {
        s.model->setParent(view);
        s.service->setParent(view);
        QObject::connect(view, &QObject::destroyed, [settings = s.settings] { delete settings; });
    }
    return view;
}

const char* kOld = R"(import { App, Request, Response } from "./app";

export function mount(app: App) {
  app.get("/health", health);
  app.get("/users", listUsers);
  app.post("/login", login);
  app.post("/logout", logout);
  app.use(notFound);
}

function health(req: Request, res: Response) {
  res.send("ok");
}

function notFound(req: Request, res: Response) {
  res.status(404).send("missing");
}
)";

const char* kNew = R"(import { App, Request, Response } from "./app";
import { requireAuth } from "./auth";

export function mount(app: App) {
  app.get("/health", health);
  app.get("/users", requireAuth, listUsers);
  app.get("/users/:id", requireAuth, getUser);
  app.post("/login", login);
  app.post("/logout", logout);
  app.use(notFound);
}

function health(req: Request, res: Response) {
  res.send("ok");
}

function notFound(req: Request, res: Response) {
  res.status(404).json({ error: "not found" });
}
)";

QObject* fileDiffShot(ShotContext& ctx, const QString& mode)
{
    const QString left = ctx.homeDir + QStringLiteral("/before/routes.ts");
    const QString right = ctx.homeDir + QStringLiteral("/after/routes.ts");
    writeText(left, kOld);
    writeText(right, kNew);
    const Section s = section(ctx);
    s.model->setLeftRef(left);
    s.model->setRightRef(right);
    s.model->setViewMode(mode);
    s.model->loadFileDiff();
    settle([&] { return !s.service->fdIsLoading() && !s.service->fdDiffs().isEmpty(); });
    return show(ctx, s);
}

} // namespace

PELLORY_SHOT("diff-merge-file-diff", "The file diff screen: two files side by side, hunk strip and change navigation")
{
    return fileDiffShot(ctx, QStringLiteral("sideBySide"));
}

PELLORY_SHOT("diff-merge-file-diff-unified", "The file diff screen in the unified mode")
{
    return fileDiffShot(ctx, QStringLiteral("unified"));
}

PELLORY_SHOT("diff-merge-empty", "The diff and merge section before any comparison, no repository chosen")
{
    return show(ctx, section(ctx));
}

PELLORY_SHOT("diff-merge-conflicts", "A repository stopped in a merge: conflicted files, one half settled, in the resolver")
{
    const QString repo = ctx.homeDir + QStringLiteral("/shop");
    QDir().mkpath(repo);
    runGit(repo, {QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main")});
    writeText(repo + QStringLiteral("/src/config.ts"), "export const port = 3000;\nexport const host = \"localhost\";\nexport const retries = 3;\n");
    writeText(repo + QStringLiteral("/src/cart.ts"), "export function total(items) {\n  return items.reduce((a, b) => a + b.price, 0);\n}\n");
    runGit(repo, {QStringLiteral("add"), QStringLiteral("-A")});
    runGit(repo, {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("base")});
    runGit(repo, {QStringLiteral("checkout"), QStringLiteral("-qb"), QStringLiteral("feature")});
    writeText(repo + QStringLiteral("/src/config.ts"), "export const port = Number(process.env.PORT ?? 8080);\nexport const host = \"localhost\";\nexport const retries = 5;\n");
    writeText(repo + QStringLiteral("/src/cart.ts"), "export function total(items, tax = 0) {\n  return items.reduce((a, b) => a + b.price, 0) * (1 + tax);\n}\n");
    runGit(repo, {QStringLiteral("commit"), QStringLiteral("-qam"), QStringLiteral("feature")});
    runGit(repo, {QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
    writeText(repo + QStringLiteral("/src/config.ts"), "export const port = 4000;\nexport const host = \"localhost\";\nexport const retries = 10;\n");
    writeText(repo + QStringLiteral("/src/cart.ts"), "export function total(items: Item[]) {\n  return items.reduce((sum, item) => sum + item.price, 0);\n}\n");
    runGit(repo, {QStringLiteral("commit"), QStringLiteral("-qam"), QStringLiteral("main")});
    runGit(repo, {QStringLiteral("merge"), QStringLiteral("-q"), QStringLiteral("feature")});

    const Section s = section(ctx);
    s.service->setWorkingDirectory(repo);
    s.service->setActiveTool(DiffMergeTool::ThreeWayMerge);
    s.model->loadConflicts();
    settle([&] { return !s.service->twIsLoading() && s.service->twFiles().size() == 2; });
    s.model->selectConflict(QStringLiteral("src/config.ts"));
    s.model->resolver()->keep(0, QStringLiteral("theirs"));
    return show(ctx, s);
}
