#include "tools/envvault/OwnerPasswordPrompt.h"

#include <QQmlEngine>
#include <QTimer>

namespace pellory::envvault {

OwnerPasswordPrompt& OwnerPasswordPrompt::shared()
{
    static auto* instance = new OwnerPasswordPrompt;
    return *instance;
}

OwnerPasswordPrompt* OwnerPasswordPrompt::create(QQmlEngine*, QJSEngine*)
{
    OwnerPasswordPrompt* prompt = &shared();
    QQmlEngine::setObjectOwnership(prompt, QQmlEngine::CppOwnership);
    return prompt;
}

OwnerPasswordPrompt::OwnerPasswordPrompt(QObject* parent)
    : QObject(parent)
{
}

OwnerPasswordPrompt::~OwnerPasswordPrompt() = default;

QCoro::Task<std::optional<QString>> OwnerPasswordPrompt::ask(QString reason)
{
    if (m_waiting)
        co_return std::nullopt;
    m_reason = std::move(reason);
    Answer asking{this};
    QTimer::singleShot(0, this, [this] { emit askingChanged(); }); // once suspended
    std::optional<QString> answer = co_await asking;
    co_return answer;
}

void OwnerPasswordPrompt::submit(const QString& password) { finish(password); }

void OwnerPasswordPrompt::cancel() { finish(std::nullopt); }

void OwnerPasswordPrompt::finish(std::optional<QString> answer)
{
    const std::coroutine_handle<> waiting = std::exchange(m_waiting, nullptr);
    if (!waiting)
        return;
    m_answer = std::move(answer);
    emit askingChanged();
    // Resumed from the event loop, not from inside the dialog's click.
    QTimer::singleShot(0, this, [waiting] { waiting.resume(); });
}

} // namespace pellory::envvault
