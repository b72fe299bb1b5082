#include "support/FakeRailway.h"

#include <QJsonDocument>

namespace pellory::test {

namespace {

QString key(const QString& document, const QJsonObject& variables)
{
    return document + QChar(0) + QString::fromUtf8(QJsonDocument(variables).toJson(QJsonDocument::Compact));
}

QJsonObject body(const FakeHttpServer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

FakeRailway::FakeRailway()
{
    server.on("/graphql/v2", [this](const FakeHttpServer::Request& request) { return answer(request); });
}

void FakeRailway::script(const QString& document, FakeHttpServer::Response answer)
{
    m_byDocument.insert(document, std::move(answer));
}

void FakeRailway::script(const QString& document, const QJsonObject& variables, FakeHttpServer::Response answer)
{
    m_byDocumentAndVariables.insert(key(document, variables), std::move(answer));
}

FakeHttpServer::Response FakeRailway::answer(const FakeHttpServer::Request& request) const
{
    if (m_every)
        return *m_every;
    if (request.method != "POST")
        return FakeHttpServer::Response::json(405, R"({"errors":[{"message":"POST only"}]})");
    const QString document = documentOf(request);
    if (const auto found = m_byDocumentAndVariables.constFind(key(document, variablesOf(request).value_or(QJsonObject{})));
        found != m_byDocumentAndVariables.cend())
        return *found;
    if (const auto found = m_byDocument.constFind(document); found != m_byDocument.cend())
        return *found;
    return FakeHttpServer::Response::json(200, R"({"errors":[{"message":"Unscripted document"}]})");
}

FakeHttpServer::Response FakeRailway::data(const QJsonObject& data)
{
    return FakeHttpServer::Response::json(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}})
                                                   .toJson(QJsonDocument::Compact));
}

FakeHttpServer::Response FakeRailway::html(int status)
{
    return FakeHttpServer::Response(status).header("Content-Type", "text/html").body("<html><body>Oops</body></html>");
}

QJsonObject FakeRailway::edges(const QList<QJsonObject>& nodes)
{
    QJsonArray list;
    for (const QJsonObject& node : nodes)
        list.append(QJsonObject{{QStringLiteral("node"), node}});
    return QJsonObject{{QStringLiteral("edges"), list}};
}

QJsonObject FakeRailway::named(const QString& id, const QString& name)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

QList<FakeHttpServer::Request> FakeRailway::requestsFor(const QString& document) const
{
    QList<FakeHttpServer::Request> out;
    for (const FakeHttpServer::Request& request : server.requests()) {
        if (documentOf(request) == document)
            out.append(request);
    }
    return out;
}

QString FakeRailway::documentOf(const FakeHttpServer::Request& request)
{
    return body(request).value(QStringLiteral("query")).toString();
}

std::optional<QJsonObject> FakeRailway::variablesOf(const FakeHttpServer::Request& request)
{
    const QJsonObject object = body(request);
    if (!object.contains(QStringLiteral("variables")))
        return std::nullopt;
    return object.value(QStringLiteral("variables")).toObject();
}

} // namespace pellory::test
