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
#include <QQmlIncubator>
#include <QQuickItem>

#include <functional>

namespace pellory {

class TrayController::PanelIncubator : public QQmlIncubator {
public:
    explicit PanelIncubator(std::function<void(QObject*)> ready)
        : QQmlIncubator(QQmlIncubator::Asynchronous)
        , m_ready(std::move(ready))
    {
    }

protected:
    void statusChanged(Status status) override
    {
        if (status == Ready)
            m_ready(object());
        else if (status == Error)
            for (const auto& error : errors())
                qWarning("tray panel: %s", qPrintable(error.toString()));
    }

private:
    std::function<void(QObject*)> m_ready;
};

TrayController::TrayController(QQmlEngine* engine, MenuBarViewModel* viewModel, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_viewModel(viewModel)
{
}

TrayController::~TrayController()
{
    // The incubator goes first: an unfinished view must not land in a panel being destroyed.
    m_incubator.reset();
}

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

    m_component = std::make_unique<QQmlComponent>(m_engine, QUrl(QStringLiteral("qrc:/Pellory/Shell/tray/MenuBarContentView.qml")),
                                                  QQmlComponent::Asynchronous);
    if (m_component->isLoading())
        connect(m_component.get(), &QQmlComponent::statusChanged, this, [this] { buildPanel(); });
    else
        buildPanel();
    connect(m_icon.get(), &platform::TrayIcon::clicked, this, [this] {
        finishPanel();
        m_panel->toggleNear(m_icon->anchor());
    });
    if (m_viewModel)
        connect(m_viewModel, &MenuBarViewModel::dismissRequested, this, [this] { m_panel->hide(); });
    m_icon->show();
    return true;
}

bool TrayController::isPanelReady() const
{
    return m_incubator && m_incubator->isReady();
}

void TrayController::buildPanel()
{
    if (m_component->isError()) {
        qWarning("tray panel: %s", qPrintable(m_component->errorString()));
        return;
    }
    if (!m_component->isReady() || m_incubator)
        return;
    m_incubator = std::make_unique<PanelIncubator>([this](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item) {
            qWarning("tray panel: the view is not an item");
            delete object;
            return;
        }
        item->setParent(m_panel.get());
        m_panel->setContent(item);
    });
    m_incubator->setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(m_viewModel.data())}});
    m_component->create(*m_incubator);
}

void TrayController::finishPanel()
{
    // Still being read: read it now (the engine finishes the read in progress).
    if (m_component && m_component->isLoading() && !m_incubator) {
        const QUrl url = m_component->url();
        m_component = std::make_unique<QQmlComponent>(m_engine, url, QQmlComponent::PreferSynchronous);
        buildPanel();
    }
    if (m_incubator && m_incubator->isLoading())
        m_incubator->forceCompletion();
}

} // namespace pellory
