#include "BundledTemplate.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>

namespace pellory::agents {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

// Spaces and tabs only: a carriage return stays, which is what makes CRLF
// manifests read the way they do.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

const QString kTripleQuote = QStringLiteral("\"\"\"");

} // namespace

std::optional<qint64> manifestInteger(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype start = (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')) ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // toLongLong takes no "+"; the sign is checked above.
    const qint64 value = (text.at(0) == QLatin1Char('+') ? text.mid(1) : text).toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> manifestNumber(const QString& text)
{
    if (text.isEmpty() || isBlank(text.at(0)) || text.at(0).isSpace())
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const QByteArray bytes = text.toUtf8();
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    if (end == bytes.constData() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

const QList<QString>& BundledTemplate::identifiers()
{
    static const QList<QString> ids{
        QStringLiteral("analyst"),        QStringLiteral("architect"),      QStringLiteral("assistant"),
        QStringLiteral("code-reviewer"),  QStringLiteral("coder"),          QStringLiteral("data-scientist"),
        QStringLiteral("devops-lead"),    QStringLiteral("researcher"),     QStringLiteral("security-auditor"),
        QStringLiteral("test-engineer")};
    return ids;
}

QList<BundledTemplate> BundledTemplate::loadAll(const QString& root)
{
    QList<BundledTemplate> templates;
    for (const QString& id : identifiers()) {
        QFile file(root + QLatin1Char('/') + id + QStringLiteral("/agent.toml"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError())
            continue;
        templates.append(parse(id, text));
    }
    return templates;
}

QString BundledTemplate::unquote(const QString& raw)
{
    QString text = raw;
    if (text.size() > 1 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return text;
}

QList<QString> BundledTemplate::parseArray(const QString& raw)
{
    if (!raw.startsWith(QLatin1Char('[')) || !raw.endsWith(QLatin1Char(']')) || raw.size() < 2)
        return {};
    QList<QString> items;
    const QString inner = raw.mid(1, raw.size() - 2);
    for (const QString& piece : inner.split(QLatin1Char(','))) {
        const QString item = unquote(trimBlanks(piece));
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

void BundledTemplate::applyModelKey(const QString& key, const QString& value, ModelConfig& config)
{
    if (key == QLatin1String("provider"))
        config.provider = value;
    else if (key == QLatin1String("model"))
        config.model = value;
    else if (key == QLatin1String("api_key_env"))
        config.apiKeyEnv = value;
    else if (key == QLatin1String("system_prompt"))
        config.systemPrompt = value;
    else if (key == QLatin1String("max_tokens"))
        config.maxTokens = manifestInteger(value).value_or(4096);
    else if (key == QLatin1String("temperature"))
        config.temperature = manifestNumber(value).value_or(0.5);
}

BundledTemplate BundledTemplate::parse(const QString& id, const QString& text)
{
    QHash<QString, QString> texts;
    QHash<QString, QList<QString>> arrays;
    ModelConfig model;
    QList<ModelConfig> fallbacks;
    std::optional<ModelConfig> pending;
    ResourceConfig resources;
    CapabilitiesConfig capabilities;
    QString section;
    bool inMultiline = false;
    QString buffer;
    QString multilineKey;

    const auto storeMultiline = [&] {
        if (section == QLatin1String("model")) {
            if (multilineKey == QLatin1String("system_prompt"))
                model.systemPrompt = buffer;
        } else if (section == QLatin1String("fallback_models")) {
            if (multilineKey == QLatin1String("system_prompt") && pending)
                pending->systemPrompt = buffer;
        } else {
            texts.insert(multilineKey, buffer);
        }
    };
    const auto appendLine = [&](const QString& line) {
        if (!buffer.isEmpty())
            buffer += QLatin1Char('\n');
        buffer += line;
    };

    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = trimBlanks(line);
        if (inMultiline) {
            if (trimmed.endsWith(kTripleQuote)) {
                const QString last = trimmed.left(trimmed.size() - 3);
                if (!last.isEmpty())
                    appendLine(last);
                storeMultiline();
                buffer.clear();
                multilineKey.clear();
                inMultiline = false;
            } else {
                appendLine(line);
            }
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QStringLiteral("[[")) && trimmed.endsWith(QStringLiteral("]]")) && trimmed.size() >= 4) {
            if (pending)
                fallbacks.append(*pending);
            pending = ModelConfig{};
            section = trimmed.mid(2, trimmed.size() - 4);
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) && trimmed.size() >= 2) {
            if (pending)
                fallbacks.append(*pending);
            pending.reset();
            section = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = trimBlanks(trimmed.left(equals));
        const QString raw = trimBlanks(trimmed.mid(equals + 1));
        if (raw.startsWith(kTripleQuote)) {
            inMultiline = true;
            buffer = raw.mid(3);
            multilineKey = key;
            continue;
        }
        const QString value = unquote(raw);
        if (section.isEmpty()) {
            if (raw.startsWith(QLatin1Char('[')))
                arrays.insert(key, parseArray(raw));
            else
                texts.insert(key, value);
        } else if (section == QLatin1String("model")) {
            applyModelKey(key, value, model);
        } else if (section == QLatin1String("fallback_models")) {
            if (pending)
                applyModelKey(key, value, *pending);
        } else if (section == QLatin1String("resources")) {
            if (key == QLatin1String("max_llm_tokens_per_hour"))
                resources.maxLLMTokensPerHour = manifestInteger(value).value_or(100000);
            else if (key == QLatin1String("max_concurrent_tools"))
                resources.maxConcurrentTools = manifestInteger(value).value_or(5);
        } else if (section == QLatin1String("capabilities")) {
            QList<QString>* list = key == QLatin1String("tools")           ? &capabilities.tools
                : key == QLatin1String("network")                          ? &capabilities.network
                : key == QLatin1String("memory_read")                      ? &capabilities.memoryRead
                : key == QLatin1String("memory_write")                     ? &capabilities.memoryWrite
                : key == QLatin1String("agent_message")                    ? &capabilities.agentMessage
                : key == QLatin1String("shell")                            ? &capabilities.shell
                                                                           : nullptr;
            if (list)
                *list = parseArray(raw);
        }
    }
    if (pending)
        fallbacks.append(*pending);

    BundledTemplate result;
    result.id = id;
    result.name = texts.value(QStringLiteral("name"), id);
    result.version = texts.value(QStringLiteral("version"), QStringLiteral("0.1.0"));
    result.description = texts.value(QStringLiteral("description"));
    result.author = texts.value(QStringLiteral("author"));
    result.module = texts.value(QStringLiteral("module"), QStringLiteral("builtin:chat"));
    result.tags = arrays.value(QStringLiteral("tags"));
    result.model = model;
    result.fallbackModels = fallbacks;
    result.resources = resources;
    result.capabilities = capabilities;
    result.rawToml = text;
    return result;
}

} // namespace pellory::agents
