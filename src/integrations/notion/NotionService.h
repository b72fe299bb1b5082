#pragma once

// The application's one client of Notion's REST interface: with the key on
// the user's Notion connection it loads the 50 most recently edited pages, up
// to 50 databases and the workspace's users in one refresh of three parallel
// requests, and keeps them as observable state for the Notion cards and the
// widget snapshot. Failures land in `lastError`; lists are only ever
// replaced by a successful decode. Main thread only.

#include "core/http/HttpPipeline.h"
#include "integrations/notion/NotionRecords.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class ErrorNotificationService;
namespace data {
class IntegrationsService;
}
}

namespace pellory::notion {

class NotionService final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("NotionService is the shared Notion client")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingPages READ isLoadingPages NOTIFY isLoadingPagesChanged)
    Q_PROPERTY(bool isLoadingDatabases READ isLoadingDatabases NOTIFY isLoadingDatabasesChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(QString workspaceName READ workspaceNameText NOTIFY workspaceNameChanged)
    Q_PROPERTY(qint64 totalPageCount READ totalPageCount NOTIFY totalPageCountChanged)

public:
    static constexpr int pageSize = 50;
    static constexpr int recentPageCount = 10;
    static inline const QByteArray notionVersion = QByteArrayLiteral("2022-06-28");
    // The settings key that may point the client at another address (tests, proxies).
    static inline const QString baseUrlSetting = QStringLiteral("notionAPIBaseURL");

    struct Dependencies {
        data::IntegrationsService* integrations = nullptr; // the shared registry when null
        ErrorNotificationService* errors = nullptr;        // the shared service when null
        std::optional<QUrl> baseUrl;                       // the setting, else Notion's own address
    };

    explicit NotionService(Dependencies dependencies, QObject* parent = nullptr);
    ~NotionService() override;

    [[nodiscard]] static NotionService& shared();
    // The settings' address, else "https://api.notion.com".
    [[nodiscard]] static QUrl defaultBaseUrl();

    // ---- state ----
    [[nodiscard]] const QList<NotionPage>& pages() const { return m_pages; }
    [[nodiscard]] const QList<NotionDatabase>& databases() const { return m_databases; }
    [[nodiscard]] const QList<NotionUser>& users() const { return m_users; }
    [[nodiscard]] const QList<NotionPage>& recentPages() const { return m_recentPages; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingPages() const { return m_isLoadingPages; }
    [[nodiscard]] bool isLoadingDatabases() const { return m_isLoadingDatabases; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] QString lastErrorText() const { return m_lastError.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& workspaceName() const { return m_workspaceName; }
    [[nodiscard]] QString workspaceNameText() const { return m_workspaceName.value_or(QString()); }
    [[nodiscard]] qint64 totalPageCount() const { return m_totalPageCount; }
    [[nodiscard]] const QUrl& baseUrl() const { return m_pipeline.baseUrl(); }

    // The cached key, else the Notion connection's non-empty "apiKey" (then cached).
    [[nodiscard]] std::optional<QString> apiKey();
    // Pages not archived and edited at or after the same wall-clock time 7 days ago.
    [[nodiscard]] QList<NotionPage> pagesEditedThisWeek() const;

    // Never throws. Without a key nothing changes and nothing is sent.
    QCoro::Task<> refreshAll();
    Q_INVOKABLE void startRefreshAll();

    // Test and preview seams: put lists in place as a decode would.
    void setPages(QList<NotionPage> pages, std::optional<qint64> total = std::nullopt);
    void setDatabases(QList<NotionDatabase> databases);
    void setUsers(QList<NotionUser> users);

signals:
    void pagesChanged();
    void databasesChanged();
    void usersChanged();
    void isLoadingChanged();
    void isLoadingPagesChanged();
    void isLoadingDatabasesChanged();
    void lastErrorChanged();
    void workspaceNameChanged();
    void totalPageCountChanged();

private:
    QCoro::Task<> fetchPages();
    QCoro::Task<> fetchDatabases();
    QCoro::Task<> fetchUsers();
    QCoro::Task<std::optional<QByteArray>> post(QString path, QJsonObject body);
    QCoro::Task<std::optional<QByteArray>> get(QString path);
    QCoro::Task<std::optional<QByteArray>> send(QByteArray method, QString path, std::optional<QByteArray> body);
    // The response's "results" when the bytes are a JSON object holding a list of objects there.
    static std::optional<std::pair<QJsonObject, QList<QJsonObject>>> readResults(const QByteArray& bytes);

    data::IntegrationsService* integrations() const;
    ErrorNotificationService* errors() const;
    void watchConnections();
    void setLastError(const std::optional<QString>& error);
    void setIsLoading(bool loading);
    void setIsLoadingPages(bool loading);
    void setIsLoadingDatabases(bool loading);

    data::IntegrationsService* m_integrations;
    ErrorNotificationService* m_errors;
    bool m_watching = false;
    http::Pipeline m_pipeline;
    QList<NotionPage> m_pages;
    QList<NotionDatabase> m_databases;
    QList<NotionUser> m_users;
    QList<NotionPage> m_recentPages;
    bool m_isLoading = false;
    bool m_isLoadingPages = false;
    bool m_isLoadingDatabases = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_workspaceName;
    qint64 m_totalPageCount = 0;
    std::optional<QString> m_cachedToken;
};

} // namespace pellory::notion
