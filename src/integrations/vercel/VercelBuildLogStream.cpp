#include "integrations/vercel/VercelBuildLogStream.h"

#include "core/async/ConditionWait.h"
#include "integrations/vercel/VercelError.h"

#include <QPointer>

namespace pellory::vercel {

VercelBuildLogStream::VercelBuildLogStream(http::Pipeline pipeline, std::optional<http::Request> request)
{
    if (!request) {
        m_finished = true;
        return;
    }
    QPointer<VercelBuildLogStream> self(this);
    m_task = TaskHandle::start("vercelBuildLog",
        [self, pipeline = std::move(pipeline), request = std::move(*request)](std::stop_token stop) -> QCoro::Task<> {
            std::exception_ptr failure;
            try {
                const http::Response head = co_await pipeline.streamLines(
                    request,
                    [self](const QByteArray& line) {
                        if (!self)
                            return;
                        if (auto record = decodeLine(line)) {
                            self->m_buffer.append(std::move(*record));
                            emit self->changed();
                        }
                    },
                    stop);
                if (!head.isSuccess())
                    failure = std::make_exception_ptr(VercelError::http(head.statusCode));
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self)
                co_return;
            self->m_error = failure;
            self->m_finished = true;
            emit self->changed();
        });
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
    QPointer<VercelBuildLogStream> self(this);
    if (m_read >= m_buffer.size() && !m_finished) {
        ConditionWait wait([self] { return !self || self->m_read < self->m_buffer.size() || self->m_finished; }, stop);
        wait.on(this, &VercelBuildLogStream::changed);
        co_await wait;
    }
    if (!self)
        co_return std::nullopt;
    if (m_read < m_buffer.size())
        co_return m_buffer.at(m_read++);
    if (m_error)
        std::rethrow_exception(m_error);
    co_return std::nullopt;
}

} // namespace pellory::vercel
