#pragma once

// View models of the Render dashboard cards: the cron jobs with "Run Now",
// database health, recent deploys and one service's deploy timeline. Each
// reads the shared client (the one the `Render` singleton hands out) and
// starts its load when QML completes it; that load is cancelled with it.
// Colours are palette names ("hvSuccess", "hvWarning", "hvDanger", "secondary").

#include "core/async/TaskHandle.h"
#include "integrations/render/RenderService.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::render {

// What every Render card shares: the client, whether Render is connected and
// one `changed` signal for any change the card reads.
class RenderCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QVariant connectionId MEMBER m_connectionId)

public:
    explicit RenderCardModel(QObject* parent = nullptr);
    ~RenderCardModel() override;

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] bool connected() const;
    [[nodiscard]] virtual QString mode() const = 0;
    [[nodiscard]] RenderService& service() const { return *m_service; }

    Q_INVOKABLE void openDashboard() const;
    Q_INVOKABLE void connectRender() const;

signals:
    void changed();

protected:
    // Started once when the card appears; `stop` fires when the card goes.
    virtual void startLoad() = 0;
    TaskHandle m_load;

private:
    QPointer<RenderService> m_service;
    QVariant m_connectionId;
};

// The cron jobs with their schedule, last run and a "Run Now" each.
class RenderCronJobModel : public RenderCardModel {
    Q_OBJECT
    QML_ELEMENT
    // Empty unless connected with cron jobs.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // id, name, schedule (empty without), lastRun ("Last: …" or empty), suspended, triggering.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit RenderCronJobModel(QObject* parent = nullptr);

    // "notConnected", "loading", "empty" or "list".
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] const QSet<QString>& triggeringIds() const { return m_triggeringIds; }

    // Runs the job now; the run and its reload outlive the card.
    Q_INVOKABLE void run(const QString& id);
    // The run is over (called by the runs' owner while the card lives).
    void finished(const QString& id);

protected:
    void startLoad() override;

private:
    QSet<QString> m_triggeringIds;
};

// Owns cron runs started from cards, so a run and the reload after it finish
// when the card that started them has gone.
class RenderCronRuns {
public:
    static void start(RenderService& service, const QString& id, QPointer<RenderCronJobModel> card);
    [[nodiscard]] static int running();
};

// PostgreSQL databases and Key-Value instances with a health dot each.
class RenderDatabaseHealthModel : public RenderCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // id, name, region, version ("v16" or empty), plan, color.
    Q_PROPERTY(QVariantList postgresRows READ postgresRows NOTIFY changed)
    Q_PROPERTY(QVariantList keyValueRows READ keyValueRows NOTIFY changed)

public:
    explicit RenderDatabaseHealthModel(QObject* parent = nullptr);

    // "notConnected", "loading", "empty" or "list".
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QVariantList postgresRows() const;
    [[nodiscard]] QVariantList keyValueRows() const;

protected:
    void startLoad() override;
};

// The newest deploys across services.
class RenderDeployCardModel : public RenderCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showRefresh READ showRefresh NOTIFY changed)
    // id, statusText, statusColor, service, detail, detailIsCommit, duration, ago.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static constexpr int maxRows = 6;
    explicit RenderDeployCardModel(QObject* parent = nullptr);

    // "notConnected", "loading", "empty" or "list".
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] bool showRefresh() const;
    [[nodiscard]] QList<RenderDeploy> displayedDeploys() const;
    [[nodiscard]] QVariantList rows() const;

    // Reloads the recent deploys; runs to its end.
    Q_INVOKABLE void refresh() const;

protected:
    void startLoad() override;
};

// One service's deploy history, the service picked from chips.
class RenderDeployTimelineModel : public RenderCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedServiceId READ selectedServiceIdText NOTIFY changed)
    Q_PROPERTY(bool isLoadingHistory READ isLoadingHistory NOTIFY changed)
    Q_PROPERTY(bool showPicker READ showPicker NOTIFY changed)
    Q_PROPERTY(bool showRefresh READ showRefresh NOTIFY changed)
    // id, name, icon, selected: every service but cron jobs.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // id, statusText, statusColor, hash, duration, message, trigger, ago.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static constexpr int historyLimit = 50;
    explicit RenderDeployTimelineModel(QObject* parent = nullptr);

    // "notConnected", "select", "loading", "empty" or "timeline".
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] const std::optional<QString>& selectedServiceId() const { return m_selectedServiceId; }
    [[nodiscard]] QString selectedServiceIdText() const { return m_selectedServiceId.value_or(QString()); }
    [[nodiscard]] bool isLoadingHistory() const { return m_isLoadingHistory; }
    [[nodiscard]] const QList<RenderDeploy>& deployHistory() const { return m_history; }
    [[nodiscard]] bool showPicker() const;
    [[nodiscard]] bool showRefresh() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantList rows() const;

    Q_INVOKABLE void selectService(const QString& id);
    Q_INVOKABLE void reload();

protected:
    void startLoad() override;

private:
    void servicesChanged();
    QCoro::Task<> loadHistory(QString id, std::stop_token stop = {});

    std::optional<QString> m_selectedServiceId;
    QList<RenderDeploy> m_history;
    bool m_isLoadingHistory = false;
    bool m_appeared = false;
};

} // namespace pellory::render
