#include "support/FakeSentry.h"

#include <QUrlQuery>

namespace pellory::test {

FakeSentry::FakeSentry(QByteArray org)
    : m_org(std::move(org))
{
}

QByteArray FakeSentry::pathOf(const QByteArray& endpoint) const
{
    return "/api/0/organizations/" + m_org + '/' + endpoint;
}

void FakeSentry::script(const QByteArray& endpoint, QList<FakeHttpServer::Response> answers)
{
    const QByteArray path = pathOf(endpoint);
    m_scripts.insert(path, std::move(answers));
    if (m_routed.contains(path))
        return;
    m_routed.insert(path);
    server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
}

void FakeSentry::scriptEmptyAnswers()
{
    for (const QByteArray endpoint : {QByteArray("issues/"), QByteArray("releases/"), QByteArray("monitors/"), QByteArray("alert-rules/")})
        script(endpoint, json("[]"));
    script("sessions/", json(R"({"groups":[]})"));
    script("stats_v2/", json(R"({"groups":[]})"));
    script("events/", json(R"({"data":[]})"));
    script("events-timeseries/", json(R"({"data":[]})"));
}

FakeHttpServer::Response FakeSentry::answer(const FakeHttpServer::Request& request)
{
    auto found = m_scripts.find(request.path());
    if (found == m_scripts.end() || found->isEmpty())
        return FakeHttpServer::Response::json(404, R"({"detail":"not found"})");
    if (found->size() > 1)
        return found->takeFirst();
    return found->first();
}

QByteArray FakeSentry::issue(const QByteArray& id, const QByteArray& level, const QByteArray& status,
                             const QByteArray& count, const QByteArray& extra)
{
    return R"({"id":")" + id + R"(","shortId":"APP-)" + id + R"(","title":"Error )" + id
        + R"(","culprit":"app/main.py","level":")" + level + R"(","status":")" + status + R"(","count":)" + count
        + R"(,"userCount":3,"firstSeen":"2024-05-01T00:00:00Z","lastSeen":"2024-06-01T11:00:00Z","permalink":"https://sentry.example.org/issues/)"
        + id + R"(/","project":{"id":"1","name":"Web","slug":"web"})" + (extra.isEmpty() ? QByteArray() : ',' + extra)
        + '}';
}

QByteArray FakeSentry::release(const QByteArray& version, qint64 newGroups, const QByteArray& extra)
{
    return R"({"id":1,"version":")" + version
        + R"(","dateCreated":"2024-06-01T00:00:00Z","commitCount":4,"deployCount":1,"newGroups":)"
        + QByteArray::number(newGroups) + R"(,"projects":[{"id":"1","name":"Web","slug":"web"}])"
        + (extra.isEmpty() ? QByteArray() : ',' + extra) + '}';
}

QList<FakeHttpServer::Request> FakeSentry::requestsTo(const QByteArray& endpoint) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : server.requests()) {
        if (r.path() == pathOf(endpoint))
            out.append(r);
    }
    return out;
}

QList<std::pair<QString, QString>> FakeSentry::queryItems(const FakeHttpServer::Request& request)
{
    QList<std::pair<QString, QString>> out;
    const QUrlQuery query(QString::fromUtf8(request.query()));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        out.append({name, value});
    return out;
}

} // namespace pellory::test
