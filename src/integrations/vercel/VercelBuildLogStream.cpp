#include "integrations/vercel/VercelBuildLogStream.h"

#include "core/async/ConditionWait.h"
#include "integrations/vercel/VercelError.h"

#include <algorithm>


namespace pellory::vercel {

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
    const std::function<void(const QByteArray&)> onLine = [self, stop](const QByteArray& line) {
        if (stop.stop_requested())
            return;
        if (auto record = decodeLine(line)) {
            self->m_buffer.append(std::move(*record));
            // Only a consumer waiting on an empty buffer needs waking.
            if (self->m_waiting)
                emit self->changed();
        }
    };
    std::exception_ptr failure;
    try {
        const http::Response head = co_await pipeline.streamLines(std::move(request), onLine, stop);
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

std::optional<VercelBuildLog> VercelBuildLogStream::decodeLine(const QByteArray& line)
{
    const bool blank = std::all_of(line.cbegin(), line.cend(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    });
    if (blank)
        return std::nullopt;
    try {
        return json::decode<VercelBuildLog>(QByteArrayView(line));
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<VercelBuildLog>> VercelBuildLogStream::next(std::stop_token stop)
{
    if (m_read >= m_buffer.size() && !m_finished) {
        // Everything read: start the buffer again rather than let it grow.
        m_buffer.clear();
        m_read = 0;
        m_waiting = true;
        ConditionWait wait([this] { return m_read < m_buffer.size() || m_finished; }, stop);
        wait.on(this, &VercelBuildLogStream::changed);
        const auto outcome = co_await wait;
        m_waiting = false;
        if (outcome == ConditionWait::Outcome::Gone)
            co_return std::nullopt;
    }
    if (m_read < m_buffer.size())
        co_return std::move(m_buffer[m_read++]);
    if (m_error)
        std::rethrow_exception(m_error);
    co_return std::nullopt;
}

} // namespace pellory::vercel
