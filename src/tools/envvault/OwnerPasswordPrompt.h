#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

#include <QCoro/QCoroTask>

#include <coroutine>
#include <optional>

namespace pellory::envvault {

// The vault's own password dialog for the owner check: ask() waits until the
// dialog (bound to this object) submits or cancels. One question at a time;
// a second one while the first is open is answered with none.
class OwnerPasswordPrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY askingChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY askingChanged)
public:
    static OwnerPasswordPrompt& shared();
    static OwnerPasswordPrompt* create(QQmlEngine*, QJSEngine*);
    explicit OwnerPasswordPrompt(QObject* parent = nullptr);
    ~OwnerPasswordPrompt() override;

    [[nodiscard]] bool isAsking() const { return m_waiting != nullptr; }
    [[nodiscard]] QString reason() const { return m_reason; }

    // The typed password, none when the dialog was cancelled.
    QCoro::Task<std::optional<QString>> ask(QString reason);
    Q_INVOKABLE void submit(const QString& password);
    Q_INVOKABLE void cancel();

signals:
    void askingChanged();

private:
    struct Answer {
        OwnerPasswordPrompt* prompt;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { prompt->m_waiting = waiting; }
        std::optional<QString> await_resume() noexcept { return std::exchange(prompt->m_answer, std::nullopt); }
    };
    void finish(std::optional<QString> answer);

    std::coroutine_handle<> m_waiting;
    std::optional<QString> m_answer;
    QString m_reason;
};

} // namespace pellory::envvault
