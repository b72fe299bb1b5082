#pragma once

#include "engine/protocol/ChatRecords.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::agents {

// One message of the chat screen.
struct ChatMessage {
    QString id;
    engine::ChatRole role = engine::ChatRole::user;
    QString content;
    QDateTime createdAt;
    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

// The conversation shown, oldest first, keyed by message id.
class ChatMessageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ChatViewModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, RoleRole, ContentRole, IsUserRole, CreatedAtRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_messages.size()); }
    [[nodiscard]] const QList<ChatMessage>& messages() const { return m_messages; }
    void setMessages(QList<ChatMessage> messages);
    void append(ChatMessage message);
    // Removes every message the predicate picks.
    void removeWhere(const std::function<bool(const ChatMessage&)>& pick);

signals:
    void countChanged();
    // Every write, also one that leaves the count alone.
    void messagesChanged();

private:
    QList<ChatMessage> m_messages;
};

} // namespace pellory::agents
