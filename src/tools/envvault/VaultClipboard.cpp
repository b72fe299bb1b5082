#include "tools/envvault/VaultClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace pellory::envvault {

VaultClipboard& VaultClipboard::shared()
{
    static auto* instance = new VaultClipboard;
    return *instance;
}

VaultClipboard::VaultClipboard(std::chrono::milliseconds clearAfter, QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(clearAfter);
    connect(&m_timer, &QTimer::timeout, this, &VaultClipboard::clear);
}

void VaultClipboard::copy(const QString& value)
{
    auto* data = new QMimeData;
    data->setText(value);
    // Tells KDE's clipboard history (and others that follow it) not to keep it.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    QGuiApplication::clipboard()->setMimeData(data);
    m_value = value;
    m_timer.start(); // restarts: the clear follows the last copy
    emit copied();
}

void VaultClipboard::clear()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->text() == m_value)
        clipboard->clear();
    m_value.clear();
    emit cleared();
}

} // namespace pellory::envvault
