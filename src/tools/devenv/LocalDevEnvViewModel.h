#pragma once

#include "tools/devenv/DevEnvRecords.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

namespace pellory::devenv {

// The state behind the local dev environment screen: the engine's processes,
// listening ports and machine figures, the filtered process list and the
// stop requests. Made with its screen; nothing polls.
class LocalDevEnvViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList filteredProcesses READ filteredProcessRows NOTIFY listsChanged)
    Q_PROPERTY(QVariantList ports READ portRows NOTIFY portsChanged)
    Q_PROPERTY(QVariantList categoryCounts READ categoryCountRows NOTIFY processesChanged)
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices CONSTANT)
    Q_PROPERTY(int processCount READ processCount NOTIFY processesChanged)
    Q_PROPERTY(int portCount READ portCount NOTIFY portsChanged)
    Q_PROPERTY(QVariantMap statCards READ statCards NOTIFY cardsChanged)
    Q_PROPERTY(bool isLoadingProcesses READ isLoadingProcesses NOTIFY isLoadingProcessesChanged)
    Q_PROPERTY(bool isLoadingPorts READ isLoadingPorts NOTIFY isLoadingPortsChanged)
    Q_PROPERTY(bool isLoadingStats READ isLoadingStats NOTIFY isLoadingStatsChanged)
    Q_PROPERTY(QString processError READ processErrorText NOTIFY processErrorChanged)
    Q_PROPERTY(bool hasProcessError READ hasProcessError NOTIFY processErrorChanged)
    Q_PROPERTY(QString portError READ portErrorText NOTIFY portErrorChanged)
    Q_PROPERTY(bool hasPortError READ hasPortError NOTIFY portErrorChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    // -1 for all categories, else the category's position.
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex WRITE setSelectedCategoryIndex NOTIFY selectedCategoryChanged)

public:
    explicit LocalDevEnvViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<DevProcess>& processes() const { return m_processes; }
    [[nodiscard]] const QList<BoundPort>& ports() const { return m_ports; }
    [[nodiscard]] const SystemStats& stats() const { return m_stats; }
    [[nodiscard]] bool isLoadingProcesses() const { return m_isLoadingProcesses; }
    [[nodiscard]] bool isLoadingPorts() const { return m_isLoadingPorts; }
    [[nodiscard]] bool isLoadingStats() const { return m_isLoadingStats; }
    [[nodiscard]] const std::optional<QString>& processError() const { return m_processError; }
    [[nodiscard]] const std::optional<QString>& portError() const { return m_portError; }
    [[nodiscard]] QString processErrorText() const { return m_processError.value_or(QString()); }
    [[nodiscard]] QString portErrorText() const { return m_portError.value_or(QString()); }
    [[nodiscard]] bool hasProcessError() const { return m_processError.has_value(); }
    [[nodiscard]] bool hasPortError() const { return m_portError.has_value(); }
    [[nodiscard]] const QString& filterText() const { return m_filterText; }
    void setFilterText(const QString& text);
    [[nodiscard]] std::optional<ProcessCategory> selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(std::optional<ProcessCategory> category);
    [[nodiscard]] int selectedCategoryIndex() const { return m_selectedCategory ? int(*m_selectedCategory) : -1; }
    void setSelectedCategoryIndex(int index);

    // Filtered by category and search text, by CPU descending (stable).
    [[nodiscard]] QList<DevProcess> filteredProcesses() const;
    // Every process counted per category, most first.
    [[nodiscard]] QList<std::pair<ProcessCategory, int>> categoryCounts() const;

    QCoro::Task<> loadProcesses();
    QCoro::Task<> loadPorts();
    QCoro::Task<> loadStats();
    QCoro::Task<> refreshAll();
    QCoro::Task<> killProcess(DevProcess process, bool force);
    QCoro::Task<> killPort(BoundPort port);

    Q_INVOKABLE void startRefreshAll();
    Q_INVOKABLE void startKillProcess(const QString& id, bool force);
    Q_INVOKABLE void startKillPort(const QString& id);
    Q_INVOKABLE [[nodiscard]] QString stopProcessMessage(const QString& id) const;
    Q_INVOKABLE [[nodiscard]] QString killPortMessage(const QString& id) const;

    // "danger", "warning" or "success" for the statistics cards and rows.
    [[nodiscard]] static QString cpuTone(double cpuUsage);
    [[nodiscard]] static QString memoryTone(double memPercent);
    [[nodiscard]] static QString diskTone(double diskPercent);
    [[nodiscard]] static QString uptimeTone(qint64 uptimeSeconds);
    [[nodiscard]] static QString processCpuTone(double cpu);
    [[nodiscard]] static QString processMemoryTone(double memMB);

    [[nodiscard]] QVariantList filteredProcessRows() const;
    [[nodiscard]] QVariantList portRows() const;
    [[nodiscard]] QVariantList categoryCountRows() const;
    [[nodiscard]] static QVariantList categoryChoices();
    [[nodiscard]] int processCount() const { return int(m_processes.size()); }
    [[nodiscard]] int portCount() const { return int(m_ports.size()); }
    [[nodiscard]] QVariantMap statCards() const;

signals:
    void processesChanged();
    void portsChanged();
    void statsChanged();
    void listsChanged();
    void cardsChanged();
    void isLoadingProcessesChanged();
    void isLoadingPortsChanged();
    void isLoadingStatsChanged();
    void processErrorChanged();
    void portErrorChanged();
    void filterTextChanged();
    void selectedCategoryChanged();

private:
    void setLoadingProcesses(bool loading);
    void setLoadingPorts(bool loading);
    void setLoadingStats(bool loading);
    void setProcessError(std::optional<QString> error);
    void setPortError(std::optional<QString> error);
    QCoro::Task<> sendKill(KillRequest request);

    QList<DevProcess> m_processes;
    QList<BoundPort> m_ports;
    SystemStats m_stats;
    bool m_isLoadingProcesses = false;
    bool m_isLoadingPorts = false;
    bool m_isLoadingStats = false;
    std::optional<QString> m_processError;
    std::optional<QString> m_portError;
    QString m_filterText;
    std::optional<ProcessCategory> m_selectedCategory;
};

} // namespace pellory::devenv
