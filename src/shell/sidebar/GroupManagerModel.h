#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "state/ShellState.h"

#include <optional>

namespace pellory {


// The sheet that lists, creates, renames and deletes sidebar groups. Both its
// forms share one name and one symbol field.
class GroupManagerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString newGroupName READ newGroupName WRITE setNewGroupName NOTIFY changed)
    Q_PROPERTY(QString newGroupIcon READ newGroupIcon WRITE setNewGroupIcon NOTIFY changed)
    Q_PROPERTY(bool showNewGroupForm READ showNewGroupForm NOTIFY changed)
    Q_PROPERTY(QString editingGroupID READ editingGroupIDText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, IconNameRole, MemberCountTextRole, IsEditingRole };

    explicit GroupManagerModel(QObject* parent = nullptr);

    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    [[nodiscard]] QString newGroupName() const { return m_newGroupName; }
    void setNewGroupName(const QString& name);
    [[nodiscard]] QString newGroupIcon() const { return m_newGroupIcon; }
    void setNewGroupIcon(const QString& icon);
    [[nodiscard]] bool showNewGroupForm() const { return m_showNewGroupForm; }
    [[nodiscard]] const std::optional<QString>& editingGroupID() const { return m_editingGroupID; }
    [[nodiscard]] QString editingGroupIDText() const { return m_editingGroupID.value_or(QString()); }
    // The name trimmed of spaces and tabs is not empty.
    [[nodiscard]] bool canConfirm() const;
    [[nodiscard]] bool showEmptyState() const;
    [[nodiscard]] int count() const { return rowCount(); }

    // "1 item", "0 items", "3 items".
    [[nodiscard]] static QString memberCountText(int count);

    Q_INVOKABLE void openNewGroupForm();
    Q_INVOKABLE void closeNewGroupForm();
    Q_INVOKABLE void createGroup();
    Q_INVOKABLE void startEditing(const QString& groupID);
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveGroup(const QString& groupID);
    Q_INVOKABLE void deleteGroup(const QString& groupID);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void changed();

private:
    void reload();

    QPointer<ShellState> m_state;
    QString m_newGroupName;
    QString m_newGroupIcon = QStringLiteral("folder");
    bool m_showNewGroupForm = false;
    std::optional<QString> m_editingGroupID;
    struct Row {
        QString id;
        QString name;
        QString iconName;
        int members = 0;
    };
    QList<Row> m_rows;
};

} // namespace pellory
