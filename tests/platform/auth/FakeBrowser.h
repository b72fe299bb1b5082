#pragma once

// A browser for sign-in tests: it records every address it is asked to open
// and, a moment later (from the event loop, as a real one would), plays what
// the test scripted for it, typically sending back a pellory:// callback.

#include <QCoreApplication>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace pellory::test {

class FakeBrowser {
public:
    using Script = std::function<void(const QUrl& opened)>;

    // What the browser does with the next address it opens; later opens do nothing.
    void then(Script script) { m_state->script = std::move(script); }
    // Refuses to open anything, like a desktop without a browser.
    void refuse() { m_state->refuses = true; }

    // The opener a sign-in takes.
    [[nodiscard]] std::function<bool(const QUrl&)> opener() const
    {
        return [state = m_state](const QUrl& address) {
            if (state->refuses)
                return false;
            state->opened.append(address);
            if (auto script = std::exchange(state->script, {}))
                QTimer::singleShot(0, QCoreApplication::instance(), [script, address] { script(address); });
            return true;
        };
    }

    [[nodiscard]] const QList<QUrl>& opened() const { return m_state->opened; }

    // The "state" item of an address the sign-in opened.
    [[nodiscard]] static QString stateOf(const QUrl& address)
    {
        return QUrlQuery(address).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    }

private:
    struct State {
        QList<QUrl> opened;
        Script script;
        bool refuses = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace pellory::test
