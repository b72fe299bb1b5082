#pragma once

// The one client of Bitbucket Cloud's REST interface (version 2.0). Every
// request carries HTTP Basic credentials built from the username and app
// password the client holds when the request is built; listings read only
// the first page they ask for.
//
//   auto& bitbucket = BitbucketService::shared();
//   bitbucket.setUsername(u"ada"_s);
//   bitbucket.setAppPassword(secret);
//   const QList<BBPullRequest> open = co_await bitbucket.listPullRequests(u"ada"_s, u"tools"_s);
//
// Failures: BitbucketService::BBError for a refused or failed answer; a
// transport failure (http::TransportError), a cancellation and a decoding
// failure (json::DecodeError) reach the caller as they are. Nothing is
// logged.

#include "core/http/HttpPipeline.h"
#include "integrations/bitbucket/BitbucketRecords.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>

namespace pellory::bitbucket {

class BitbucketService {
public:
    // The client's failure, shown by its description.
    class BBError : public std::exception {
    public:
        enum class Kind {
            Network,            // the answer was unusable; carries the underlying error
            InvalidCredentials, // "Invalid Bitbucket credentials."
        };

        [[nodiscard]] static BBError invalidCredentials();
        [[nodiscard]] static BBError network(http::TransportError underlying);

        [[nodiscard]] Kind kind() const { return m_kind; }
        [[nodiscard]] const QString& description() const { return m_description; }
        // The error a Network failure carries.
        [[nodiscard]] const std::optional<http::TransportError>& underlying() const { return m_underlying; }
        [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

    private:
        BBError(Kind kind, QString description, std::optional<http::TransportError> underlying);

        Kind m_kind;
        QString m_description;
        std::optional<http::TransportError> m_underlying;
        QByteArray m_what;
    };

    // The answer of the current-user endpoint.
    struct BBUserResponse {
        std::optional<QString> displayName;
        std::optional<QString> accountId;

        [[nodiscard]] static BBUserResponse fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        bool operator==(const BBUserResponse&) const = default;
    };

    // Elements of the branch and tag pages, reduced to their names at once.
    struct BranchItem {
        QString name;

        [[nodiscard]] static BranchItem fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        bool operator==(const BranchItem&) const = default;
    };
    struct TagItem {
        QString name;

        [[nodiscard]] static TagItem fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
        bool operator==(const TagItem&) const = default;
    };

    static constexpr std::chrono::milliseconds pageTimeout{std::chrono::seconds(15)};
    static constexpr std::chrono::milliseconds textTimeout{std::chrono::seconds(20)};
    static constexpr std::chrono::milliseconds checkTimeout{std::chrono::seconds(10)};

    // Bitbucket's API origin over HTTPS, without a path.
    [[nodiscard]] static QUrl defaultBaseUrl();
    // The client every part of the application uses, with empty credentials
    // until someone sets them.
    [[nodiscard]] static BitbucketService& shared();

    // A client of its own against `baseUrl` (tests point it at a fake).
    explicit BitbucketService(QUrl baseUrl = defaultBaseUrl());

    [[nodiscard]] const QUrl& baseUrl() const { return m_pipeline.baseUrl(); }

    [[nodiscard]] QString username() const { return m_credentials->username; }
    void setUsername(QString username) { m_credentials->username = std::move(username); }
    [[nodiscard]] QString appPassword() const { return m_credentials->appPassword; }
    void setAppPassword(QString appPassword) { m_credentials->appPassword = std::move(appPassword); }

    // Checks the pair against the current-user endpoint. On a 200 answer that
    // decodes, stores the pair and returns the account's display name, else
    // its account id, else `username`. Any other answer fails with
    // InvalidCredentials and changes nothing.
    [[nodiscard]] QCoro::Task<QString> validateCredentials(QString username, QString appPassword,
                                                           std::stop_token stop = {});

    // Open pull requests in server order (first page).
    [[nodiscard]] QCoro::Task<QList<BBPullRequest>> listPullRequests(QString workspace, QString slug,
                                                                     std::stop_token stop = {});
    // The 10 newest pipeline runs, newest first.
    [[nodiscard]] QCoro::Task<QList<BBPipeline>> listPipelines(QString workspace, QString slug,
                                                               std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<QString> pullRequestDiff(QString workspace, QString slug, qint64 id,
                                                       std::stop_token stop = {});
    // The first 50 names, in server order.
    [[nodiscard]] QCoro::Task<QStringList> listBranches(QString workspace, QString slug, std::stop_token stop = {});
    [[nodiscard]] QCoro::Task<QStringList> listTags(QString workspace, QString slug, std::stop_token stop = {});

    // The body of `path` (an escaped address relative to the API origin,
    // query allowed; see repositoryAddress) as UTF-8 text; the empty text
    // when it is not valid UTF-8.
    [[nodiscard]] QCoro::Task<QString> fetchText(QString path, std::stop_token stop = {});

    // One page of T from `path` (escaped, as for fetchText).
    template <class T>
    [[nodiscard]] QCoro::Task<BBPage<T>> fetchPage(QString path, std::stop_token stop = {})
    {
        const QByteArray body = co_await fetchJson(std::move(path), std::move(stop));
        co_return json::decode<BBPage<T>>(QByteArrayView(body), bitbucketDateRule());
    }

    // The escaped address of `segments` below the repository: every
    // segment, workspace and slug escaped whole (a "/", "?", "#" or ";" in a
    // ref stays inside its segment), then the query pairs, escaped as values.
    [[nodiscard]] static QString repositoryAddress(QStringView workspace, QStringView slug,
                                                   const QStringList& segments = {},
                                                   const QList<QPair<QString, QString>>& query = {});

private:
    struct Credentials {
        QString username;
        QString appPassword;
    };

    // The 2xx body of a JSON listing, after the status rules.
    [[nodiscard]] QCoro::Task<QByteArray> fetchJson(QString path, std::stop_token stop);

    // Shared with requests in flight, which may outlive a client of a test.
    std::shared_ptr<Credentials> m_credentials;
    http::Pipeline m_pipeline;
};

} // namespace pellory::bitbucket
