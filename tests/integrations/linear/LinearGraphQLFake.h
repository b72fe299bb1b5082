#pragma once

// Linear's GraphQL endpoint on the loopback: one FakeHttpServer route at
// /graphql that tells the six documents apart by their root field, checks each
// against its fixture byte for byte, records what arrived and answers with
// what the test scripted for that document (by default the fixture answer).

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::test {

class LinearGraphQLFake {
public:
    enum class Root { teams, viewer, assignedIssues, teamCycles, projects, notifications, unknown };

    struct Received {
        Root root = Root::unknown;
        QJsonObject body;
        QByteArray authorization;
        QByteArray contentType;
        bool documentMatches = false;
    };

    LinearGraphQLFake()
    {
        for (Root root : allRoots())
            m_answers.insert(root, FakeHttpServer::Response::json(200, defaultAnswer(root)));
        server.on("/graphql", [this](const FakeHttpServer::Request& request) {
            Received received;
            received.body = QJsonDocument::fromJson(request.body).object();
            const QByteArray document = received.body.value(QStringLiteral("query")).toString().toUtf8();
            received.root = rootOf(document);
            received.documentMatches = received.root != Root::unknown && document == fixture(received.root);
            received.authorization = request.header("Authorization");
            received.contentType = request.header("Content-Type");
            this->received.append(received);
            if (auto queued = m_once.find(received.root); queued != m_once.end() && !queued->isEmpty())
                return queued->takeFirst();
            return m_answers.value(received.root, FakeHttpServer::Response(404));
        });
    }

    static QList<Root> allRoots()
    {
        return {Root::teams, Root::viewer, Root::assignedIssues, Root::teamCycles, Root::projects, Root::notifications};
    }

    // Every later request for `root` gets `response`.
    void answer(Root root, FakeHttpServer::Response response) { m_answers.insert(root, std::move(response)); }
    void answerJson(Root root, const QByteArray& json) { answer(root, FakeHttpServer::Response::json(200, json)); }
    // Only the next request for `root` gets `response`.
    void answerOnce(Root root, FakeHttpServer::Response response) { m_once[root].append(std::move(response)); }

    [[nodiscard]] int count(Root root) const
    {
        int n = 0;
        for (const Received& r : received)
            n += r.root == root ? 1 : 0;
        return n;
    }

    // The document text the client must send for `root`, from the fixtures.
    [[nodiscard]] static QByteArray fixture(Root root)
    {
        QFile file(QStringLiteral(LINEAR_FIXTURES "/%1.graphql").arg(name(root)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    [[nodiscard]] static QString name(Root root)
    {
        switch (root) {
        case Root::teams: return QStringLiteral("teams");
        case Root::viewer: return QStringLiteral("viewer");
        case Root::assignedIssues: return QStringLiteral("assignedIssues");
        case Root::teamCycles: return QStringLiteral("teamCycles");
        case Root::projects: return QStringLiteral("projects");
        case Root::notifications: return QStringLiteral("notifications");
        case Root::unknown: break;
        }
        return QStringLiteral("unknown");
    }

    // The root field of a document: the first selection inside `query ... {`.
    [[nodiscard]] static Root rootOf(const QByteArray& document)
    {
        if (document.contains("assignedIssues("))
            return Root::assignedIssues;
        if (document.contains("team(id:"))
            return Root::teamCycles;
        if (document.contains("teams(first:"))
            return Root::teams;
        if (document.contains("projects("))
            return Root::projects;
        if (document.contains("notifications(first:"))
            return Root::notifications;
        if (document.contains("viewer {"))
            return Root::viewer;
        return Root::unknown;
    }

    [[nodiscard]] static QByteArray defaultAnswer(Root root);

    FakeHttpServer server;
    QList<Received> received;

private:
    QHash<Root, FakeHttpServer::Response> m_answers;
    QHash<Root, QList<FakeHttpServer::Response>> m_once;
};

inline QByteArray LinearGraphQLFake::defaultAnswer(Root root)
{
    switch (root) {
    case Root::teams:
        return R"({"data":{"teams":{"nodes":[
            {"id":"team-a","name":"Alpha","key":"ALP","cyclesEnabled":true,"members":{"nodes":[{"id":"u1"},{"id":"u2"}]}},
            {"id":"team-b","name":"Beta","key":"BET","cyclesEnabled":false,"members":{"nodes":[]}}]}}})";
    case Root::viewer:
        return R"({"data":{"viewer":{"id":"user-1","name":"Ada Lovelace","displayName":"ada","email":"ada@example.com","avatarUrl":null}}})";
    case Root::assignedIssues:
        return R"({"data":{"viewer":{"assignedIssues":{"nodes":[
            {"id":"uuid-3","identifier":"ENG-3","title":"Ship the importer","priority":1,"priorityLabel":"Urgent",
             "estimate":2.5,"dueDate":"2024-03-05","url":"https://linear.example/ENG-3",
             "createdAt":"2024-02-01T00:00:00Z","updatedAt":"2024-03-01T00:00:00Z","branchName":"eng-3",
             "state":{"name":"In Progress","color":"#f00","type":"started"},
             "assignee":{"name":"Ada","displayName":"ada","avatarUrl":null},
             "team":{"id":"team-a","name":"Alpha","key":"ALP"},"project":{"name":"Importer"},
             "cycle":{"number":7},"labels":{"nodes":[{"name":"bug","color":"#f00"}]},"extra":"ignored"},
            {"id":"uuid-1","identifier":"ENG-1","title":"Fix the login","priority":2.0,
             "dueDate":"2024-03-04T10:00:00.250Z","url":"https://linear.example/ENG-1",
             "createdAt":"2024-02-01T00:00:00Z","updatedAt":"2024-03-01T00:00:00Z",
             "state":{"name":"Todo","type":"unstarted"},
             "assignee":{"name":null,"displayName":"ada"},"team":null,"project":null,"cycle":null,"labels":null},
            {"id":"uuid-2","identifier":"ENG-2","title":"Write the docs","priority":0,"dueDate":"next week",
             "url":"https://linear.example/ENG-2","createdAt":"2024-02-01T00:00:00Z","updatedAt":"2024-03-01T00:00:00Z",
             "state":{"name":"Backlog","type":"backlog"},"assignee":null}],
            "pageInfo":{"hasNextPage":true,"endCursor":null}}}}})";
    case Root::teamCycles:
        return R"({"data":{"team":{"cycles":{"nodes":[
            {"id":"cyc-1","number":7,"name":"Sprint Seven","startsAt":"2024-03-01T00:00:00Z","endsAt":"2024-03-15T00:00:00.000Z",
             "completedAt":null,"issueCountHistory":[10,12.9],"completedIssueCountHistory":[0,5],"scopeHistory":null},
            {"id":"cyc-2","number":6,"name":null,"startsAt":"2024-02-15T00:00:00Z","endsAt":"soon","completedAt":null},
            {"id":"cyc-3","number":8,"name":null,"startsAt":"2024-03-15T00:00:00Z","endsAt":"2024-03-29T00:00:00Z",
             "completedAt":"garbage","issueCountHistory":[],"completedIssueCountHistory":null}]}}}})";
    case Root::projects:
        return R"({"data":{"projects":{"nodes":[
            {"id":"p1","name":"Importer","description":null,"icon":null,"color":"#0f0","progress":0.4,
             "startDate":"2024-01-01","targetDate":null,"url":"https://linear.example/p1","state":"started",
             "status":null,"lead":null,"teams":{"nodes":[{"key":"ALP"}]},"projectMilestones":{"nodes":[]}},
            {"id":"p2","name":"Billing","progress":1,"url":"https://linear.example/p2","state":"planned",
             "status":{"type":"started","name":"In Flight","health":"atRisk"},
             "lead":{"name":null,"displayName":"grace","avatarUrl":"https://img.example/g.png"},
             "teams":{"nodes":[{"key":"ALP"},{"key":"BET"}]},
             "projectMilestones":{"nodes":[{"id":"m2","name":"Beta","targetDate":null,"sortOrder":20.5},
                                           {"id":"m1","name":"Alpha","targetDate":"2024-04-01","sortOrder":10}]}}]}}})";
    case Root::notifications:
        return R"({"data":{"notifications":{"nodes":[
            {"id":"n1","type":"issueComment","readAt":null,"createdAt":"2024-03-01T09:00:00Z",
             "issue":{"identifier":"ENG-3","title":"Ship the importer","url":"https://linear.example/ENG-3"},
             "actor":{"name":"Grace","displayName":"grace"},"comment":{"body":"Looks good"}},
            {"id":"n2","type":"projectUpdate","readAt":"2024-03-02T09:00:00Z","createdAt":"2024-03-01T10:00:00Z",
             "project":{"name":"Billing"},"actor":{"name":null,"displayName":"grace"}},
            {"id":"n3","type":"system","readAt":null,"createdAt":"2024-03-01T11:00:00Z"}]}}})";
    case Root::unknown:
        break;
    }
    return "{}";
}

} // namespace pellory::test
