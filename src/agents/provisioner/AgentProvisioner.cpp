#include "AgentProvisioner.h"

#include "engine/client/MarrowbyAPI.h"

#include <QFile>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcAgentProvisioner, "pellory.AgentProvisioner")

namespace pellory::agents {

namespace {

QSet<QString>& knownNames()
{
    static QSet<QString> names;
    return names;
}

QString& templateRoot()
{
    static QString root = QStringLiteral(":/Agents");
    return root;
}

// The template's text, or the reason it cannot be read.
struct TemplateText {
    QString text;
    QString error;
};

TemplateText readTemplate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString(), file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {QString(), file.errorString()};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return {QString(), QStringLiteral("The template is not valid UTF-8 text")};
    return {text, QString()};
}

} // namespace

const QSet<QString>& AgentProvisioner::templateNames()
{
    static const QSet<QString> names{
        QStringLiteral("analyst"),          QStringLiteral("architect"),   QStringLiteral("assistant"),
        QStringLiteral("code-reviewer"),    QStringLiteral("coder"),       QStringLiteral("data-scientist"),
        QStringLiteral("devops-lead"),      QStringLiteral("researcher"),  QStringLiteral("security-auditor"),
        QStringLiteral("test-engineer")};
    return names;
}

const QSet<QString>& AgentProvisioner::knownAgentNames()
{
    return knownNames();
}

void AgentProvisioner::setTemplateRoot(const QString& root)
{
    templateRoot() = root;
}

void AgentProvisioner::resetKnownNamesForTesting()
{
    knownNames().clear();
}

QCoro::Task<QStringList> AgentProvisioner::ensureAgents(QStringList names)
{
    QSet<QString> keys;
    for (const QString& name : names)
        keys.insert(name.toLower());
    QStringList failed;
    for (const QString& key : keys) {
        const bool ensured = co_await ensureAgent(key);
        if (!ensured)
            failed.append(key);
    }
    co_return failed;
}

QCoro::Task<bool> AgentProvisioner::ensureAgent(QString name)
{
    const QString key = name.toLower();
    if (knownNames().contains(key))
        co_return true;

    QSet<QString> listed;
    try {
        auto listing = engine::MarrowbyAPI::Agents::list();
        const auto result = co_await std::move(listing);
        for (const auto& agent : result.agents) {
            if (agent.name)
                listed.insert(agent.name->toLower());
        }
    } catch (const std::exception& error) {
        qCCritical(lcAgentProvisioner, "Failed to list agents while checking '%s': %s", qUtf8Printable(name), error.what());
        co_return false;
    }
    knownNames().unite(listed);
    if (listed.contains(key))
        co_return true;

    if (!templateNames().contains(key)) {
        qCCritical(lcAgentProvisioner, "Agent '%s' not found and is not a bundled template — cannot auto-provision",
                   qUtf8Printable(name));
        co_return false;
    }
    const QString path = templateRoot() + QLatin1Char('/') + key + QStringLiteral("/agent.toml");
    if (!QFile::exists(path)) {
        qCCritical(lcAgentProvisioner, "Bundle missing TOML for agent '%s'", qUtf8Printable(name));
        co_return false;
    }
    const TemplateText manifest = readTemplate(path);
    if (!manifest.error.isEmpty()) {
        qCCritical(lcAgentProvisioner, "Failed to provision agent '%s': %s", qUtf8Printable(name), qUtf8Printable(manifest.error));
        co_return false;
    }
    try {
        auto creation = engine::MarrowbyAPI::Agents::create(manifest.text);
        const auto created = co_await std::move(creation);
        knownNames().insert(key);
        qCInfo(lcAgentProvisioner, "On-demand provisioned agent '%s' (id: %s)", qUtf8Printable(created.name),
               qUtf8Printable(created.id));
        co_return true;
    } catch (const std::exception& error) {
        qCCritical(lcAgentProvisioner, "Failed to provision agent '%s': %s", qUtf8Printable(name), error.what());
        co_return false;
    }
}

} // namespace pellory::agents
