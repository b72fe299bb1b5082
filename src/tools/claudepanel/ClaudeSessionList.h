#pragma once

// The session list of one project: search, the four orders and the agent
// badges, plus the QML model of the list.

#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qqmlregistration.h>

namespace pellory::claude {

enum class SessionSortOrder { dateDesc, dateAsc, tokensDesc, messagesDesc };

[[nodiscard]] QList<SessionSortOrder> allSortOrders();
// "Newest", "Oldest", "Most Tokens", "Most Messages".
[[nodiscard]] QString rawValue(SessionSortOrder order);
[[nodiscard]] std::optional<SessionSortOrder> sortOrderFromRawValue(QStringView raw);

// Whether the slug, the branch or an agent description holds `lowerQuery`.
[[nodiscard]] bool sessionMatches(const ClaudeSessionSummary& session, const QString& lowerQuery);
// The sessions that match `searchText` (untrimmed), in `order`; stable.
[[nodiscard]] QList<ClaudeSessionSummary> filteredSessions(const QList<ClaudeSessionSummary>& sessions,
                                                           const QString& searchText, SessionSortOrder order);

// "EXP", "PLN", "GEN", "FIL", else the type's first three characters upper-cased.
[[nodiscard]] QString agentAbbreviation(const QString& agentType);
// The palette name of the type's colour: hvPrimary, hvWarning, hvSuccess,
// hvSecondary, else "gray".
[[nodiscard]] QString agentColor(const QString& agentType);
// The distinct types by first appearance, at most three.
[[nodiscard]] QStringList badgeTypes(const QStringList& agentTypes);

class ClaudeSessionListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::claude::ClaudePanelService* service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(QString folderName READ folderName WRITE setFolderName NOTIFY folderNameChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(QStringList sortOptions READ sortOptions CONSTANT)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY rowsChanged)

public:
    explicit ClaudeSessionListModel(QObject* parent = nullptr);

    [[nodiscard]] ClaudePanelService* service() const { return m_service; }
    void setService(ClaudePanelService* service);
    [[nodiscard]] QString folderName() const { return m_folderName; }
    void setFolderName(const QString& folderName);
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString sortOrder() const { return rawValue(m_sortOrder); }
    void setSortOrder(const QString& order);
    [[nodiscard]] QStringList sortOptions() const;
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] QString countText() const;

signals:
    void serviceChanged();
    void folderNameChanged();
    void searchTextChanged();
    void sortOrderChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<ClaudePanelService> m_service;
    QString m_folderName;
    QString m_searchText;
    SessionSortOrder m_sortOrder = SessionSortOrder::dateDesc;
    QVariantList m_rows;
};

} // namespace pellory::claude
