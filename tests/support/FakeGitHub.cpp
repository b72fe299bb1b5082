#include "support/FakeGitHub.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>

#include <memory>

namespace pellory::test {

namespace {
const QByteArray kDate = "2024-03-01T12:00:00Z";

QByteArray quoted(const QByteArray& text)
{
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}
} // namespace

FakeGitHub::FakeGitHub(FakeHttpServer& server)
    : m_server(server)
{
}

QByteArray FakeGitHub::array(const QList<QByteArray>& items)
{
    QByteArray out = "[";
    for (qsizetype i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items.at(i);
    return out + "]";
}

QByteArray FakeGitHub::repoJson(int id, const QByteArray& owner, const QByteArray& name)
{
    return "{\"id\":" + QByteArray::number(id) + ",\"name\":" + quoted(name) + ",\"full_name\":"
        + quoted(owner + '/' + name) + ",\"private\":false,\"stargazers_count\":0,\"default_branch\":\"main\","
        + "\"owner\":{\"id\":" + QByteArray::number(900 + id) + ",\"login\":" + quoted(owner) + "}}";
}

QByteArray FakeGitHub::prJson(int number, const QByteArray& title, bool draft)
{
    return "{\"id\":" + QByteArray::number(10000 + number) + ",\"number\":" + QByteArray::number(number)
        + ",\"title\":" + quoted(title) + ",\"state\":\"open\",\"user\":{\"id\":5,\"login\":\"mona\"},"
        + "\"labels\":[],\"created_at\":\"" + kDate + "\",\"updated_at\":\"" + kDate + "\","
        + "\"draft\":" + (draft ? "true" : "false") + ",\"html_url\":\"https://github.com/o/r/pull/"
        + QByteArray::number(number) + "\"}";
}

QByteArray FakeGitHub::issueJson(int number, const QByteArray& title, bool pullRequest)
{
    QByteArray json = "{\"id\":" + QByteArray::number(20000 + number) + ",\"number\":" + QByteArray::number(number)
        + ",\"title\":" + quoted(title) + ",\"state\":\"open\",\"user\":{\"id\":5,\"login\":\"mona\"},"
        + "\"labels\":[],\"assignees\":[],\"created_at\":\"" + kDate + "\",\"updated_at\":\"" + kDate + "\"";
    if (pullRequest)
        json += ",\"pull_request\":{\"url\":\"https://api.github.com/x\"}";
    return json + "}";
}

QByteArray FakeGitHub::commitJson(const QByteArray& sha, const QByteArray& message, const QDateTime& date)
{
    QByteArray author = "{\"name\":\"Ada\"";
    if (date.isValid())
        author += ",\"date\":\"" + date.toUTC().toString(Qt::ISODate).toUtf8() + "\"";
    author += "}";
    return "{\"sha\":" + quoted(sha) + ",\"commit\":{\"message\":" + quoted(message) + ",\"author\":" + author + "}}";
}

QByteArray FakeGitHub::runJson(int id, const QByteArray& status, const QByteArray& conclusion, const QByteArray& name)
{
    QByteArray json = "{\"id\":" + QByteArray::number(id) + ",\"status\":" + quoted(status) + ",\"created_at\":\""
        + kDate + "\",\"updated_at\":\"" + kDate + "\",\"html_url\":\"https://github.com/o/r/actions/runs/"
        + QByteArray::number(id) + "\"";
    if (!name.isEmpty())
        json += ",\"name\":" + quoted(name);
    if (!conclusion.isEmpty())
        json += ",\"conclusion\":" + quoted(conclusion);
    return json + "}";
}

QByteArray FakeGitHub::notificationJson(const QByteArray& id, const QByteArray& repoFullName, const QByteArray& title,
                                        const QByteArray& type)
{
    return "{\"id\":" + quoted(id) + ",\"reason\":\"mention\",\"unread\":true,\"subject\":{\"title\":" + quoted(title)
        + ",\"type\":" + quoted(type) + "},\"repository\":{\"full_name\":" + quoted(repoFullName)
        + "},\"updated_at\":\"" + kDate + "\"}";
}

void FakeGitHub::repos(const QList<std::pair<QByteArray, QByteArray>>& ownerAndName, int status)
{
    QList<QByteArray> items;
    int id = 0;
    for (const auto& [owner, name] : ownerAndName)
        items.append(repoJson(++id, owner, name));
    m_repos = status == 200 ? FakeHttpServer::Response::json(200, array(items))
                            : FakeHttpServer::Response::json(status, "{\"message\":\"Server Error\"}");
    if (!m_reposRouted) {
        m_reposRouted = true;
        m_server.on("/user/repos", [this](const FakeHttpServer::Request&) { return m_repos; });
    }
}

void FakeGitHub::user(const QByteArray& login, int status)
{
    m_user = status == 200
        ? FakeHttpServer::Response::json(200, "{\"id\":1,\"login\":" + quoted(login) + "}")
        : FakeHttpServer::Response::json(status, "{\"message\":\"Bad credentials\"}");
    if (!m_userRouted) {
        m_userRouted = true;
        m_server.on("/user", [this](const FakeHttpServer::Request&) { return m_user; });
    }
}

void FakeGitHub::delay(const QByteArray& owner, const QByteArray& name, std::chrono::milliseconds delay)
{
    m_delays.insert(owner + '/' + name, delay);
}

void FakeGitHub::fail(const QByteArray& owner, const QByteArray& name, int status)
{
    m_failures.insert(owner + '/' + name, status);
}

void FakeGitHub::serveList(const QByteArray& owner, const QByteArray& name, const QByteArray& path,
                           QList<QByteArray> items, const QByteArray& wrapKey)
{
    const QByteArray key = owner + '/' + name;
    m_server.on("/repos/" + key + path, [this, key, items = std::move(items), wrapKey](const FakeHttpServer::Request& request) {
        const QUrlQuery query(QString::fromUtf8(request.query()));
        qsizetype limit = items.size();
        if (query.hasQueryItem(QStringLiteral("per_page")))
            limit = std::min<qsizetype>(limit, query.queryItemValue(QStringLiteral("per_page")).toInt());
        QByteArray body = array(items.mid(0, limit));
        if (!wrapKey.isEmpty())
            body = "{\"total_count\":" + QByteArray::number(items.size()) + ",\"" + wrapKey + "\":" + body + "}";
        const int status = m_failures.value(key, 200);
        FakeHttpServer::Response response(status);
        response.header("Content-Type", "application/json");
        if (const auto wait = m_delays.value(key, std::chrono::milliseconds(0)); wait.count() > 0)
            response.pause(wait);
        response.body(status == 200 ? body : QByteArray("{\"message\":\"Server Error\"}"));
        return response;
    });
}

void FakeGitHub::pulls(const QByteArray& owner, const QByteArray& name, int count)
{
    QList<QByteArray> items;
    for (int n = 1; n <= count; ++n)
        items.append(prJson(n, name + " PR " + QByteArray::number(n), n % 3 == 0));
    serveList(owner, name, "/pulls", items);
}

void FakeGitHub::pullFiles(const QByteArray& owner, const QByteArray& name, int number, const QByteArray& filesJson)
{
    const QByteArray key = owner + '/' + name;
    m_server.on("/repos/" + key + "/pulls/" + QByteArray::number(number) + "/files",
                [this, key, filesJson](const FakeHttpServer::Request& request) {
                    // Cut to per_page, as GitHub pages it.
                    const QUrlQuery query(QString::fromUtf8(request.query()));
                    QByteArray body = filesJson;
                    const int limit = query.queryItemValue(QStringLiteral("per_page")).toInt();
                    if (limit > 0) {
                        const auto doc = QJsonDocument::fromJson(filesJson).array();
                        QJsonArray cut;
                        for (qsizetype i = 0; i < std::min<qsizetype>(doc.size(), limit); ++i)
                            cut.append(doc.at(i));
                        body = QJsonDocument(cut).toJson(QJsonDocument::Compact);
                    }
                    FakeHttpServer::Response response(m_failures.value(key, 200));
                    response.header("Content-Type", "application/json");
                    response.body(m_failures.contains(key) ? QByteArray("{\"message\":\"Server Error\"}") : body);
                    return response;
                });
}

void FakeGitHub::issues(const QByteArray& owner, const QByteArray& name, int count)
{
    QList<QByteArray> items;
    for (int n = 1; n <= count; ++n)
        items.append(issueJson(n, name + " issue " + QByteArray::number(n), n == 2));
    serveList(owner, name, "/issues", items);
}

void FakeGitHub::commits(const QByteArray& owner, const QByteArray& name, const QByteArray& commitsJson)
{
    QList<QByteArray> items;
    const auto doc = QJsonDocument::fromJson(commitsJson).array();
    for (const auto& value : doc)
        items.append(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    serveList(owner, name, "/commits", items);
}

void FakeGitHub::commits(const QByteArray& owner, const QByteArray& name, int count)
{
    QList<QByteArray> items;
    const QDateTime base(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    for (int n = 1; n <= count; ++n)
        items.append(commitJson(QByteArray::number(n).rightJustified(40, '0'),
                                name + " commit " + QByteArray::number(n) + "\n\nbody", base.addSecs(-60 * n)));
    serveList(owner, name, "/commits", items);
}

void FakeGitHub::runs(const QByteArray& owner, const QByteArray& name, const QByteArray& runsJson)
{
    QList<QByteArray> items;
    const auto doc = QJsonDocument::fromJson(runsJson).array();
    for (const auto& value : doc)
        items.append(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    serveList(owner, name, "/actions/runs", items, "workflow_runs");
}

void FakeGitHub::runs(const QByteArray& owner, const QByteArray& name, int count)
{
    static const QList<std::pair<QByteArray, QByteArray>> kMixes{
        {"completed", "success"}, {"completed", "failure"}, {"completed", "cancelled"}, {"in_progress", ""},
        {"queued", ""},           {"completed", "Failure"}, {"completed", "skipped"},
    };
    QList<QByteArray> items;
    for (int n = 1; n <= count; ++n) {
        const auto& mix = kMixes.at((n - 1) % kMixes.size());
        items.append(runJson(n, mix.first, mix.second, n % 5 == 0 ? QByteArray() : name + " CI " + QByteArray::number(n)));
    }
    serveList(owner, name, "/actions/runs", items, "workflow_runs");
}

void FakeGitHub::notifications(const QByteArray& json, int markStatus)
{
    m_server.on("GET", "/notifications", FakeHttpServer::Response::json(200, json));
    m_server.on("PUT", "/notifications", FakeHttpServer::Response(markStatus));
    for (const auto& value : QJsonDocument::fromJson(json).array()) {
        const QByteArray id = value.toObject().value(QStringLiteral("id")).toString().toUtf8();
        m_server.on("PATCH", "/notifications/threads/" + id, FakeHttpServer::Response(markStatus));
    }
}

} // namespace pellory::test
