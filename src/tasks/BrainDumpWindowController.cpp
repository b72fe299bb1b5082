#include "tasks/BrainDumpWindowController.h"

#include "platform/appshell/AppShell.h"
#include "platform/panel/FloatingPanel.h"
#include "tasks/BrainDumpStore.h"
#include "ui/design/Theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace pellory::tasks {

BrainDumpWindowController& BrainDumpWindowController::shared()
{
    static auto* instance = new BrainDumpWindowController();
    return *instance;
}

BrainDumpWindowController::BrainDumpWindowController(BrainDumpStore* store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
}

BrainDumpWindowController::~BrainDumpWindowController()
{
    delete m_panel;
    delete m_ownEngine;
}

void BrainDumpWindowController::setEngine(QQmlEngine* engine)
{
    m_engine = engine;
}

void BrainDumpWindowController::show()
{
    if (!m_panel) {
        if (!m_store)
            m_store = &BrainDumpStore::shared();
        if (!m_engine) {
            m_ownEngine = new QQmlEngine();
            m_ownEngine->addImportPath(QStringLiteral("qrc:/"));
            m_engine = m_ownEngine;
        }
        m_panel = new platform::FloatingPanel(QStringLiteral("BrainDump"), QSize(320, 300), QSize(600, 900),
                                              QSize(380, 520));
        m_panel->setTitle(QStringLiteral("Brain Dump"));
        m_panel->setColor(Theme::shared().hvBackground());
        platform::AppShell::markAsPanel(m_panel);

        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Pellory/Tasks/BrainDumpView.qml")));
        QObject* object = component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue(static_cast<QObject*>(m_store))}});
        if (auto* view = qobject_cast<QQuickItem*>(object)) {
            view->setObjectName(QStringLiteral("brainDumpView"));
            view->setParentItem(m_panel->contentItem());
            view->setParent(m_panel);
            auto fit = [view, panel = m_panel.data()] { view->setSize(panel->size()); };
            connect(m_panel, &QWindow::widthChanged, view, fit);
            connect(m_panel, &QWindow::heightChanged, view, fit);
            fit();
        } else {
            qWarning().noquote() << "[BrainDump] Panel error:" << component.errorString();
            delete object;
        }
    }
    m_panel->present();
    // Each showing refreshes the projects the picker offers.
    m_store->startLoadProjects();
}

} // namespace pellory::tasks
