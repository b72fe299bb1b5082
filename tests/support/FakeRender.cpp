#include "support/FakeRender.h"

#include <QUrlQuery>

namespace pellory::test {

FakeRender::FakeRender() = default;

void FakeRender::script(const QByteArray& method, const QByteArray& path, QList<FakeHttpServer::Response> answers)
{
    m_scripts.insert(method + ' ' + path, std::move(answers));
    if (m_routed.contains(path))
        return;
    m_routed.insert(path);
    server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
}

FakeHttpServer::Response FakeRender::answer(const FakeHttpServer::Request& request)
{
    auto found = m_scripts.find(request.method + ' ' + request.path());
    if (found == m_scripts.end() || found->isEmpty())
        return FakeHttpServer::Response::json(404, R"({"message":"not found"})");
    if (found->size() > 1)
        return found->takeFirst();
    return found->first();
}

FakeHttpServer::Response FakeRender::html(int status)
{
    return FakeHttpServer::Response(status).header("Content-Type", "text/html").body("<html><body>Bad gateway</body></html>");
}

QByteArray FakeRender::page(const QByteArray& key, const QByteArrayList& records)
{
    QByteArrayList envelopes;
    int n = 0;
    for (const QByteArray& record : records)
        envelopes.append("{\"cursor\":\"c" + QByteArray::number(++n) + "\",\"" + key + "\":" + record + "}");
    return '[' + envelopes.join(',') + ']';
}

QByteArray FakeRender::service(const QByteArray& id, const QByteArray& name, const QByteArray& type,
                               const QByteArray& suspended, const QByteArray& extra)
{
    return R"({"id":")" + id + R"(","name":")" + name + R"(","type":")" + type + R"(","slug":")" + name
        + R"(","suspended":")" + suspended
        + R"(","ownerId":"own-1","createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-02T00:00:00Z")"
        + (extra.isEmpty() ? QByteArray() : ',' + extra) + '}';
}

QByteArray FakeRender::deploy(const QByteArray& id, const QByteArray& status, const QByteArray& createdAt,
                              const QByteArray& extra)
{
    return R"({"id":")" + id + R"(","status":")" + status + R"(","createdAt":")" + createdAt + R"(","updatedAt":")"
        + createdAt + '"' + (extra.isEmpty() ? QByteArray() : ',' + extra) + '}';
}

QByteArray FakeRender::series(const QList<std::pair<QByteArray, double>>& points, const QByteArray& labels)
{
    QByteArrayList values;
    for (const auto& [stamp, value] : points)
        values.append(R"({"timestamp":")" + stamp + R"(","value":)" + QByteArray::number(value, 'g', 17) + '}');
    QByteArray object = "{";
    if (!labels.isEmpty())
        object += "\"labels\":" + labels + ',';
    object += "\"values\":[" + values.join(',') + "]}";
    return object;
}

QList<FakeHttpServer::Request> FakeRender::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& r : server.requests()) {
        if (r.path() == path)
            out.append(r);
    }
    return out;
}

QList<std::pair<QString, QString>> FakeRender::queryItems(const FakeHttpServer::Request& request)
{
    QList<std::pair<QString, QString>> out;
    const QUrlQuery query(QString::fromUtf8(request.query()));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        out.append({name, value});
    return out;
}

} // namespace pellory::test
