#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace pellory::test {

namespace {

// Scenes alive right now, and the handler that was installed before the first.
std::mutex g_scenesMutex;
std::vector<QmlScene*> g_scenes;
QtMessageHandler g_previousHandler = nullptr;

bool isQmlCategory(const char* category)
{
    if (!category)
        return false;
    const QByteArrayView name(category);
    return name == "qml" || name == "js" || name.startsWith("qt.qml") || name.startsWith("qt.quick");
}

} // namespace

QmlScene::QmlScene(QSize windowSize)
    : m_windowSize(windowSize)
{
    // Offscreen rendering needs no GPU with the software scene graph (settable
    // only before the first window).
    static const bool backendChosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(backendChosen);
    if (QQuickStyle::name().isEmpty())
        QQuickStyle::setStyle(QStringLiteral("Basic"));

    {
        std::lock_guard lock(g_scenesMutex);
        if (g_scenes.empty())
            g_previousHandler = qInstallMessageHandler(&QmlScene::handleMessage);
        g_scenes.push_back(this);
    }

    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->setOutputWarningsToStandardError(false);
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(), [this](const QList<QQmlError>& errors) {
        for (const auto& error : errors)
            addWarning(error.toString());
    });
}

QmlScene::~QmlScene()
{
    m_root.reset();
    m_ownWindow.reset();
    m_engine.reset();
    std::lock_guard lock(g_scenesMutex);
    std::erase(g_scenes, this);
    if (g_scenes.empty())
        qInstallMessageHandler(g_previousHandler);
}

void QmlScene::handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlCategory(context.category)) {
        std::lock_guard lock(g_scenesMutex);
        for (auto* scene : g_scenes)
            scene->addWarning(message, false);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void QmlScene::addWarning(const QString& text, bool print)
{
    {
        std::lock_guard lock(m_mutex);
        m_warnings.append(text);
    }
    // Engine warnings are kept off stderr by the engine, so the test log shows them here.
    if (print)
        std::fprintf(stderr, "QML: %s\n", qPrintable(text));
}

QQmlEngine& QmlScene::engine()
{
    return *m_engine;
}

void QmlScene::setContextObject(const QString& name, QObject* object)
{
    m_engine->rootContext()->setContextProperty(name, object);
}

bool QmlScene::load(const QUrl& url, const QVariantMap& initialProperties)
{
    QQmlComponent component(m_engine.get(), url, QQmlComponent::PreferSynchronous);
    if (component.isLoading()) {
        (void)QTest::qWaitFor([&component] { return !component.isLoading(); }, 10000);
    }
    if (!component.isReady()) {
        for (const auto& error : component.errors())
            addWarning(error.toString());
        if (component.isLoading())
            addWarning(QStringLiteral("%1: still loading after 10 s").arg(url.toString()));
        return false;
    }

    m_root.reset(component.createWithInitialProperties(initialProperties, m_engine->rootContext()));
    if (!m_root) {
        for (const auto& error : component.errors())
            addWarning(error.toString());
        return false;
    }

    if (auto* window = qobject_cast<QQuickWindow*>(m_root.get())) {
        if (m_windowSize.isValid())
            window->resize(m_windowSize);
        m_window = window;
    } else if (auto* item = qobject_cast<QQuickItem*>(m_root.get())) {
        QSize size = m_windowSize;
        if (!size.isValid() || size.isEmpty()) {
            size = QSize(qRound(item->width()), qRound(item->height()));
            if (size.isEmpty())
                size = QSize(qRound(item->implicitWidth()), qRound(item->implicitHeight()));
            if (size.isEmpty())
                size = QSize(800, 600);
        }
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_ownWindow->resize(size);
        item->setParentItem(m_ownWindow->contentItem());
        item->setSize(size);
        m_window = m_ownWindow.get();
    } else {
        addWarning(QStringLiteral("%1: the root object is neither an Item nor a Window").arg(url.toString()));
        return false;
    }

    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.data(), 5000))
        addWarning(QStringLiteral("%1: the window was never exposed").arg(url.toString()));
    QCoreApplication::processEvents();
    return true;
}

bool QmlScene::loadClean(const QUrl& url, const QVariantMap& initialProperties)
{
    const bool loaded = load(url, initialProperties);
    if (!loaded)
        ADD_FAILURE() << "could not load " << url.toString().toStdString();
    expectNoWarnings();
    return loaded;
}

void QmlScene::expectNoWarnings() const
{
    for (const auto& warning : warnings())
        ADD_FAILURE() << "QML warning: " << warning.toStdString();
}

QObject* QmlScene::rootObject() const
{
    return m_root.get();
}

QQuickItem* QmlScene::rootItem() const
{
    if (auto* item = qobject_cast<QQuickItem*>(m_root.get()))
        return item;
    if (auto* window = qobject_cast<QQuickWindow*>(m_root.get()))
        return window->contentItem();
    return nullptr;
}

QQuickWindow* QmlScene::window() const
{
    return m_window.data();
}

QStringList QmlScene::warnings() const
{
    std::lock_guard lock(m_mutex);
    return m_warnings;
}

QImage QmlScene::grab()
{
    if (!m_window) {
        ADD_FAILURE() << "nothing loaded to grab";
        return {};
    }
    return m_window->grabWindow();
}

} // namespace pellory::test
