#include "integrations/vercel/VercelBuildLogStream.h"

#include "core/async/ConditionWait.h"
#include "integrations/vercel/VercelError.h"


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
    if (line.trimmed().isEmpty())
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
        ConditionWait wait([this] { return m_read < m_buffer.size() || m_finished; }, stop);
        wait.on(this, &VercelBuildLogStream::changed);
        if (co_await wait == ConditionWait::Outcome::Gone)
            co_return std::nullopt;
    }
    if (m_read < m_buffer.size())
        co_return m_buffer.at(m_read++);
    if (m_error)
        std::rethrow_exception(m_error);
    co_return std::nullopt;
}

} // namespace pellory::vercel
