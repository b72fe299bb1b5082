#include "tools/claudepanel/ClaudeSessionDetail.h"

#include "core/json/Json.h"
#include "core/text/UserCharacters.h"
#include "tools/claudepanel/ClaudeLogParser.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace pellory::claude {

using json::Object;
using json::Value;

namespace {

struct ToolPart {
    QString name;
    QString description;
};

} // namespace

void SessionDetailBuilder::addLine(QByteArrayView line)
{
    if (line.isEmpty())
        return;
    try {
        const json::Document document(line);
        const Value root = document.root();
        if (!root.isObject())
            return;
        const Object o(root);
        const auto type = o.member("type"_L1);
        if (!type || !type->isText())
            return;
        const QString kind = type->textValue();
        if (kind == "user"_L1) {
            const auto stamp = o.optional<QString>("timestamp"_L1);
            (void)o.optional<QString>("slug"_L1);
            (void)o.optional<QString>("gitBranch"_L1);
            (void)o.optional<QString>("version"_L1);
            QString text;
            if (const auto message = o.member("message"_L1); message && !message->isNull()) {
                const Object m(*message);
                text = truncatedToCharacters(m.optional<QString>("content"_L1).value_or(QString()), userTextLimit);
            }
            ClaudeMessage msg;
            msg.type = ClaudeMessage::MessageType::user;
            msg.timestamp = stamp ? parseLogTimestamp(*stamp) : std::nullopt;
            msg.textContent = std::move(text);
            m_messages.append(std::move(msg));
        } else if (kind == "assistant"_L1) {
            const auto stamp = o.optional<QString>("timestamp"_L1);
            const auto message = o.member("message"_L1);
            if (!message || message->isNull())
                return;
            const Object m(*message);
            (void)m.optional<QString>("model"_L1);
            QStringList texts;
            QList<ToolPart> tools;
            if (const auto content = m.member("content"_L1); content && !content->isNull()) {
                if (!content->isList())
                    content->typeMismatch(u"a list");
                content->forEachElement([&](const Value& element) {
                    const Object item(element);
                    const QString partType = item.required<QString>("type"_L1);
                    const auto text = item.optional<QString>("text"_L1);
                    const auto name = item.optional<QString>("name"_L1);
                    const auto description = item.optional<QString>("description"_L1);
                    if (partType == "text"_L1 && text)
                        texts.append(truncatedToCharacters(*text, assistantTextLimit));
                    else if (partType == "tool_use"_L1 && name)
                        tools.append({*name, truncatedToCharacters(description.value_or(QString()), toolTextLimit)});
                });
            }
            qint64 input = 0;
            qint64 output = 0;
            if (const auto usage = m.member("usage"_L1); usage && !usage->isNull()) {
                const Object u(*usage);
                input = u.optional<qint64>("input_tokens"_L1).value_or(0);
                output = u.optional<qint64>("output_tokens"_L1).value_or(0);
                (void)u.optional<qint64>("cache_creation_input_tokens"_L1);
                (void)u.optional<qint64>("cache_read_input_tokens"_L1);
            }
            // Decoded whole before anything is kept, so a bad part drops the line.
            const std::optional<QDateTime> at = stamp ? parseLogTimestamp(*stamp) : std::nullopt;
            if (!texts.isEmpty()) {
                ClaudeMessage msg;
                msg.type = ClaudeMessage::MessageType::assistant;
                msg.timestamp = at;
                msg.textContent = texts.join(u'\n');
                msg.inputTokens = input;
                msg.outputTokens = output;
                m_messages.append(std::move(msg));
            }
            for (ToolPart& tool : tools) {
                ClaudeMessage msg;
                msg.type = ClaudeMessage::MessageType::toolUse;
                msg.timestamp = at;
                msg.textContent = std::move(tool.description);
                msg.toolName = std::move(tool.name);
                m_messages.append(std::move(msg));
            }
        }
    } catch (const json::DecodeError&) {
        // A line that does not fit is skipped.
    }
}

QList<ClaudeSubagentInfo> readSubagents(const QString& folder)
{
    QList<ClaudeSubagentInfo> agents;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!entry.fileName().contains("meta.json"_L1))
            continue;
        if (auto meta = readSubagentMeta(entry.filePath())) {
            ClaudeSubagentInfo info;
            info.agentType = std::move(meta->agentType);
            info.description = std::move(meta->description);
            agents.append(std::move(info));
        }
    }
    return agents;
}

std::optional<ClaudeSessionDetail> readSessionDetail(const QString& logPath, const QString& subagentsFolder,
                                                     const QString& sessionId, std::stop_token stop)
{
    if (!QFileInfo(logPath).isFile())
        return std::nullopt;
    SessionDetailBuilder builder;
    const bool opened = forEachLineUntil(logPath, stop, [&builder](QByteArrayView line) { builder.addLine(line); });
    if (!opened)
        return std::nullopt;
    ClaudeSessionDetail detail;
    detail.sessionId = sessionId;
    detail.messages = builder.takeMessages();
    if (!stop.stop_requested())
        detail.agents = readSubagents(subagentsFolder);
    return detail;
}

} // namespace pellory::claude
