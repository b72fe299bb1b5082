#include "ui/design/ToastManager.h"

#include <QQmlEngine>
#include <QTimer>

namespace pellory {

ToastManager& ToastManager::shared()
{
    static auto* instance = new ToastManager(std::chrono::seconds(3));
    return *instance;
}

ToastManager* ToastManager::create(QQmlEngine*, QJSEngine*)
{
    ToastManager* manager = &shared();
    QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
    return manager;
}

ToastManager::ToastManager(std::chrono::milliseconds lifetime, QObject* parent)
    : QObject(parent)
    , m_lifetime(lifetime)
{
}

QUuid ToastManager::show(const QString& message, ToastStyle style)
{
    const ToastItem item{QUuid::createUuid(), message, style};
    m_toasts.append(item);
    emit toastsChanged();
    // Each toast has its own timer; nothing cancels it, and a toast dismissed
    // earlier is simply not found then.
    const QUuid id = item.id;
    QTimer::singleShot(m_lifetime, Qt::PreciseTimer, this, [this, id] { dismiss(id); });
    return id;
}

void ToastManager::dismiss(const QUuid& id)
{
    m_toasts.removeIf([&id](const ToastItem& item) { return item.id == id; });
    emit toastsChanged();
}

void ToastManager::post(const QString& message, const QString& style)
{
    ToastStyle value = ToastStyle::info;
    if (style == QLatin1String("success"))
        value = ToastStyle::success;
    else if (style == QLatin1String("warning"))
        value = ToastStyle::warning;
    else if (style == QLatin1String("error"))
        value = ToastStyle::error;
    show(message, value);
}

} // namespace pellory
