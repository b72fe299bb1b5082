// Screens of the knowledge import, the Obsidian cards, Notion and the Discord
// configuration for pellory-shot.
#include "../ShotRegistry.h"

#include "tools/vault/KnowledgeImport.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUuid>

#include <cstdio>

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
