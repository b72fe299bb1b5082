#include "shell/tray/BrainDumpWindowController.h"

#include "platform/appshell/AppShell.h"
#include "ui/design/Theme.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace pellory {

BrainDumpWindowController& BrainDumpWindowController::shared()
{
    static auto* instance = new BrainDumpWindowController();
    return *instance;
}

BrainDumpWindowController::BrainDumpWindowController(QObject* parent)
    : QObject(parent)
{
}

BrainDumpWindowController::~BrainDumpWindowController()
{
    delete m_panel;
}

void BrainDumpWindowController::show()
{
    if (!m_panel) {
        m_panel = new QQuickWindow();
        m_panel->setTitle(QStringLiteral("Brain Dump"));
        m_panel->setFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        m_panel->resize(380, 520);
        m_panel->setMinimumSize(QSize(320, 300));
        m_panel->setMaximumSize(QSize(600, 900));
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            m_panel->setPosition(area.center() - QPoint(190, 260));
        }
        platform::AppShell::markAsPanel(m_panel);
    }
    m_panel->setColor(Theme::shared().hvBackground());
    m_panel->show();
    m_panel->raise();
    m_panel->requestActivate();
}

} // namespace pellory
