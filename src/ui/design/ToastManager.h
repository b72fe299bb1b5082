#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QQmlEngine;
class QJSEngine;

namespace pellory {

enum class ToastStyle { success, warning, error, info };

// One posted message.
struct ToastItem {
    QUuid id;
    QString message;
    ToastStyle style = ToastStyle::info;

    bool operator==(const ToastItem&) const = default;
};

// The application-wide store of short messages: each stays in `toasts` for
// 3 s after its post and then leaves by itself. Main thread only.
class ToastManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count NOTIFY toastsChanged)

public:
    static ToastManager& shared();
    static ToastManager* create(QQmlEngine*, QJSEngine*);

    // `lifetime` is how long each toast stays (3 s for the shared one).
    explicit ToastManager(std::chrono::milliseconds lifetime, QObject* parent = nullptr);

    [[nodiscard]] const QList<ToastItem>& toasts() const { return m_toasts; }
    [[nodiscard]] int count() const { return static_cast<int>(m_toasts.size()); }

    // Appends a new item and schedules its removal; returns its id.
    QUuid show(const QString& message, ToastStyle style);
    // Removes every item with `id`; observers are told even when none matched.
    void dismiss(const QUuid& id);

    // For QML and services without the enum: "success", "warning", "error" or "info".
    Q_INVOKABLE void post(const QString& message, const QString& style);

signals:
    void toastsChanged();

private:
    std::chrono::milliseconds m_lifetime;
    QList<ToastItem> m_toasts;
};

} // namespace pellory
