#pragma once

#include "engine/protocol/MemoryRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::agents {

// One agent's key-value memory: the entries, adding one (always as a string
// value) and deleting one. Engine failures are silent: the list empties, the
// add sheet stays open, the row stays.
class AgentMemoryViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entryRows NOTIFY entriesChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool showAddSheet READ showAddSheet WRITE setShowAddSheet NOTIFY showAddSheetChanged)
    Q_PROPERTY(QString newKey READ newKey WRITE setNewKey NOTIFY newKeyChanged)
    Q_PROPERTY(QString newValue READ newValue WRITE setNewValue NOTIFY newValueChanged)
    Q_PROPERTY(QString agentId READ agentId NOTIFY agentIdChanged)

public:
    explicit AgentMemoryViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::MemoryKVEntry>& entries() const { return m_entries; }
    [[nodiscard]] QVariantList entryRows() const;
    // "—" for an absent value, a string as it is, anything else as its display text.
    [[nodiscard]] static QString displayValue(const engine::MemoryKVEntry& entry);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showAddSheet() const { return m_showAddSheet; }
    void setShowAddSheet(bool show);
    [[nodiscard]] QString newKey() const { return m_newKey; }
    void setNewKey(const QString& key);
    [[nodiscard]] QString newValue() const { return m_newValue; }
    void setNewValue(const QString& value);
    [[nodiscard]] QString agentId() const { return m_agentId; }

    QCoro::Task<> load(QString agentId);
    QCoro::Task<> addEntry();
    QCoro::Task<> deleteEntry(QString key);
    Q_INVOKABLE void startLoad(const QString& agentId);
    Q_INVOKABLE void startAddEntry();
    Q_INVOKABLE void startDeleteEntry(const QString& key);

signals:
    void entriesChanged();
    void isLoadingChanged();
    void showAddSheetChanged();
    void newKeyChanged();
    void newValueChanged();
    void agentIdChanged();

private:
    void setLoading(bool loading);

    QList<engine::MemoryKVEntry> m_entries;
    bool m_isLoading = false;
    bool m_showAddSheet = false;
    QString m_newKey;
    QString m_newValue;
    QString m_agentId;
};

} // namespace pellory::agents
