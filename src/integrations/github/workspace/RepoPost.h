#pragma once
// The new-item sheets (issue, pull request, branch) post one JSON body to an
// endpoint of the repository and show either the created record or the
// failure's text; a cancelled request shows nothing.
#include "core/async/Cancelled.h"
#include "core/http/UrlEncoding.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace pellory::github {

template <class Record>
struct RepoPostOutcome {
    std::optional<Record> created;
    QString failure;
    bool cancelled = false;
};

// POSTs `body` to repos/<owner>/<repo>/<endpoint>; owner and repo are encoded
// as path segments, `endpoint` is taken as written.
template <class Record>
QCoro::Task<RepoPostOutcome<Record>> postToRepo(GitHubService& service, QString owner, QString repo, QString endpoint,
                                                QByteArray body)
{
    const QString path = QStringLiteral("repos/") + http::encodePathSegment(owner) + u'/'
        + http::encodePathSegment(repo) + u'/' + endpoint;
    RepoPostOutcome<Record> outcome;
    try {
        auto request = service.request<Record>(path, QByteArrayLiteral("POST"), std::move(body));
        outcome.created = co_await std::move(request);
    } catch (const GitHubError& error) {
        outcome.failure = error.description();
    } catch (const Cancelled&) {
        outcome.cancelled = true;
    } catch (const std::exception& error) {
        outcome.failure = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

} // namespace pellory::github
