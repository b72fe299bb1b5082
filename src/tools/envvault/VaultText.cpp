#include "tools/envvault/VaultText.h"

#include "core/text/TextTrim.h"

namespace pellory::envvault {

QString normaliseVariableName(const QString& typed)
{
    QString name = typed.toUpper();
    name.replace(u' ', u'_');
    return name;
}

bool addTypedTag(QStringList& tags, const QString& typed)
{
    const QString tag = trimBlanks(typed).toLower();
    if (tag.isEmpty() || tags.contains(tag))
        return false;
    tags.append(tag);
    return true;
}

QVariantMap environmentPresentation(data::VaultEnvironment environment)
{
    using data::VaultEnvironment;
    struct Words {
        const char* label;
        const char* badge;
        const char* tone;
    };
    const Words words = [environment]() -> Words {
        switch (environment) {
        case VaultEnvironment::development: return {"Development", "DEV", "success"};
        case VaultEnvironment::staging: return {"Staging", "STG", "warning"};
        case VaultEnvironment::production: return {"Production", "PROD", "danger"};
        case VaultEnvironment::custom: break;
        }
        return {"Custom", "CUST", "secondary"};
    }();
    return {{QStringLiteral("raw"), data::rawValue(environment)},
            {QStringLiteral("label"), QString::fromLatin1(words.label)},
            {QStringLiteral("badge"), QString::fromLatin1(words.badge)},
            {QStringLiteral("tone"), QString::fromLatin1(words.tone)}};
}

QVariantMap entryRow(const data::EnvVaultEntry& entry)
{
    QVariantMap row = environmentPresentation(entry.environment);
    row.insert(QStringLiteral("environment"), row.take(QStringLiteral("raw")));
    row.insert(QStringLiteral("id"), entry.id);
    row.insert(QStringLiteral("name"), entry.name);
    row.insert(QStringLiteral("description"), entry.description);
    row.insert(QStringLiteral("isSecret"), entry.isSecret);
    row.insert(QStringLiteral("tags"), entry.tags);
    return row;
}

} // namespace pellory::envvault
