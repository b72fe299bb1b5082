#include "engine/supervisor/MarrowbyConfig.h"

#include "core/files/AtomicFile.h"
#include "core/paths/StateDirectory.h"
#include "core/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <toml++/toml.h>

#include <sstream>

namespace pellory {

std::optional<QString> readEnvironmentValue(const char* name)
{
    const QString value = qEnvironmentVariable(name).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

namespace {

// Strict UTF-8 read: a missing file, a read error or invalid bytes give nothing.
QString stripMatchingQuotes(const QString& value)
{
    if (value.size() >= 2
        && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

void parseEnvText(const QString& text, QHash<QString, QString>& into)
{
    const auto lines = text.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        const QString value = stripMatchingQuotes(line.mid(eq + 1).trimmed());
        if (!name.isEmpty() && !value.isEmpty())
            into.insert(name, value);
    }
}

QString tomlString(const QString& value)
{
    std::ostringstream out;
    out << toml::toml_formatter{toml::value<std::string>{value.toStdString()},
                                toml::format_flags::allow_unicode_strings};
    return QString::fromStdString(out.str());
}

QString commented(const QString& setting, const QString& comment)
{
    return setting.leftJustified(40, u' ') + comment;
}

void writeConfigFile(const QString& path, const QByteArray& bytes, const files::WriteOptions& options = {})
{
    try {
        files::writeAtomically(path, bytes, options);
    } catch (const files::FileWriteError& error) {
        throw ConfigWriteError(error.what());
    }
}

} // namespace

namespace MarrowbyConfigManager {

QString configDirectory()
{
    return marrowbyStateDirectory();
}

QString configFilePath()
{
    return QDir(configDirectory()).filePath(QStringLiteral("config.toml"));
}

bool configExists()
{
    const auto text = files::readUtf8(configFilePath());
    if (!text)
        return false;
    return text->contains(QLatin1String("[default_model]")) && text->contains(QLatin1String("provider"))
        && text->contains(QLatin1String("model"));
}

QHash<QString, QString> readSecretFiles()
{
    QHash<QString, QString> values;
    const QDir dir(configDirectory());
    for (const auto* name : {".env", "secrets.env"}) {
        if (const auto text = files::readUtf8(dir.filePath(QString::fromLatin1(name))))
            parseEnvText(*text, values);
    }
    return values;
}

EngineConfig detectProvider()
{
    struct Row {
        const char* variable;
        const char* provider;
        const char* model;
    };
    static const Row rows[] = {
        {"GROQ_API_KEY", "groq", "llama-3.3-70b-versatile"},
        {"GEMINI_API_KEY", "gemini", "gemini-2.0-flash"},
        {"DEEPSEEK_API_KEY", "deepseek", "deepseek-chat"},
        {"ANTHROPIC_API_KEY", "anthropic", "claude-sonnet-4-6"},
        {"OPENAI_API_KEY", "openai", "gpt-4o"},
        {"OPENROUTER_API_KEY", "openrouter", "openrouter/auto"},
        {"GOOGLE_API_KEY", "gemini", "gemini-2.0-flash"},
    };
    const auto secrets = readSecretFiles();
    for (const auto& row : rows) {
        // A variable present in the environment wins even when empty.
        const QString value = qEnvironmentVariableIsSet(row.variable) ? qEnvironmentVariable(row.variable)
                                                                      : secrets.value(QString::fromLatin1(row.variable));
        if (value.isEmpty())
            continue;
        EngineConfig config;
        config.provider = QString::fromLatin1(row.provider);
        config.model = QString::fromLatin1(row.model);
        config.apiKeyEnvVar = QString::fromLatin1(row.variable);
        return config;
    }
    EngineConfig config;
    config.provider = QStringLiteral("ollama");
    config.model = QStringLiteral("llama3.2");
    config.baseURL = QStringLiteral("http://localhost:11434/v1");
    return config;
}

QString configText(const EngineConfig& config)
{
    QStringList lines;
    lines << QStringLiteral("# Marrowby config — managed by Pellory")
          << QStringLiteral("api_listen = ") + tomlString(config.listenAddress)
          << QString()
          << QStringLiteral("[default_model]")
          << QStringLiteral("provider = ") + tomlString(config.provider)
          << QStringLiteral("model = ") + tomlString(config.model)
          << QStringLiteral("api_key_env = ") + tomlString(config.apiKeyEnvVar);
    if (config.baseURL)
        lines << QStringLiteral("base_url = ") + tomlString(*config.baseURL);
    lines << QString()
          << QStringLiteral("[task_watcher]")
          << QStringLiteral("enabled = false")
          << QStringLiteral("check_interval_secs = 60")
          << QStringLiteral("budget_pause_enabled = true")
          << QStringLiteral("max_dispatch_per_cycle = 2")
          << QString()
          << QStringLiteral("# Session compaction (LLM-based context management)")
          << QStringLiteral("[compaction]")
          << commented(QStringLiteral("threshold = 80"), QStringLiteral("# Compact when messages exceed this count"))
          << commented(QStringLiteral("keep_recent = 20"),
                       QStringLiteral("# Keep this many recent messages after compaction"))
          << commented(QStringLiteral("max_summary_tokens = 1024"), QStringLiteral("# Max tokens for LLM summary"));
    return lines.join(u'\n');
}

QString secretsTextWithKey(const QString& existing, const QString& name, const QString& key)
{
    const QString entry = name + u'=' + key;
    if (existing.isEmpty())
        return QStringLiteral("# Marrowby secrets — managed by Pellory\n") + entry + u'\n';
    QStringList lines = existing.split(u'\n');
    bool replaced = false;
    for (QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'#'))
            continue;
        const auto eq = trimmed.indexOf(u'=');
        if (eq > 0 && trimmed.left(eq).trimmed() == name) {
            line = entry;
            replaced = true;
        }
    }
    if (replaced)
        return lines.join(u'\n');
    QString text = existing;
    while (text.startsWith(u'\n') || text.startsWith(u'\r'))
        text.remove(0, 1);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text + u'\n' + entry + u'\n';
}

void writeConfig(const EngineConfig& config)
{
    const QDir dir(configDirectory());
    for (const QString& path : {dir.path(), dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("agents"))}) {
        if (!QDir().mkpath(path))
            throw ConfigWriteError(QStringLiteral("Cannot create the folder %1").arg(path).toStdString());
    }
    // Every value goes through the TOML writer, so the result must read back.
    const QString text = configText(config);
    try {
        (void)toml::parse(text.toStdString());
    } catch (const toml::parse_error& error) {
        throw ConfigWriteError(std::string("Invalid configuration: ") + std::string(error.description()));
    }
    writeConfigFile(configFilePath(), text.toUtf8());

    if (config.apiKey.isEmpty())
        return;
    if (config.apiKeyEnvVar.isEmpty() || config.apiKeyEnvVar.contains(u'=')
        || config.apiKeyEnvVar.contains(u'\n') || config.apiKey.contains(u'\n') || config.apiKey.contains(u'\r'))
        throw ConfigWriteError("The provider key or its variable name contains a line break or '='");
    const QString secretsPath = dir.filePath(QStringLiteral("secrets.env"));
    const QString existing = files::readUtf8(secretsPath).value_or(QString());
    writeConfigFile(secretsPath, secretsTextWithKey(existing, config.apiKeyEnvVar, config.apiKey).toUtf8(),
                    files::WriteOptions::secretFile());
}

bool hasProviderKey()
{
    const QDir dir(configDirectory());
    const QString text = files::readUtf8(dir.filePath(QStringLiteral(".env"))).value_or(QString())
        + files::readUtf8(dir.filePath(QStringLiteral("secrets.env"))).value_or(QString());
    for (const auto* name : {"ANTHROPIC_API_KEY", "ANTHROPIC_SUBSCRIPTION_TOKEN", "OPENAI_API_KEY", "GEMINI_API_KEY",
                             "GROQ_API_KEY"}) {
        const QString n = QString::fromLatin1(name);
        if (text.contains(n) && !text.contains(n + QStringLiteral("=\n")) && !text.contains(n + QStringLiteral("=\"\"")))
            return true;
    }
    return false;
}

const QList<ProviderOption>& providers()
{
    static const QList<ProviderOption> rows = {
        {QStringLiteral("anthropic"), QStringLiteral("Anthropic (Claude)"), QStringLiteral("claude-sonnet-4-6"),
         QStringLiteral("ANTHROPIC_API_KEY"), QStringLiteral("sk-ant-...")},
        {QStringLiteral("openai"), QStringLiteral("OpenAI"), QStringLiteral("gpt-4o"), QStringLiteral("OPENAI_API_KEY"),
         QStringLiteral("sk-...")},
        {QStringLiteral("gemini"), QStringLiteral("Google Gemini"), QStringLiteral("gemini-2.0-flash"),
         QStringLiteral("GEMINI_API_KEY"), QStringLiteral("AIza...")},
        {QStringLiteral("groq"), QStringLiteral("Groq"), QStringLiteral("llama-3.3-70b-versatile"),
         QStringLiteral("GROQ_API_KEY"), QStringLiteral("gsk_...")},
        {QStringLiteral("ollama"), QStringLiteral("Ollama (Local)"), QStringLiteral("llama3.2"), QString(), QString()},
    };
    return rows;
}

} // namespace MarrowbyConfigManager

