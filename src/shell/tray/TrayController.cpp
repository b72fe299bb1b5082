#include "shell/tray/TrayController.h"

#include "platform/appshell/AppShell.h"
#include "platform/appshell/TrayIcon.h"
#include "shell/tray/MenuBarViewModel.h"
#include "state/ShellState.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace pellory {

TrayController::TrayController(QQmlEngine* engine, MenuBarViewModel* viewModel, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_viewModel(viewModel)
{
}

TrayController::~TrayController() = default;

bool TrayController::install()
{
    if (!platform::AppShell::shared().isTrayAvailable())
        return false;
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QImageReader reader(QStringLiteral(":/Pellory/Design/images/radar-icon-128.svg"));
        reader.setScaledSize(QSize(size, size));
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    m_icon = std::make_unique<platform::TrayIcon>(icon, QStringLiteral("Pellory"));
    m_panel = std::make_unique<platform::TrayPanel>();

    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Pellory/Shell/tray/MenuBarContentView.qml")));
    auto* item = qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(m_viewModel.data())}}));
    if (!item) {
        qWarning("tray panel: %s", qPrintable(component.errorString()));
        return false;
    }
    item->setParent(m_panel.get());
    m_panel->setContent(item);
    connect(m_icon.get(), &platform::TrayIcon::clicked, this,
            [this] { m_panel->toggleNear(m_icon->anchor()); });
    if (m_viewModel)
        connect(m_viewModel, &MenuBarViewModel::dismissRequested, this, [this] { m_panel->hide(); });
    m_icon->show();
    return true;
}

} // namespace pellory
