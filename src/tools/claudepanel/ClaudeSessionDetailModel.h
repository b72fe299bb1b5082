#pragma once

// The session detail sheet's model: the header from the session's summary
// and the conversation loaded from its log. The load runs on a worker
// thread; closing the sheet (destroying the model) stops it and drops its
// result.

#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qqmlregistration.h>

#include <stop_token>

template <class T>
class QFutureWatcher;

namespace pellory::claude {

// "User", "Claude", "Tool", "System"; symbol; palette colour name; line limit.
struct MessageLook {
    QString label;
    QString symbol;
    QString color;
    int lineLimit;
};
[[nodiscard]] MessageLook messageLook(ClaudeMessage::MessageType type);
// "Session " and the first 8 characters of the id, when there is no slug.
[[nodiscard]] QString sessionTitle(const ClaudeSessionSummary& session);

class ClaudeSessionDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::claude::ClaudePanelService* service READ service WRITE setService NOTIFY headerChanged)
    Q_PROPERTY(QString folderName READ folderName WRITE setFolderName NOTIFY headerChanged)
    Q_PROPERTY(QString sessionId READ sessionId WRITE setSessionId NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString branch READ branch NOTIFY headerChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY headerChanged)
    Q_PROPERTY(QString versionText READ versionText NOTIFY headerChanged)
    Q_PROPERTY(QString messagesText READ messagesText NOTIFY headerChanged)
    Q_PROPERTY(QString tokensText READ tokensText NOTIFY headerChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadedChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY loadedChanged)
    // {agentType, description}
    Q_PROPERTY(QVariantList agents READ agents NOTIFY loadedChanged)
    // {kind, label, symbol, color, lineLimit, toolName, timeText, text, tokensLine}
    Q_PROPERTY(QVariantList messages READ messages NOTIFY loadedChanged)

public:
    explicit ClaudeSessionDetailModel(QObject* parent = nullptr);
    ~ClaudeSessionDetailModel() override;

    [[nodiscard]] ClaudePanelService* service() const { return m_service; }
    void setService(ClaudePanelService* service);
    [[nodiscard]] QString folderName() const { return m_folderName; }
    void setFolderName(const QString& folderName);
    [[nodiscard]] QString sessionId() const { return m_sessionId; }
    void setSessionId(const QString& sessionId);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString branch() const;
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QString messagesText() const;
    [[nodiscard]] QString tokensText() const;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool hasDetail() const { return m_detail.has_value(); }
    [[nodiscard]] QVariantList agents() const;
    [[nodiscard]] QVariantList messages() const;
    [[nodiscard]] const std::optional<ClaudeSessionDetail>& detail() const { return m_detail; }

    // Starts the one load of this sheet.
    Q_INVOKABLE void load();

signals:
    void headerChanged();
    void loadedChanged();

private:
    void findSession();

    QPointer<ClaudePanelService> m_service;
    QString m_folderName;
    QString m_sessionId;
    ClaudeSessionSummary m_session;
    bool m_started = false;
    bool m_isLoading = true;
    std::optional<ClaudeSessionDetail> m_detail;
    std::stop_source m_stop;
    QFutureWatcher<std::optional<ClaudeSessionDetail>>* m_watcher = nullptr;
};

} // namespace pellory::claude
