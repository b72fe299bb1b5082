#pragma once

#include "engine/protocol/AuditRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

// The engine's recent audit entries with two text filters and the verdict of
// the engine's chain verification.
class AuditLogViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList filteredEntryList READ filteredEntryList NOTIFY filteredEntriesChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY entriesChanged)
    // "" while no verification has succeeded, else "valid" or "invalid".
    Q_PROPERTY(QString chainState READ chainState NOTIFY chainValidChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString filterAgent READ filterAgent WRITE setFilterAgent NOTIFY filterAgentChanged)
    Q_PROPERTY(QString filterAction READ filterAction WRITE setFilterAction NOTIFY filterActionChanged)

public:
    explicit AuditLogViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::AuditEntry>& entries() const { return m_entries; }
    [[nodiscard]] std::optional<bool> chainValid() const { return m_chainValid; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString filterAgent() const { return m_filterAgent; }
    void setFilterAgent(const QString& text);
    [[nodiscard]] QString filterAction() const { return m_filterAction; }
    void setFilterAction(const QString& text);

    // Entries passing both filters (case-insensitive containment, not trimmed), in order.
    [[nodiscard]] QList<engine::AuditEntry> filteredEntries() const;

    // Entries and verification at once. A failure of either empties the list;
    // a failed verification also hides the badge. Never fails.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();

    [[nodiscard]] QVariantList filteredEntryList() const;
    [[nodiscard]] int entryCount() const { return int(m_entries.size()); }
    [[nodiscard]] QString chainState() const;

signals:
    void entriesChanged();
    void filteredEntriesChanged();
    void chainValidChanged();
    void isLoadingChanged();
    void filterAgentChanged();
    void filterActionChanged();

private:
    void setEntries(QList<engine::AuditEntry> entries);
    void setChainValid(std::optional<bool> valid);
    void setLoading(bool loading);

    QList<engine::AuditEntry> m_entries;
    std::optional<bool> m_chainValid;
    bool m_isLoading = false;
    QString m_filterAgent;
    QString m_filterAction;
};

} // namespace pellory::agents
