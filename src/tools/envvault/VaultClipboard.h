#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace pellory::envvault {

// Puts a revealed value on the clipboard, marked for clipboard managers as
// a secret, and empties the clipboard a while after the last copy, but only
// while it still holds that value: something copied meanwhile stays.
class VaultClipboard : public QObject {
    Q_OBJECT
public:
    static VaultClipboard& shared();
    explicit VaultClipboard(std::chrono::milliseconds clearAfter = std::chrono::seconds(30), QObject* parent = nullptr);

    void copy(const QString& value);
    [[nodiscard]] bool isClearPending() const { return m_timer.isActive(); }

signals:
    void copied();
    void cleared(); // the wait after the last copy is over

private:
    void clear();

    QTimer m_timer;
    QString m_value;
};

} // namespace pellory::envvault
