// Screens of the compare and merge area for pellory-shot, in test hosts: the
// conflict resolver of one file and the diff line rows.
#include "../ShotRegistry.h"

#include "tools/devenv/ConflictResolverModel.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/views/DiffRowValues.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantList>

#include <cstdio>

using namespace pellory;
using namespace pellory::devenv;
using shot::ShotContext;
using Resolution = ConflictHunk::ConflictResolution;

namespace {

ConflictHunk hunk(const char* id, QStringList ours, QStringList theirs, Resolution r = Resolution::unresolved)
{
    ConflictHunk h;
    h.id = QString::fromLatin1(id);
    h.oursLines = std::move(ours);
    h.theirsLines = std::move(theirs);
    h.resolution = r;
    return h;
}

const char* kDiff = R"(diff --git a/src/server/routes.ts b/src/server/routes.ts
index 3b18e51..a9c1f02 100644
--- a/src/server/routes.ts
+++ b/src/server/routes.ts
@@ -12,7 +12,8 @@ export function mount(app: App) {
   app.get("/health", health);
-  app.get("/users", listUsers);
+  app.get("/users", requireAuth, listUsers);
+  app.get("/users/:id", requireAuth, getUser);
   app.post("/login", login);
   app.post("/logout", logout);
   app.use(notFound);
 }
@@ -40,3 +41,3 @@ function notFound(req: Request, res: Response) {
-  res.status(404).send("missing");
+  res.status(404).json({ error: "not found" });
 }
)";

// Lays the four row kinds out the way a file diff screen would.
const char* kHost = R"(
import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.DiffViews
Rectangle {
    property var header
    property var hunks: []
    property var lines: []
    property var pairs: []
    width: 900; height: 560
    color: Theme.hvBackground
    ColumnLayout {
        anchors.fill: parent; anchors.margins: 12; spacing: 6
        DiffFileHeader { Layout.fillWidth: true; fileDiff: header; isExpanded: true }
        Row {
            spacing: 6
            Repeater { model: hunks; HunkNavChip { required property var modelData; required property int index; hunk: modelData; isActive: index === 0 } }
        }
        Column {
            Layout.fillWidth: true
            Repeater { model: lines; UnifiedDiffLineRow { required property var modelData; width: parent.width; line: modelData } }
        }
        Column {
            Layout.fillWidth: true
            Repeater { model: pairs; SideBySideLineRow { required property var modelData; width: parent.width; leftLine: modelData.left; rightLine: modelData.right } }
        }
        Item { Layout.fillHeight: true }
    }
}
)";

} // namespace

PELLORY_SHOT("conflict-resolver", "One conflicted file settled hunk by hunk: open, kept, and kept longer")
{
    auto* model = new ConflictResolverModel;
    model->setWorkingDir(ctx.homeDir);
    ConflictFile file{QStringLiteral("src/server/routes.ts"),
                      {hunk("1", {"  app.get(\"/users\", requireAuth, listUsers);"}, {"  app.get(\"/users\", listUsers);", "  app.get(\"/teams\", listTeams);"}),
                       hunk("2", {"const port = 3000;"}, {"const port = Number(process.env.PORT ?? 8080);"}, Resolution::mine),
                       hunk("3", {"  res.status(404).json({ error: \"not found\" });"}, {"  res.status(404).send(\"missing\");"})}};
    model->setFile(file);
    model->decideByAI(2);
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/DevEnv/ConflictFileResolver.qml"),
                                    {{"resolver", QVariant::fromValue(model)}, {"width", 900}, {"height", 760}});
    if (view)
        model->setParent(view);
    return view;
}

PELLORY_SHOT("diff-line-rows", "A parsed diff drawn with the file header, hunk chips, unified and side-by-side rows")
{
    const auto files = diff::DiffEngine::parseUnifiedDiff(QString::fromUtf8(kDiff));
    if (files.isEmpty())
        return nullptr;
    const diff::FileDiff& f = files.first();
    QVariantList hunks, lines, pairs;
    for (const diff::DiffHunk& h : f.hunks) {
        hunks << diff::hunkValue(h);
        for (const diff::DiffLine& l : h.lines)
            lines << diff::lineValue(l);
    }
    // Side by side: each removed line faces the added line at the same offset, the rest face nothing.
    const auto& first = f.hunks.first().lines;
    QList<diff::DiffLine> removed, added;
    for (const diff::DiffLine& l : first) {
        if (l.kind == diff::DiffLineKind::Removed)
            removed << l;
        else if (l.kind == diff::DiffLineKind::Added)
            added << l;
        else if (l.kind == diff::DiffLineKind::Context && removed.isEmpty() && added.isEmpty())
            pairs << QVariantMap{{"left", diff::lineValue(l)}, {"right", diff::lineValue(l)}};
    }
    for (qsizetype i = 0; i < std::max(removed.size(), added.size()); ++i)
        pairs << QVariantMap{{"left", i < removed.size() ? QVariant(diff::lineValue(removed[i])) : QVariant()},
                             {"right", i < added.size() ? QVariant(diff::lineValue(added[i])) : QVariant()}};

    QQmlComponent component(ctx.engine);
    // A local URL keeps the load synchronous.
    component.setData(kHost, QUrl::fromLocalFile(ctx.homeDir + QStringLiteral("/DiffLineRowsHost.qml")));
    QObject* view = component.createWithInitialProperties(
        {{"header", diff::fileHeaderValue(f)}, {"hunks", hunks}, {"lines", lines}, {"pairs", pairs}});
    if (!view)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return view;
}
