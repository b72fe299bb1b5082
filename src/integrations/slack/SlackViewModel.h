#pragma once

// What the Slack screens show, read from the integration registry: the
// workspace, its channels with their notification flags, and the figures
// the cards and badges derive from them. The views never call Slack; they
// ask the registry to load its channel list and to flip a flag.

#include "core/async/TaskHandle.h"
#include "data/integrations/IntegrationData.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::slack {

// The kinds of notification routed to the chosen channels; a fixed reference.
enum class SlackNotificationMapping {
    deploymentDown,
    ciFailure,
    agentCompleted,
    prApproved,
    workflowTriggered,
    workflowFailed,
    morningBriefing,
};

namespace mapping {
// Every case in declaration order.
[[nodiscard]] QList<SlackNotificationMapping> all();
// The label, its leading emoji and blank included.
[[nodiscard]] QString rawValue(SlackNotificationMapping kind);
[[nodiscard]] QString description(SlackNotificationMapping kind);
// Exactly one of the seven labels, character for character; else none.
[[nodiscard]] std::optional<SlackNotificationMapping> fromRawValue(const QString& raw);
} // namespace mapping

class SlackViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSample READ isSample NOTIFY changed)
    Q_PROPERTY(QString teamName READ teamName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // [{id, name, isPrivate, marker, memberCount, membersText, selected}]
    Q_PROPERTY(QVariantList channels READ channels NOTIFY changed)
    Q_PROPERTY(QVariantList firstFour READ firstFour NOTIFY changed)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY changed)
    Q_PROPERTY(int monitoredCount READ monitoredCount NOTIFY changed)
    Q_PROPERTY(qint64 memberTotal READ memberTotal NOTIFY changed)
    Q_PROPERTY(bool showList READ showList NOTIFY changed)
    Q_PROPERTY(QString unreadBadgeText READ unreadBadgeText NOTIFY changed)
    Q_PROPERTY(QString onlineText READ onlineText NOTIFY changed)
    // [{label, description}] in declaration order.
    Q_PROPERTY(QVariantList mappings READ mappings CONSTANT)

public:
    // On the shared registry.
    explicit SlackViewModel(QObject* parent = nullptr);
    // `registry` null: shows only what setContent gives.
    explicit SlackViewModel(data::IntegrationsService* registry, QObject* parent = nullptr);

    // For a model without a registry (previews).
    void setContent(bool connected, bool loading, const QString& teamName, const QList<data::SlackChannel>& channels,
                    bool sample);

    [[nodiscard]] bool connected() const { return m_connected; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isSample() const { return m_sample; }
    [[nodiscard]] QString teamName() const { return m_teamName; }
    // The workspace's name, or "Slack Workspace" before one is known.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantList channels() const;
    [[nodiscard]] QVariantList firstFour() const;
    [[nodiscard]] int channelCount() const { return int(m_channels.size()); }
    [[nodiscard]] int monitoredCount() const;
    [[nodiscard]] qint64 memberTotal() const;
    // The detail screen's list shows while there are channels or a load runs.
    [[nodiscard]] bool showList() const { return !m_channels.isEmpty() || m_loading; }
    // "<n> channels" connected, "Slack" not.
    [[nodiscard]] QString unreadBadgeText() const;
    // The workspace's name, else "<n> ch"; "Slack" when not connected.
    [[nodiscard]] QString onlineText() const;
    [[nodiscard]] static QVariantList mappings();

    // The detail screen comes on screen: loads only when the list is empty.
    Q_INVOKABLE void appearDetail();
    // A dashboard component comes on screen: loads whenever Slack is connected.
    Q_INVOKABLE void appearCard();
    // The detail screen's reload: not tied to the screen.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggle(const QString& channelId);
    QCoro::Task<> loadIfEmpty();
    QCoro::Task<> loadIfConnected();

signals:
    void changed();

private:
    void readRegistry();

    QPointer<data::IntegrationsService> m_registry;
    bool m_connected = false;
    bool m_loading = false;
    bool m_sample = false;
    QString m_teamName;
    QList<data::SlackChannel> m_channels;
    TaskHandle m_appear;
};

} // namespace pellory::slack
