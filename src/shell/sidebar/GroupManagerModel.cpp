#include "shell/sidebar/GroupManagerModel.h"

#include "state/ShellState.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"

namespace pellory {

GroupManagerModel::GroupManagerModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void GroupManagerModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &ShellState::sidebarConfigChanged, this, &GroupManagerModel::reload);
    reload();
    emit stateChanged();
}

void GroupManagerModel::reload()
{
    beginResetModel();
    m_rows.clear();
    if (m_state) {
        const SidebarConfig config = m_state->sidebarConfig();
        // Stored order, whatever the sort orders say.
        for (const auto& group : config.groups)
            m_rows.append(Row{group.id, group.name, group.iconName.isEmpty() ? QStringLiteral("folder") : group.iconName,
                              static_cast<int>(config.groupMembers(group.id).size())});
    }
    endResetModel();
    emit changed();
}

void GroupManagerModel::setNewGroupName(const QString& name)
{
    if (name == m_newGroupName)
        return;
    m_newGroupName = name;
    emit changed();
}

void GroupManagerModel::setNewGroupIcon(const QString& icon)
{
    if (icon == m_newGroupIcon)
        return;
    m_newGroupIcon = icon;
    emit changed();
}

bool GroupManagerModel::canConfirm() const
{
    return !trimSpacesAndTabs(m_newGroupName).isEmpty();
}

bool GroupManagerModel::showEmptyState() const
{
    return m_rows.isEmpty() && !m_showNewGroupForm;
}

QString GroupManagerModel::memberCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

void GroupManagerModel::openNewGroupForm()
{
    m_showNewGroupForm = true;
    m_newGroupName.clear();
    m_newGroupIcon = QStringLiteral("folder");
    emit changed();
    // Rows show the shared fields; refresh an open edit form.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {IsEditingRole});
}

void GroupManagerModel::closeNewGroupForm()
{
    m_showNewGroupForm = false;
    emit changed();
}

void GroupManagerModel::createGroup()
{
    if (!canConfirm() || !m_state)
        return;
    const QString name = trimSpacesAndTabs(m_newGroupName);
    const QString icon = m_newGroupIcon.isEmpty() ? QStringLiteral("folder") : m_newGroupIcon;
    SidebarConfig config = m_state->sidebarConfig();
    config.groups.append(SidebarGroup{newUuidText(), name, icon, std::nullopt, true, config.nextSortOrder()});
    m_state->setSidebarConfig(config);
    m_showNewGroupForm = false;
    m_newGroupName.clear();
    m_newGroupIcon = QStringLiteral("folder");
    emit changed();
}

void GroupManagerModel::startEditing(const QString& groupID)
{
    for (const auto& row : std::as_const(m_rows)) {
        if (row.id != groupID)
            continue;
        const SidebarConfig config = m_state->sidebarConfig();
        for (const auto& group : config.groups)
            if (group.id == groupID) {
                m_editingGroupID = groupID;
                m_newGroupName = group.name;
                m_newGroupIcon = group.iconName;
            }
        break;
    }
    emit changed();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {IsEditingRole});
}

void GroupManagerModel::cancelEditing()
{
    m_editingGroupID.reset();
    emit changed();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(m_rows.size()) - 1), {IsEditingRole});
}

void GroupManagerModel::saveGroup(const QString& groupID)
{
    if (!canConfirm() || !m_state)
        return;
    SidebarConfig config = m_state->sidebarConfig();
    for (const auto& stored : config.groups) {
        if (stored.id != groupID)
            continue;
        SidebarGroup group = stored;
        group.name = trimSpacesAndTabs(m_newGroupName);
        group.iconName = m_newGroupIcon.isEmpty() ? QStringLiteral("folder") : m_newGroupIcon;
        config.updateGroup(group);
        break;
    }
    m_editingGroupID.reset();
    m_state->setSidebarConfig(config);
}

void GroupManagerModel::deleteGroup(const QString& groupID)
{
    if (!m_state)
        return;
    SidebarConfig config = m_state->sidebarConfig();
    config.removeGroup(groupID);
    m_state->setSidebarConfig(config);
}

int GroupManagerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant GroupManagerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case IdRole:
        return row.id;
    case NameRole:
        return row.name;
    case IconNameRole:
        return row.iconName;
    case MemberCountTextRole:
        return memberCountText(row.members);
    case IsEditingRole:
        return m_editingGroupID == row.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> GroupManagerModel::roleNames() const
{
    return {{IdRole, "groupId"},
            {NameRole, "name"},
            {IconNameRole, "iconName"},
            {MemberCountTextRole, "memberCountText"},
            {IsEditingRole, "isEditing"}};
}

} // namespace pellory
