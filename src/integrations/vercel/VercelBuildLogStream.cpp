#include "integrations/vercel/VercelBuildLogStream.h"

#include "core/async/ConditionWait.h"
#include "integrations/vercel/VercelError.h"

#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

bool isBlank(QByteArrayView line)
{
    return std::all_of(line.cbegin(), line.cend(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
}

// The texts of the records of one batch. The few type names share one
// string each. Payloads are written one after another, each with its
// terminator, into blocks of UTF-16 that their strings share: one allocation
// for many lines instead of one each, and a reader that drops a batch
// releases a block by a count rather than freeing every line.
class BatchTexts {
public:
    QString type(QByteArrayView utf8)
    {
        if (utf8.size() != m_typeBytes.size() || std::memcmp(utf8.data(), m_typeBytes.constData(), size_t(utf8.size())) != 0) {
            m_typeBytes = utf8.toByteArray();
            m_type = QString::fromUtf8(utf8);
        }
        return m_type;
    }

    QString payload(QByteArrayView utf8, bool ascii)
    {
        // UTF-8 never takes fewer bytes than UTF-16 takes units.
        const qsizetype most = utf8.size() + 1;
        if (most > kBlockUnits / 4)
            return ascii ? QString::fromLatin1(utf8) : QString::fromUtf8(utf8);
        if (m_end - m_next < most) {
            m_block = QString(kBlockUnits, Qt::Uninitialized);
            m_next = m_block.data_ptr().data();
            m_end = m_next + kBlockUnits;
        }
        char16_t* const start = m_next;
        char16_t* end = start;
        if (ascii) {
            for (const char c : utf8)
                *end++ = char16_t(uchar(c));
        } else {
            end = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(start), utf8));
        }
        *end = u'\0';
        m_next = end + 1;
        QString::DataPointer& block = m_block.data_ptr();
        block.d_ptr()->ref();
        return QString(QString::DataPointer(block.d_ptr(), start, end - start));
    }

private:
    static constexpr qsizetype kBlockUnits = 32 * 1024;

    QByteArray m_typeBytes;
    QString m_type;
    QString m_block;
    char16_t* m_next = nullptr;
    char16_t* m_end = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// The record of a flat event line, by the rules of VercelBuildLog::fromJson:
// the first member of each name counts; "type" optional text, "created" a
// required number, "payload" required text. Texts go to `texts` when given.
std::optional<VercelBuildLog> fromFlatMembers(const json::FlatMembers& members, BatchTexts* texts)
{
    const json::FlatMember* type = nullptr;
    const json::FlatMember* created = nullptr;
    const json::FlatMember* payload = nullptr;
    const auto named = [](const json::FlatMember& member, std::string_view name) {
        return member.key.size() == qsizetype(name.size())
            && std::memcmp(member.key.data(), name.data(), name.size()) == 0;
    };
    for (const json::FlatMember& member : members) {
        if (!type && named(member, "type"))
            type = &member;
        else if (!created && named(member, "created"))
            created = &member;
        else if (!payload && named(member, "payload"))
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
        log.type = texts ? texts->type(type->text) : QString::fromUtf8(type->text);
    }
    log.created = static_cast<double>(created->integer);
    if (texts)
        log.payload = texts->payload(payload->text, payload->ascii);
    else // ASCII widens without decoding; most log text is ASCII.
        log.payload = payload->ascii ? QString::fromLatin1(payload->text) : QString::fromUtf8(payload->text);
    return log;
}

std::optional<VercelBuildLog> decode(QByteArrayView line, BatchTexts* texts)
{
    if (isBlank(line))
        return std::nullopt;
    // Most lines are flat objects of plain values: read without a document.
    json::FlatMembers members;
    if (json::readFlatObject(line, members))
        return fromFlatMembers(members, texts);
    try {
        return json::decode<VercelBuildLog>(line);
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

// A batch is handed out at the latest at this size, so decoding starts
// while a large answer is still being read.
constexpr qsizetype kBatchBytes = 128 * 1024;

// The records of lines that each end with a line feed.
QList<VercelBuildLog> decodeLines(const QByteArray& lines)
{
    QList<VercelBuildLog> records;
    records.reserve(lines.count('\n'));
    BatchTexts texts;
    const QByteArrayView all(lines);
    for (qsizetype start = 0, lineFeed = all.indexOf('\n'); lineFeed >= 0;
         start = lineFeed + 1, lineFeed = all.indexOf('\n', start)) {
        if (auto record = decode(all.sliced(start, lineFeed - start), &texts))
            records.append(std::move(*record));
    }
    return records;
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
    const std::function<void(QByteArrayView)> onLine = [self, stop](QByteArrayView line) {
        if (stop.stop_requested())
            return;
        QByteArray& lines = self->m_lines;
        const qsizetype at = lines.size();
        lines.resize(at + line.size() + 1);
        std::memcpy(lines.data() + at, line.data(), size_t(line.size()));
        lines[at + line.size()] = '\n';
        if (lines.size() >= kBatchBytes) {
            self->dispatchLines();
        } else if (self->m_decoding.empty() && !self->m_dispatchQueued) {
            // The rest of this piece of the answer joins the batch; it goes
            // out once the piece is read. While a batch is being decoded,
            // lines gather until it is done: fewer, larger batches.
            self->m_dispatchQueued = true;
            QMetaObject::invokeMethod(
                self,
                [self] {
                    self->m_dispatchQueued = false;
                    if (self->m_decoding.empty())
                        self->dispatchLines();
                },
                Qt::QueuedConnection);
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
    // Every line before the end is decoded before the end is told.
    self->dispatchLines();
    if (!self->m_decoding.empty()) {
        ConditionWait decoded([self] { return self->m_decoding.empty(); }, stop);
        decoded.on(self, &VercelBuildLogStream::changed);
        co_await decoded;
    }
    self->m_error = failure;
    self->m_finished = true;
    emit self->changed();
}

VercelBuildLogStream::~VercelBuildLogStream()
{
    m_task.cancel();
}

void VercelBuildLogStream::dispatchLines()
{
    if (m_lines.isEmpty())
        return;
    auto* batch = new QFutureWatcher<QList<VercelBuildLog>>(this);
    connect(batch, &QFutureWatcherBase::finished, this, &VercelBuildLogStream::collectDecoded);
    batch->setFuture(QtConcurrent::run([lines = std::exchange(m_lines, {})] { return decodeLines(lines); }));
    m_lines.reserve(kBatchBytes);
    m_decoding.push_back(batch);
}

void VercelBuildLogStream::collectDecoded()
{
    bool collected = false;
    while (!m_decoding.empty() && m_decoding.front()->isFinished()) {
        QFutureWatcher<QList<VercelBuildLog>>* batch = m_decoding.front();
        m_decoding.pop_front();
        QList<VercelBuildLog> records = batch->future().takeResult();
        // Its own signal may be what called this.
        batch->deleteLater();
        if (m_read >= m_buffer.size()) {
            m_buffer = std::move(records);
            m_read = 0;
        } else {
            m_buffer.append(std::move(records));
        }
        collected = true;
    }
    // The lines that gathered meanwhile go out now.
    if (m_decoding.empty())
        dispatchLines();
    if (collected)
        emit changed();
}

void VercelBuildLogStream::close()
{
    // Batches still being decoded are dropped with the request.
    for (QFutureWatcher<QList<VercelBuildLog>>* batch : m_decoding) {
        batch->disconnect(this);
        batch->deleteLater();
    }
    m_decoding.clear();
    m_lines.clear();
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
