#pragma once

// The Render screen's own state over the shared client: the selected tab, the
// Sync action, the screen's and each tab's load on appearance, the Deploys
// tab's chosen service and its history, and the Metrics tab's chosen web
// service. The rows and chart series come from the client as the `Render`
// singleton gives them. Colours are palette names.

#include "core/async/LatestOnly.h"
#include "core/async/TaskHandle.h"
#include "integrations/render/RenderDetailRows.h"
#include "integrations/render/RenderService.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::render {

class RenderDetailModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant connection MEMBER m_connection)
    Q_PROPERTY(QString selectedTab READ selectedTabText NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    // label, value, color ("label" for the primary text colour).
    Q_PROPERTY(QVariantList pills READ pills NOTIFY changed)
    // "grid", "loading" or "none".
    Q_PROPERTY(QString servicesState READ servicesState NOTIFY changed)
    Q_PROPERTY(QString servicesSubtitle READ servicesSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY changed)
    Q_PROPERTY(bool databasesLoading READ databasesLoading NOTIFY changed)
    Q_PROPERTY(QString postgresSubtitle READ postgresSubtitle NOTIFY changed)
    Q_PROPERTY(QString keyValueSubtitle READ keyValueSubtitle NOTIFY changed)
    Q_PROPERTY(QString envGroupsSubtitle READ envGroupsSubtitle NOTIFY changed)
    // id, name, icon, selected.
    Q_PROPERTY(QVariantList deployChips READ deployChips NOTIFY changed)
    Q_PROPERTY(QString selectedServiceId READ selectedServiceIdText NOTIFY changed)
    // "select", "loading", "empty" or "list".
    Q_PROPERTY(QString historyState READ historyState NOTIFY changed)
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY changed)
    // id, name, selected.
    Q_PROPERTY(QVariantList metricsChips READ metricsChips NOTIFY changed)
    Q_PROPERTY(QString metricsServiceId READ metricsServiceIdText NOTIFY changed)
    // "select", "loading" or "charts".
    Q_PROPERTY(QString metricsState READ metricsState NOTIFY changed)

public:
    static constexpr int historyLimit = 50;
    static constexpr int recentLimit = 10;

    explicit RenderDetailModel(QObject* parent = nullptr);
    ~RenderDetailModel() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] RenderTab selectedTab() const { return m_selectedTab; }
    [[nodiscard]] QString selectedTabText() const { return rawValue(m_selectedTab); }
    [[nodiscard]] bool syncing() const;
    [[nodiscard]] QVariantList pills() const;
    [[nodiscard]] QString servicesState() const;
    [[nodiscard]] QString servicesSubtitle() const;
    [[nodiscard]] QVariantList recentRows() const;
    [[nodiscard]] bool databasesLoading() const;
    [[nodiscard]] QString postgresSubtitle() const;
    [[nodiscard]] QString keyValueSubtitle() const;
    [[nodiscard]] QString envGroupsSubtitle() const;
    [[nodiscard]] QVariantList deployChips() const;
    [[nodiscard]] const std::optional<QString>& selectedServiceId() const { return m_selectedServiceId; }
    [[nodiscard]] QString selectedServiceIdText() const { return m_selectedServiceId.value_or(QString()); }
    [[nodiscard]] QString historyState() const;
    [[nodiscard]] const QList<RenderDeploy>& serviceDeployHistory() const { return m_history; }
    [[nodiscard]] bool isLoadingDeployHistory() const { return m_isLoadingDeployHistory; }
    [[nodiscard]] QVariantList historyRows() const;
    [[nodiscard]] QVariantList metricsChips() const;
    [[nodiscard]] QString metricsServiceIdText() const { return m_metricsServiceId.value_or(QString()); }
    [[nodiscard]] QString metricsState() const;

    // A tab by its title; anything else is ignored.
    Q_INVOKABLE void selectTab(const QString& title);
    // Sync: reloads services, recent deploys, databases and groups when a key exists; runs to its end.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void selectDeployService(const QString& id);
    Q_INVOKABLE void selectMetricsService(const QString& id);

signals:
    void changed();

private:
    [[nodiscard]] RenderService& service() const { return *m_service; }
    void startTabTask();
    void loadDeployHistory(const QString& id);

    QPointer<RenderService> m_service;
    QVariant m_connection;
    RenderTab m_selectedTab = RenderTab::overview;
    std::optional<QString> m_selectedServiceId;
    QList<RenderDeploy> m_history;
    bool m_isLoadingDeployHistory = false;
    std::optional<QString> m_metricsServiceId;
    bool m_complete = false;
    TaskHandle m_screenLoad;
    TaskHandle m_tabLoad;
    LatestOnly<QList<RenderDeploy>> m_historyLoad{"render detail history"};
};

} // namespace pellory::render
