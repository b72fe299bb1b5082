#include "support/FakeNetlify.h"

namespace pellory::test {

FakeNetlify::FakeNetlify() = default;

void FakeNetlify::script(const QByteArray& path, QList<FakeHttpServer::Response> answers)
{
    const bool routed = m_scripts.contains(path);
    m_scripts.insert(path, std::move(answers));
    if (!routed)
        server.on(path, [this](const FakeHttpServer::Request& request) { return answer(request); });
}

FakeHttpServer::Response FakeNetlify::answer(const FakeHttpServer::Request& request)
{
    auto found = m_scripts.find(request.path());
    if (found == m_scripts.end() || found->isEmpty())
        return FakeHttpServer::Response::json(404, R"({"code":404,"message":"Not Found"})");
    if (found->size() > 1)
        return found->takeFirst();
    return found->first();
}

QByteArray FakeNetlify::site(const QByteArray& id, const QByteArray& name, const QByteArray& slug,
                             const QByteArray& extra)
{
    QByteArray out = R"({"id":")" + id + R"(","name":")" + name + R"(","url":"https://)" + name
        + R"(.netlify.app","state":"current","created_at":"2024-01-01T00:00:00Z")";
    if (!slug.isNull())
        out += R"(,"account_slug":")" + slug + '"';
    if (!extra.isEmpty())
        out += ',' + extra;
    return out + '}';
}

QByteArray FakeNetlify::deploy(const QByteArray& id, const QByteArray& state, const QByteArray& createdAt,
                               const QByteArray& extra)
{
    return R"({"id":")" + id + R"(","state":")" + state + R"(","created_at":")" + createdAt + '"'
        + (extra.isEmpty() ? QByteArray() : ',' + extra) + '}';
}

QByteArray FakeNetlify::buildStatus(qint64 active, qint64 enqueued)
{
    return R"({"active":)" + QByteArray::number(active) + R"(,"pending_concurrency":0,"enqueued":)"
        + QByteArray::number(enqueued) + R"(,"build_count":3})";
}

QByteArray FakeNetlify::bandwidth(qint64 used, qint64 included, const QByteArray& extra)
{
    return R"({"used":)" + QByteArray::number(used) + R"(,"included":)" + QByteArray::number(included)
        + (extra.isEmpty() ? QByteArray() : ',' + extra) + '}';
}

QList<FakeHttpServer::Request> FakeNetlify::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& request : server.requests())
        if (request.path() == path)
            out.append(request);
    return out;
}

QByteArrayList FakeNetlify::targets() const
{
    QByteArrayList out;
    for (const FakeHttpServer::Request& request : server.requests())
        out.append(request.target);
    return out;
}

} // namespace pellory::test