namespace MarrowbyConfigReader {

QString ReadError::description() const
{
    if (kind == Kind::fileNotFound)
        return QStringLiteral("Config file not found at ") + detail
            + QStringLiteral(". Ensure Marrowby has been run at least once.");
    return QStringLiteral("Failed to parse marrowby.toml: ") + detail;
}

EngineConfig parse(const QString& text)
{
    EngineConfig config;
    QString section;
    const auto lines = text.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = stripMatchingQuotes(line.mid(eq + 1).trimmed());
        if (section == QLatin1String("server") && key == QLatin1String("port")) {
            bool ok = false;
            const int port = value.toInt(&ok, 10);
            if (ok)
                config.port = port;
        } else if (section == QLatin1String("server") && key == QLatin1String("host")) {
            config.host = value;
        } else if (section == QLatin1String("api") && key == QLatin1String("token")) {
            const QString token = value.trimmed();
            if (!token.isEmpty())
                config.token = token;
        }
    }
    return config;
}

std::variant<EngineConfig, ReadError> readConfig()
{
    const QString path = readEnvironmentValue("MARROWBY_CONFIG_PATH")
                             .value_or(QDir(marrowbyStateDirectory()).filePath(QStringLiteral("config.toml")));
    if (!QFileInfo::exists(path))
        return EngineConfig{};
    const auto text = files::readUtf8(path);
    if (!text)
        return ReadError{ReadError::Kind::fileNotFound, path};
    return parse(*text);
}

} // namespace MarrowbyConfigReader

} // namespace pellory
