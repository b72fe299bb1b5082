#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::github {

class GitHubService;

// The Notifications tab: the first page of unread notifications grouped by
// repository, marked read one by one or all at once. A mark removes rows
// whatever the request answered. Main thread only.
class GitHubNotificationsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int count READ count NOTIFY notificationsChanged)
    // [{repo, rows: [{id, title, type, symbol, updatedAt, isMarking}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY notificationsChanged)

public:
    explicit GitHubNotificationsModel(GitHubService& service, QObject* parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] int count() const { return int(m_notifications.size()); }
    [[nodiscard]] const QList<GitHubNotification>& notifications() const { return m_notifications; }
    [[nodiscard]] QVariantList groups() const;
    // The symbol of a subject type; "bell" for any other.
    [[nodiscard]] static QString symbolFor(const QString& subjectType);

    Q_INVOKABLE void show();
    QCoro::Task<> load();
    Q_INVOKABLE void markRead(const QString& id);
    QCoro::Task<> markReadTask(QString id);
    Q_INVOKABLE void markAllRead();
    QCoro::Task<> markAllReadTask();

signals:
    void isLoadingChanged();
    void notificationsChanged();

private:
    void setLoading(bool loading);

    GitHubService& m_service;
    QList<GitHubNotification> m_notifications;
    QSet<QString> m_marking;
    bool m_isLoading = false;
};

} // namespace pellory::github
