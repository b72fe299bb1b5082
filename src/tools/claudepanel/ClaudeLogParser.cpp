#include "tools/claudepanel/ClaudeLogParser.h"

#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace pellory::claude {

using json::Object;
using json::Value;

std::optional<QDateTime> parseLogTimestamp(QStringView text)
{
    if (auto date = time::parseInternetDateTime(text, time::FractionalSeconds::Required))
        return date;
    return time::parseInternetDateTime(text, time::FractionalSeconds::Forbidden);
}

namespace {

struct UserRecord {
    std::optional<QString> slug;
    std::optional<QString> gitBranch;
    std::optional<QString> version;
    std::optional<QString> timestamp;
};

UserRecord decodeUser(const Object& o)
{
    UserRecord r;
    r.slug = o.optional<QString>("slug"_L1);
    r.gitBranch = o.optional<QString>("gitBranch"_L1);
    r.version = o.optional<QString>("version"_L1);
    r.timestamp = o.optional<QString>("timestamp"_L1);
    if (const auto message = o.member("message"_L1); message && !message->isNull()) {
        const Object m(*message);
        (void)m.optional<QString>("content"_L1);
    }
    return r;
}

struct AssistantRecord {
    std::optional<QString> timestamp;
    bool hasMessage = false;
    std::optional<QString> model;
    qint64 input = 0;
    qint64 output = 0;
    QStringList toolNames;
};

AssistantRecord decodeAssistant(const Object& o)
{
    AssistantRecord r;
    r.timestamp = o.optional<QString>("timestamp"_L1);
    const auto message = o.member("message"_L1);
    if (!message || message->isNull())
        return r;
    r.hasMessage = true;
    const Object m(*message);
    r.model = m.optional<QString>("model"_L1);
    if (const auto content = m.member("content"_L1); content && !content->isNull()) {
        if (!content->isList())
            content->typeMismatch(u"a list");
        content->forEachElement([&r](const Value& element) {
            const Object item(element);
            const QString type = item.required<QString>("type"_L1);
            (void)item.optional<QString>("text"_L1);
            const auto name = item.optional<QString>("name"_L1);
            (void)item.optional<QString>("description"_L1);
            if (type == "tool_use"_L1 && name)
                r.toolNames.append(*name);
        });
    }
    if (const auto usage = m.member("usage"_L1); usage && !usage->isNull()) {
        const Object u(*usage);
        r.input = u.optional<qint64>("input_tokens"_L1).value_or(0);
        r.output = u.optional<qint64>("output_tokens"_L1).value_or(0);
        (void)u.optional<qint64>("cache_creation_input_tokens"_L1);
        (void)u.optional<qint64>("cache_read_input_tokens"_L1);
    }
    return r;
}

bool later(const std::optional<QDateTime>& current, const QDateTime& t)
{
    return !current || !(t < *current);
}

} // namespace

SessionLogSummarizer::SessionLogSummarizer(QString sessionId)
{
    m_summary.sessionId = std::move(sessionId);
}

void SessionLogSummarizer::addLine(QByteArrayView line)
{
    if (line.isEmpty())
        return;
    ClaudeSessionSummary& s = m_summary;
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
            ++s.messageCount;
            if (s.slug)
                return;
            const UserRecord r = decodeUser(o);
            s.slug = r.slug;
            s.gitBranch = r.gitBranch;
            s.version = r.version;
            if (r.timestamp) {
                if (const auto t = parseLogTimestamp(*r.timestamp)) {
                    if (!s.timestamp || *t < *s.timestamp)
                        s.timestamp = t;
                    if (later(s.lastMessageAt, *t))
                        s.lastMessageAt = t;
                }
            }
        } else if (kind == "assistant"_L1) {
            ++s.messageCount;
            const AssistantRecord r = decodeAssistant(o);
            s.inputTokens += r.input;
            s.outputTokens += r.output;
            if (!s.model && r.model)
                s.model = r.model;
            if (r.timestamp) {
                if (const auto t = parseLogTimestamp(*r.timestamp); t && later(s.lastMessageAt, *t))
                    s.lastMessageAt = t;
            }
            for (const QString& name : std::as_const(r.toolNames))
                ++s.toolsUsed[name];
        }
    } catch (const json::DecodeError&) {
        // A line that does not fit is skipped; a counted line stays counted.
    }
}

ClaudeSessionSummary SessionLogSummarizer::summary() const
{
    return m_summary;
}

namespace detail {

bool readLines(const QString& path, void* context, void (*visit)(void*, QByteArrayView), const std::stop_token* stop)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunkSize = 1 << 20;
    QByteArray pending;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    bool skipLineFeed = false; // the chunk before ended on a carriage return
    for (;;) {
        if (stop && stop->stop_requested())
            return true;
        const qint64 read = file.read(chunk.data(), chunkSize);
        if (read <= 0)
            break;
        QByteArrayView rest(chunk.constData(), read);
        if (skipLineFeed && rest.front() == '\n')
            rest = rest.sliced(1);
        skipLineFeed = false;
        while (!rest.isEmpty()) {
            qsizetype end = -1;
            for (qsizetype i = 0; i < rest.size(); ++i) {
                const char c = rest[i];
                if (c == '\n' || c == '\r') {
                    end = i;
                    break;
                }
            }
            if (end < 0) {
                pending.append(rest);
                break;
            }
            if (pending.isEmpty()) {
                visit(context, rest.first(end));
            } else {
                pending.append(rest.first(end));
                visit(context, pending);
                pending.clear();
            }
            qsizetype next = end + 1;
            if (rest[end] == '\r') {
                if (next < rest.size()) {
                    if (rest[next] == '\n')
                        ++next;
                } else {
                    skipLineFeed = true;
                }
            }
            rest = rest.sliced(next);
        }
    }
    if (!pending.isEmpty())
        visit(context, pending);
    return true;
}

} // namespace detail

ClaudeSessionSummary parseSessionFileNow(const QString& path, const QString& sessionId)
{
    SessionLogSummarizer summarizer(sessionId);
    forEachLine(path, [&summarizer](QByteArrayView line) { summarizer.addLine(line); });
    return summarizer.summary();
}

QCoro::Task<ClaudeSessionSummary> parseSessionFile(QString path, QString sessionId)
{
    QFuture<ClaudeSessionSummary> parsing =
        QtConcurrent::run([path, sessionId] { return parseSessionFileNow(path, sessionId); });
    ClaudeSessionSummary summary = co_await parsing;
    co_return summary;
}

std::optional<SubagentMeta> readSubagentMeta(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    try {
        const json::Document document(bytes);
        const Value root = document.root();
        const Object o(root);
        return SubagentMeta{o.required<QString>("agentType"_L1), o.optional<QString>("description"_L1)};
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace pellory::claude
