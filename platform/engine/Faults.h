#pragma once

#include "HttpTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace marrowby {

// A scripted misbehaviour for tests: the next `count` requests that match
// `method` (empty: any) and `path` (the decoded path, exact) wait `delayMs`
// and then get `status` with `body` instead of the route's answer; a status
// of 0 lets the route answer after the wait.
struct Fault {
    QByteArray method;
    QString path;
    int status = 0;
    QByteArray body;
    int delayMs = 0;
    int count = 1;
    // A fixture rather than a fault: served until the plan is cleared.
    bool keep = false;
    // Matching requests let through before the fault is served.
    int skip = 0;
};

// One request as it arrived, for tests that check order and bodies.
struct LoggedRequest {
    QByteArray method;
    QByteArray rawPath;
    QByteArray body;
};

// The faults still to be served, oldest first.
class FaultPlan {
public:
    void add(Fault fault);
    // Takes one use of the first fault that matches the request.
    [[nodiscard]] std::optional<Fault> take(const HttpRequest& request);
    void clear() { m_faults.clear(); }
    // Every request seen, oldest first.
    [[nodiscard]] const QList<LoggedRequest>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // Requests seen by `method` and decoded path, counted as they arrive.
    [[nodiscard]] int requestCount(const QByteArray& method, const QString& path) const;

private:
    QList<Fault> m_faults;
    QHash<QString, int> m_counts;
    QList<LoggedRequest> m_log;
};

} // namespace marrowby
