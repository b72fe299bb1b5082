#pragma once

// The owner check through polkit: the desktop's own authentication agent asks
// for the password, so the app never sees it. Talks to the authority
// asynchronously; the system bus is injectable so tests can run their own.

#include "platform/auth/OwnerCheck.h"

#include <QDBusConnection>
#include <QSet>
#include <QString>

#include <memory>

namespace pellory::auth {

class PolkitOwnerCheck final : public OwnerCheck {
public:
    // The action shipped in data/polkit; polkit shows its message.
    static constexpr auto defaultActionId = "app.pellory.reveal-secret";

    explicit PolkitOwnerCheck(QDBusConnection bus = QDBusConnection::systemBus(),
                              QString actionId = QString::fromLatin1(defaultActionId));
    // Cancels every request still waiting, so their dialogs close.
    ~PolkitOwnerCheck() override;
    PolkitOwnerCheck(const PolkitOwnerCheck&) = delete;
    PolkitOwnerCheck& operator=(const PolkitOwnerCheck&) = delete;

    // Whether the bus is there; whether the authority and an agent answer is
    // only known from a request (then `unavailable`).
    [[nodiscard]] bool canEvaluate() override;
    [[nodiscard]] QCoro::Task<OwnerCheckAnswer> evaluate(QString reason) override;

private:
    QDBusConnection m_bus;
    QString m_actionId;
    // The requests in flight; shared with the waiting coroutines, which
    // outlive this object when it goes first.
    struct Waiting {
        QSet<QString> cancellationIds;
        bool closed = false;
        bool detailsRefused = false; // polkit does not trust us with the message

    };
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
};

// Tries `first` and asks `second` when the first cannot ask (no authority, no
// agent, the action not installed).
class FallbackOwnerCheck final : public OwnerCheck {
public:
    FallbackOwnerCheck(std::unique_ptr<OwnerCheck> first, std::unique_ptr<OwnerCheck> second);
    [[nodiscard]] bool canEvaluate() override;
    [[nodiscard]] QCoro::Task<OwnerCheckAnswer> evaluate(QString reason) override;

private:
    std::unique_ptr<OwnerCheck> m_first;
    std::unique_ptr<OwnerCheck> m_second;
};

// Polkit where an authentication agent answers, else the password dialog
// checked through PAM.
[[nodiscard]] std::unique_ptr<OwnerCheck> makeOwnerCheck(PasswordOwnerCheck::AskPassword ask,
                                                         QDBusConnection bus = QDBusConnection::systemBus());

// This process as polkit names it: "pid", "start-time" (from /proc/self/stat)
// and "uid".
struct PolkitProcess {
    quint32 pid = 0;
    quint64 startTime = 0;
    qint32 uid = 0;
};
[[nodiscard]] PolkitProcess currentPolkitProcess();

} // namespace pellory::auth
