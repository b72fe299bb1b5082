#pragma once

// The view models of one connected Vercel account's screen: the seven-tab
// detail view, its overview tab and its settings tab. Each reads the shared
// client and the integration registry as they stand and says when to redraw.

#include "core/async/TaskHandle.h"
#include "integrations/vercel/VercelService.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::vercel {

// Starts from the shared client unless given another.
class VercelViewModelBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void setService(VercelService* service);
    [[nodiscard]] VercelService& service() const;

signals:
    // Every change the client or the registry announces, and the view model's own.
    void changed();

private:
    void watch();

    mutable QPointer<VercelService> m_service;
    QList<QMetaObject::Connection> m_connections;
};

// VercelIntegrationDetailView: the tab bar and, while shown, the client's loads
// and periodic refresh.
class VercelDetailViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString connectionId MEMBER m_connectionId NOTIFY connectionIdChanged)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)

public:
    using VercelViewModelBase::VercelViewModelBase;
    // The seven labels in order; a label names a tab exactly.
    [[nodiscard]] static QStringList tabLabels();
    [[nodiscard]] static bool isTab(const QString& label) { return tabLabels().contains(label); }

    [[nodiscard]] QString selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] QVariantList tabs() const;

    // Loads what the client lacks, then (re)starts its refresh.
    Q_INVOKABLE void appear();
    // Stops the client's refresh, whoever started it.
    Q_INVOKABLE void disappear();
    [[nodiscard]] QCoro::Task<> appearTask();

signals:
    void connectionIdChanged();
    void selectedTabChanged();

private:
    QString m_connectionId;
    QString m_selectedTab = QStringLiteral("Overview");
};

// VercelOverviewTab: figures, the ten newest production deployments, quick
// actions and, with two or more accounts, the accounts.
class VercelOverviewViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString teamText READ teamText NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY stateChanged)
    Q_PROPERTY(QVariantList recentDeployments READ recentDeploymentRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY stateChanged)
    Q_PROPERTY(bool showAccounts READ showAccounts NOTIFY stateChanged)

public:
    explicit VercelOverviewViewModel(QObject* parent = nullptr);

    // The signed-in user's name; empty when nobody is known (the header then says only "Connected").
    [[nodiscard]] QString userName() const;
    [[nodiscard]] QString teamText() const;
    [[nodiscard]] bool isLoading() const { return service().isLoading(); }
    [[nodiscard]] QList<VercelDeployment> recentDeployments() const;
    [[nodiscard]] int errorProjectCount() const;
    [[nodiscard]] int buildingProjectCount() const;
    // Label, value and tone of "Projects", "Errors", "Building", "Avg Build".
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList recentDeploymentRows() const;
    [[nodiscard]] QVariantList accounts() const;
    [[nodiscard]] bool showAccounts() const { return service().connectedVercelConnections().size() >= 2; }

    // Header refresh: missing team ids one by one, then all projects and deployments.
    Q_INVOKABLE void refresh();
    [[nodiscard]] QCoro::Task<> refreshTask();
    // The "Refresh" quick action: all projects, then all deployments.
    Q_INVOKABLE void quickRefresh();
    Q_INVOKABLE void openVercel();
    Q_INVOKABLE void openDeploymentRadar();
    static QCoro::Task<> refreshAllAndDeployments(QPointer<VercelService> service);

signals:
    void stateChanged();

};

// VercelSettingsTab: the account's details, reconnect, auto refresh, the
// accounts and disconnect.
class VercelSettingsViewModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(QString maskedToken READ maskedTokenText NOTIFY stateChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY stateChanged)
    Q_PROPERTY(QString teamText READ teamText NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString statusTone READ statusTone NOTIFY stateChanged)
    Q_PROPERTY(QString connectedText READ connectedText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY stateChanged)
    Q_PROPERTY(bool isReconnecting READ isReconnecting NOTIFY stateChanged)
    Q_PROPERTY(QString reconnectResult READ reconnectResult NOTIFY stateChanged)
    Q_PROPERTY(QString reconnectTone READ reconnectTone NOTIFY stateChanged)
    Q_PROPERTY(QString pollingInterval READ pollingInterval NOTIFY stateChanged)
    Q_PROPERTY(QStringList pollingChoices READ pollingChoices CONSTANT)

public:
    explicit VercelSettingsViewModel(QObject* parent = nullptr);

    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);
    [[nodiscard]] std::optional<data::IntegrationConnection> connection() const;
    [[nodiscard]] QString maskedTokenText() const;
    [[nodiscard]] QString userName() const;
    [[nodiscard]] QString teamText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString statusTone() const;
    [[nodiscard]] QString connectedText() const;
    [[nodiscard]] QVariantList accounts() const;
    [[nodiscard]] bool isReconnecting() const { return m_isReconnecting; }
    [[nodiscard]] QString reconnectResult() const { return m_reconnectResult.value_or(QString()); }
    [[nodiscard]] QString reconnectTone() const;
    [[nodiscard]] QString pollingInterval() const { return m_pollingInterval; }
    [[nodiscard]] static QStringList pollingChoices();

    // Checks this connection's own token; the result line tells that outcome.
    Q_INVOKABLE void reconnect();
    [[nodiscard]] QCoro::Task<> reconnectTask();
    // A change of the picker: "Off" stops the refresh, any other choice (re)starts it.
    Q_INVOKABLE void choosePollingInterval(const QString& choice);
    Q_INVOKABLE void disconnectAccount();

signals:
    void stateChanged();


private:
    QString m_connectionId;
    QString m_pollingInterval = QStringLiteral("30s");
    bool m_isReconnecting = false;
    std::optional<QString> m_reconnectResult;
};

} // namespace pellory::vercel
