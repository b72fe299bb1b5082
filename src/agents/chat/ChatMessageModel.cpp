#include "agents/chat/ChatMessageModel.h"

namespace pellory::agents {

int ChatMessageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant ChatMessageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return {};
    const ChatMessage& message = m_messages.at(index.row());
    switch (role) {
    case IdRole: return message.id;
    case RoleRole: return engine::rawValue(message.role);
    case ContentRole: return message.content;
    case IsUserRole: return message.role == engine::ChatRole::user;
    case CreatedAtRole: return message.createdAt;
    default: return {};
    }
}

QHash<int, QByteArray> ChatMessageModel::roleNames() const
{
    return {{IdRole, "messageId"}, {RoleRole, "role"}, {ContentRole, "content"}, {IsUserRole, "isUser"},
            {CreatedAtRole, "createdAt"}};
}

void ChatMessageModel::setMessages(QList<ChatMessage> messages)
{
    const int before = count();
    beginResetModel();
    m_messages = std::move(messages);
    endResetModel();
    if (count() != before)
        emit countChanged();
    emit messagesChanged();
}

void ChatMessageModel::append(ChatMessage message)
{
    beginInsertRows({}, count(), count());
    m_messages.append(std::move(message));
    endInsertRows();
    emit countChanged();
    emit messagesChanged();
}

void ChatMessageModel::removeWhere(const std::function<bool(const ChatMessage&)>& pick)
{
    bool removed = false;
    for (int row = count() - 1; row >= 0; --row) {
        if (!pick(m_messages.at(row)))
            continue;
        beginRemoveRows({}, row, row);
        m_messages.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        emit countChanged();
    emit messagesChanged();
}

} // namespace pellory::agents
