#include "integrations/github/workspace/GitHubNotificationsModel.h"

#include "core/async/Cancelled.h"
#include "core/async/TaskHandle.h"
#include "integrations/github/GitHubService.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::github {

GitHubNotificationsModel::GitHubNotificationsModel(GitHubService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
}

void GitHubNotificationsModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

QString GitHubNotificationsModel::symbolFor(const QString& subjectType)
{
    static const QList<std::pair<QString, QString>> kSymbols{
        {u"PullRequest"_s, u"arrow.triangle.merge"_s},
        {u"Issue"_s, u"exclamationmark.circle"_s},
        {u"Release"_s, u"tag"_s},
        {u"Commit"_s, u"chevron.left.forwardslash.chevron.right"_s},
        {u"CheckSuite"_s, u"checkmark.seal"_s},
        {u"Discussion"_s, u"bubble.left.and.bubble.right"_s},
    };
    for (const auto& [type, symbol] : kSymbols)
        if (type == subjectType)
            return symbol;
    return u"bell"_s;
}

QVariantList GitHubNotificationsModel::groups() const
{
    QStringList order;
    QHash<QString, QVariantList> byRepo;
    for (const auto& n : m_notifications) {
        const QString key = n.repository.fullName;
        if (!byRepo.contains(key))
            order.append(key);
        byRepo[key].append(QVariantMap{
            {u"id"_s, n.id},
            {u"title"_s, n.subject.title},
            {u"type"_s, n.subject.type},
            {u"symbol"_s, symbolFor(n.subject.type)},
            {u"updatedAt"_s, n.updatedAt},
            {u"isMarking"_s, m_marking.contains(n.id)},
        });
    }
    QVariantList groups;
    for (const auto& key : order)
        groups.append(QVariantMap{{u"repo"_s, key}, {u"rows"_s, byRepo.value(key)}});
    return groups;
}

void GitHubNotificationsModel::show()
{
    startDetached("github.notifications", load());
}

QCoro::Task<> GitHubNotificationsModel::load()
{
    setLoading(true);
    QPointer<GitHubNotificationsModel> self(this);
    QList<GitHubNotification> loaded;
    try {
        auto request = m_service.request<QList<GitHubNotification>>(u"notifications?per_page=50"_s);
        loaded = co_await std::move(request);
    } catch (const Cancelled&) {
    } catch (...) {
        // Shown as an empty inbox; the client reports failed statuses itself.
    }
    if (!self)
        co_return;
    m_notifications = std::move(loaded);
    emit notificationsChanged();
    setLoading(false);
}

void GitHubNotificationsModel::markRead(const QString& id)
{
    startDetached("github.markRead", markReadTask(id));
}

QCoro::Task<> GitHubNotificationsModel::markReadTask(QString id)
{
    if (m_marking.contains(id))
        co_return;
    m_marking.insert(id);
    emit notificationsChanged();
    QPointer<GitHubNotificationsModel> self(this);
    try {
        auto request = m_service.markNotificationRead(id);
        co_await std::move(request);
    } catch (...) {
        // The row goes either way.
    }
    if (!self)
        co_return;
    m_marking.remove(id);
    m_notifications.removeIf([&id](const GitHubNotification& n) { return n.id == id; });
    emit notificationsChanged();
}

void GitHubNotificationsModel::markAllRead()
{
    startDetached("github.markAllRead", markAllReadTask());
}

QCoro::Task<> GitHubNotificationsModel::markAllReadTask()
{
    QPointer<GitHubNotificationsModel> self(this);
    try {
        auto request = m_service.markAllNotificationsRead();
        co_await std::move(request);
    } catch (...) {
        // The list empties either way.
    }
    if (!self)
        co_return;
    m_notifications.clear();
    emit notificationsChanged();
}

} // namespace pellory::github
