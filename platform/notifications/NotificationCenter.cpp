#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QTimer>

#include <algorithm>

namespace pellory::notifications {

namespace {

const QString busService = QStringLiteral("org.freedesktop.Notifications");
const QString busPath = QStringLiteral("/org/freedesktop/Notifications");
const QString busInterface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultKey = QStringLiteral("default");

QPointer<NotificationCenter>& currentSlot()
{
    static QPointer<NotificationCenter> center;
    return center;
}

} // namespace

QDateTime CalendarTrigger::nextFireDate(const QDateTime& after) const
{
    const QDateTime local = after.toLocalTime();
    QDate day = local.date();
    for (int i = 0; i < 9; ++i, day = day.addDays(1)) {
        // QDate: Monday = 1 … Sunday = 7; ours: Sunday = 1 … Saturday = 7.
        const int ourWeekday = day.dayOfWeek() % 7 + 1;
        if (weekday && *weekday != ourWeekday)
            continue;
        const QDateTime candidate(day, QTime(hour, minute), Qt::LocalTime);
        if (candidate > local)
            return candidate;
    }
    return {};
}

DBusNotificationBackend::DBusNotificationBackend(QObject* parent)
    : DBusNotificationBackend(QDBusConnection::sessionBus(), parent)
{
}

DBusNotificationBackend::DBusNotificationBackend(const QDBusConnection& bus, QObject* parent)
    : NotificationBackend(parent)
    , m_bus(bus)
{
    m_bus.connect(busService, busPath, busInterface, QStringLiteral("ActionInvoked"), this,
                                          SLOT(onActionInvoked(quint32, QString)));
}

bool DBusNotificationBackend::isAvailable()
{
    const QDBusConnection& bus = m_bus;
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(busService))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(busService);
}

quint32 DBusNotificationBackend::show(const NotificationContent& content, const QList<NotificationAction>& actions)
{
    QStringList actionList{defaultKey, QStringLiteral("Open")};
    for (const auto& action : actions)
        actionList << action.identifier << action.title;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("pellory"));
    if (content.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    if (content.critical)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, busInterface, QStringLiteral("Notify"));
    message << QCoreApplication::applicationName() << quint32(0) << QStringLiteral("pellory") << content.title
            << content.body << actionList << hints << qint32(-1);
    if (++m_lastId == 0)
        ++m_lastId; // 0 stands for a failure
    const quint32 ownId = m_lastId;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ownId](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<quint32> reply = *call;
        if (reply.isValid() && reply.value() != 0)
            m_ownIdByServerId.insert(reply.value(), ownId);
        call->deleteLater();
    });
    return ownId;
}

void DBusNotificationBackend::onActionInvoked(quint32 id, const QString& actionKey)
{
    const auto found = m_ownIdByServerId.constFind(id);
    if (found == m_ownIdByServerId.constEnd())
        return; // another application's notification
    emit actionInvoked(*found, actionKey);
}

quint32 RecordingNotificationBackend::show(const NotificationContent& content, const QList<NotificationAction>& actions)
{
    const quint32 id = quint32(shown.size() + 1);
    shown.append({id, content, actions});
    return id;
}

NotificationCenter::NotificationCenter(NotificationBackend* backend, QObject* parent)
    : QObject(parent)
    , m_backend(backend ? backend : new DBusNotificationBackend(this))
    , m_timer(new QTimer(this))
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    qRegisterMetaType<pellory::notifications::NotificationResponse>();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &NotificationCenter::fireDueRequests);
    connect(m_backend, &NotificationBackend::actionInvoked, this, &NotificationCenter::onActionInvoked);
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter* NotificationCenter::current()
{
    auto& slot = currentSlot();
    if (!slot)
        slot = new NotificationCenter(nullptr, QCoreApplication::instance());
    return slot;
}

void NotificationCenter::setCurrent(NotificationCenter* center)
{
    currentSlot() = center;
}

void NotificationCenter::requestAuthorization(std::function<void(bool)> completion)
{
    const bool granted = m_backend && m_backend->isAvailable();
    QMetaObject::invokeMethod(this, [completion = std::move(completion), granted] { completion(granted); },
                              Qt::QueuedConnection);
}

void NotificationCenter::setNotificationCategories(const QList<NotificationCategory>& categories)
{
    m_categories = categories;
}

void NotificationCenter::add(const NotificationRequest& request)
{
    removePendingNotificationRequests({request.identifier});
    if (!request.trigger) {
        deliver(request);
        return;
    }
    const QDateTime fireAt = request.trigger->nextFireDate(m_clock());
    if (!fireAt.isValid())
        return;
    m_scheduled.append({request, fireAt});
    rescheduleTimer();
}

void NotificationCenter::removePendingNotificationRequests(const QStringList& identifiers)
{
    m_scheduled.removeIf([&](const Scheduled& s) { return identifiers.contains(s.request.identifier); });
    rescheduleTimer();
}

QList<NotificationRequest> NotificationCenter::pendingRequests() const
{
    QList<NotificationRequest> requests;
    for (const auto& s : m_scheduled)
        requests.append(s.request);
    return requests;
}

std::optional<QDateTime> NotificationCenter::nextFireDate(const QString& identifier) const
{
    for (const auto& s : m_scheduled) {
        if (s.request.identifier == identifier)
            return s.fireAt;
    }
    return std::nullopt;
}

void NotificationCenter::fireDueRequests()
{
    const QDateTime now = m_clock();
    QList<NotificationRequest> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        if (it->fireAt <= now) {
            due.append(it->request);
            if (it->request.trigger->repeats) {
                it->fireAt = it->request.trigger->nextFireDate(now);
                ++it;
            } else {
                it = m_scheduled.erase(it);
            }
        } else {
            ++it;
        }
    }
    for (const auto& request : due)
        deliver(request);
    rescheduleTimer();
}

void NotificationCenter::rescheduleTimer()
{
    m_timer->stop();
    if (m_scheduled.isEmpty())
        return;
    const auto next = std::min_element(m_scheduled.begin(), m_scheduled.end(),
                                       [](const Scheduled& a, const Scheduled& b) { return a.fireAt < b.fireAt; });
    // Timers drift over days and sleep; wake at least hourly and check the wall clock.
    const qint64 wait = std::clamp<qint64>(m_clock().msecsTo(next->fireAt), 0, 3600 * 1000);
    m_timer->start(int(wait));
}

void NotificationCenter::deliver(const NotificationRequest& request)
{
    if (!m_backend)
        return;
    QList<NotificationAction> actions;
    for (const auto& category : m_categories) {
        if (category.identifier == request.content.categoryIdentifier)
            actions = category.actions;
    }
    const quint32 id = m_backend->show(request.content, actions);
    if (id != 0)
        m_shown.insert(id, {request.identifier, request.content.userInfo});
    emit delivered(request.identifier);
}

void NotificationCenter::onActionInvoked(quint32 id, const QString& actionKey)
{
    const auto found = m_shown.constFind(id);
    if (found == m_shown.constEnd())
        return; // another application's notification
    NotificationResponse response;
    response.requestIdentifier = found->first;
    response.userInfo = found->second;
    response.actionIdentifier = actionKey == defaultKey ? QString::fromLatin1(defaultActionIdentifier) : actionKey;
    emit responseReceived(response);
}

} // namespace pellory::notifications
