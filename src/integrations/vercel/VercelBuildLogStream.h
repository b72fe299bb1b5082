#pragma once

// One deployment's build log, read line by line as the events arrive. The
// request starts when the stream is made; each good line becomes a record in
// an unbounded buffer, blank and undecodable lines are skipped. The stream
// ends when the body ends, or with the failure (VercelError::http for a
// status outside 200 to 299, nothing reported). Closing or destroying it
// aborts the request, so a consumer that goes away leaves nothing open.
// Lines are decoded in batches on worker threads while the next bytes are
// read; the records keep the order of their lines.
//
//   auto stream = service.buildLogStream(id, token);
//   while (auto line = co_await stream->next(stop)) append(*line);
//
// A consumer that shows many lines takes them in batches instead:
//
//   for (auto lines = co_await stream->nextBatch(stop); !lines.isEmpty(); lines = co_await stream->nextBatch(stop))
//       appendAll(lines);

#include "core/async/TaskHandle.h"
#include "core/http/HttpPipeline.h"
#include "integrations/vercel/VercelRecords.h"

#include <QCoro/QCoroTask>
#include <QFutureWatcher>
#include <QList>
#include <QObject>

#include <deque>
#include <exception>
#include <optional>
#include <stop_token>

namespace pellory::vercel {

class VercelBuildLogStream final : public QObject {
    Q_OBJECT
public:
    // Starts reading `request` through `pipeline` at once. An invalid
    // request (no address) gives a stream that ends without elements.
    VercelBuildLogStream(http::Pipeline pipeline, std::optional<http::Request> request);
    ~VercelBuildLogStream() override;

    // The next record; none once the stream ended normally; throws the
    // failure that ended it (after every record before it) or Cancelled.
    [[nodiscard]] QCoro::Task<std::optional<VercelBuildLog>> next(std::stop_token stop = {});
    // Every record that arrived since the last read, in order, waiting for
    // one when there is none yet; an empty list once the stream ended
    // normally; throws like next().
    [[nodiscard]] QCoro::Task<QList<VercelBuildLog>> nextBatch(std::stop_token stop = {});
    // Aborts the request; records already buffered stay readable.
    void close();
    [[nodiscard]] bool isFinished() const { return m_finished; }

    // The decoding of one line: a record, or none for a blank or bad line.
    [[nodiscard]] static std::optional<VercelBuildLog> decodeLine(QByteArrayView line);

signals:
    void changed();

private:
    static QCoro::Task<> produce(VercelBuildLogStream* self, http::Pipeline pipeline, http::Request request,
                                 std::stop_token stop);

    // Waits until a record or the end is there; false when the stop token
    // or the stream's end took the wait away.
    QCoro::Task<bool> waitForRecords(std::stop_token stop);

    // Hands the lines gathered so far to a worker thread for decoding.
    void dispatchLines();
    // Moves the decoded batches that are done, in the order they were
    // handed out, into the buffer.
    void collectDecoded();

    QList<VercelBuildLog> m_buffer;
    // Lines read but not handed out yet, each ended by a line feed.
    QByteArray m_lines;
    bool m_dispatchQueued = false;
    // Batches being decoded, oldest first. A watcher, not a continuation,
    // tells of each: it stops telling when it goes, even while its batch
    // is still being finished on the worker.
    std::deque<QFutureWatcher<QList<VercelBuildLog>>*> m_decoding;
    qsizetype m_read = 0;
    bool m_finished = false;
    bool m_waiting = false;
    std::exception_ptr m_error;
    TaskHandle m_task;
};

} // namespace pellory::vercel
