#include "VaultManifestBuilder.h"

#include "core/toml/TomlEscape.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace pellory::agents {

namespace {

const QStringList kVaultTools{QStringLiteral("vault_orient"), QStringLiteral("vault_read"), QStringLiteral("vault_search"),
                              QStringLiteral("vault_create"), QStringLiteral("vault_update")};

QString quotedList(QStringList texts)
{
    for (QString& text : texts)
        text = tomlBasicString(text);
    return texts.join(QStringLiteral(", "));
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    return list;
}

QString nameLine(const QString& value) { return QStringLiteral("name = ") + tomlBasicString(value); }

// Only names that stay inside the templates folder are looked up.
QString templateText(const QString& name, const QString& root)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return {};
    QFile file(root + QLatin1Char('/') + name + QStringLiteral("/agent.toml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    return decoder.hasError() ? QString() : text;
}

} // namespace

QString buildVaultManifest(const VaultManifestInput& input, const QString& resourceRoot)
{
    const QString slug = input.nameOverride.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    QString folderName = input.nameOverride.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    if (folderName.isEmpty())
        folderName = input.templateName;

    QString text = templateText(input.templateName, resourceRoot);
    if (!text.isEmpty() && !input.nameOverride.isEmpty()) {
        // Anchored at the very start of the text; the new line goes in as it is.
        static const QRegularExpression nameKey(QStringLiteral("^name\\s*=\\s*\"[^\"]*\""));
        const QRegularExpressionMatch match = nameKey.match(text);
        if (match.hasMatch())
            text.replace(match.capturedStart(), match.capturedLength(), nameLine(slug));
    }
    if (text.isEmpty()) {
        const QString name = input.nameOverride.isEmpty() ? input.templateName : input.templateName + QLatin1Char('-') + slug;
        text = nameLine(name) + QStringLiteral("\nmodule = \"builtin:chat\"");
    }

    QSet<QString> writeFolders = input.writeFolders;
    writeFolders.insert(QStringLiteral("01_agents/") + folderName + QStringLiteral("/**"));
    const QString block = QStringLiteral("\n# Vault access granted via Tollan\nvault_read = [") + quotedList(sorted(input.readFolders))
        + QStringLiteral("]\nvault_write = [") + quotedList(sorted(writeFolders)) + QLatin1Char(']');

    const QString capabilities = QStringLiteral("[capabilities]");
    if (text.contains(capabilities)) {
        static const QRegularExpression toolsKey(QStringLiteral("tools\\s*=\\s*\\[([^\\]]*)\\]"));
        const QRegularExpressionMatch match = toolsKey.match(text);
        if (match.hasMatch()) {
            const QString inner = match.captured(1).trimmed();
            const QString added = (inner.isEmpty() || inner.endsWith(QLatin1Char(',')) ? QString() : QStringLiteral(", "))
                + quotedList(kVaultTools);
            // The closing bracket is the match's last character.
            text.insert(match.capturedEnd() - 1, added);
        }
        const qsizetype table = text.indexOf(capabilities);
        const qsizetype nextHeader = text.indexOf(QStringLiteral("\n["), table + capabilities.size());
        if (nextHeader >= 0)
            text.insert(nextHeader, block);
        else
            text += block;
    } else {
        text += QStringLiteral("\n[capabilities]\ntools = [") + quotedList(kVaultTools) + QStringLiteral("]\n") + block;
    }
    return text;
}

} // namespace pellory::agents
