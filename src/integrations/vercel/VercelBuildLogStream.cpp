#include "integrations/vercel/VercelBuildLogStream.h"

#include "core/async/ConditionWait.h"
#include "integrations/vercel/VercelError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

bool isBlank(QByteArrayView line)
{
    return std::all_of(line.cbegin(), line.cend(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
}

// The record of a flat event line, by the rules of VercelBuildLog::fromJson:
// the first member of each name counts; "type" optional text, "created" a
// required number, "payload" required text. `lastType` holds the type text
// of the line before, so the few type names share one string.
struct TypeText {
    QByteArray bytes;
    QString text;
};

std::optional<VercelBuildLog> fromFlatMembers(const json::FlatMembers& members, TypeText* lastType)
{
    const json::FlatMember* type = nullptr;
    const json::FlatMember* created = nullptr;
    const json::FlatMember* payload = nullptr;
    for (const json::FlatMember& member : members) {
        if (!type && member.key == "type"_ba)
            type = &member;
        else if (!created && member.key == "created"_ba)
            created = &member;
        else if (!payload && member.key == "payload"_ba)
            payload = &member;
    }
    if (!created || created->kind != json::FlatMember::Kind::Integer)
        return std::nullopt;
    if (!payload || payload->kind != json::FlatMember::Kind::Text)
        return std::nullopt;
    VercelBuildLog log;
    if (type && type->kind != json::FlatMember::Kind::Null) {
        if (type->kind != json::FlatMember::Kind::Text)
            return std::nullopt;
        if (!lastType) {
            log.type = QString::fromUtf8(type->text);
        } else {
            if (type->text != lastType->bytes) {
                lastType->bytes = type->text.toByteArray();
                lastType->text = QString::fromUtf8(type->text);
            }
            log.type = lastType->text;
        }
    }
    log.created = static_cast<double>(created->integer);
    // ASCII widens without decoding; most log text is ASCII.
    log.payload = payload->ascii ? QString::fromLatin1(payload->text) : QString::fromUtf8(payload->text);
    return log;
}

std::optional<VercelBuildLog> decode(QByteArrayView line, TypeText* lastType)
{
    if (isBlank(line))
        return std::nullopt;
    // Most lines are flat objects of plain values: read without a document.
    json::FlatMembers members;
    if (json::readFlatObject(line, members))
        return fromFlatMembers(members, lastType);
    try {
        return json::decode<VercelBuildLog>(line);
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

VercelBuildLogStream::VercelBuildLogStream(http::Pipeline pipeline, std::optional<http::Request> request)
{
    if (!request) {
        m_finished = true;
        return;
    }
    // The stream cancels the task when it goes, so a stop request is what
    // tells the producer that the stream is gone.
    m_task = TaskHandle::start("vercelBuildLog", [self = this, pipeline = std::move(pipeline),
                                                  request = std::move(*request)](std::stop_token stop) {
        return produce(self, pipeline, request, std::move(stop));
    });
}

QCoro::Task<> VercelBuildLogStream::produce(VercelBuildLogStream* self, http::Pipeline pipeline,
                                            http::Request request, std::stop_token stop)
{
    // Named, not a temporary of the co_await expression: GCC 12 destroys the
    // captures of such a temporary twice.
    TypeText lastType;
    const std::function<void(QByteArrayView)> onLine = [self, stop, &lastType](QByteArrayView line) {
        if (stop.stop_requested())
            return;
        if (auto record = decode(line, &lastType)) {
            self->m_buffer.append(std::move(*record));
            // Only a consumer waiting on an empty buffer needs waking.
            if (self->m_waiting)
                emit self->changed();
        }
    };
    std::exception_ptr failure;
    try {
        const http::Response head = co_await pipeline.streamLineViews(std::move(request), onLine, stop);
        if (!head.isSuccess())
            failure = std::make_exception_ptr(VercelError::http(head.statusCode));
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (stop.stop_requested())
        co_return;
    self->m_error = failure;
    self->m_finished = true;
    emit self->changed();
}

VercelBuildLogStream::~VercelBuildLogStream()
{
    m_task.cancel();
}

void VercelBuildLogStream::close()
{
    m_task.cancel();
    if (!m_finished) {
        m_finished = true;
        emit changed();
    }
}

std::optional<VercelBuildLog> VercelBuildLogStream::decodeLine(QByteArrayView line)
{
    return decode(line, nullptr);
}

QCoro::Task<bool> VercelBuildLogStream::waitForRecords(std::stop_token stop)
{
    // Everything read: start the buffer again rather than let it grow.
    m_buffer.clear();
    m_read = 0;
    m_waiting = true;
    ConditionWait wait([this] { return m_read < m_buffer.size() || m_finished; }, stop);
    wait.on(this, &VercelBuildLogStream::changed);
    const auto outcome = co_await wait;
    m_waiting = false;
    co_return outcome != ConditionWait::Outcome::Gone;
}

QCoro::Task<QList<VercelBuildLog>> VercelBuildLogStream::nextBatch(std::stop_token stop)
{
    if (m_read >= m_buffer.size() && !m_finished) {
        // Named: GCC 12 mishandles a temporary task awaited in a condition.
        auto waiting = waitForRecords(stop);
        const bool ready = co_await waiting;
        if (!ready)
            co_return {};
    }
    if (m_read < m_buffer.size()) {
        QList<VercelBuildLog> batch = std::exchange(m_buffer, {});
        // The next batch is likely as large: no growing it record by record.
        m_buffer.reserve(batch.size());
        if (m_read > 0)
            batch.remove(0, m_read);
        m_read = 0;
        co_return batch;
    }
    if (m_error)
        std::rethrow_exception(m_error);
    co_return {};
}

QCoro::Task<std::optional<VercelBuildLog>> VercelBuildLogStream::next(std::stop_token stop)
{
    if (m_read >= m_buffer.size() && !m_finished) {
        auto waiting = waitForRecords(stop);
        const bool ready = co_await waiting;
        if (!ready)
            co_return std::nullopt;
    }
    if (m_read < m_buffer.size())
        co_return std::move(m_buffer[m_read++]);
    if (m_error)
        std::rethrow_exception(m_error);
    co_return std::nullopt;
}

} // namespace pellory::vercel
