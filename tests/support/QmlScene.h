#pragma once

// Loads one QML file offscreen for a test and collects every QML warning and
// error on the way (engine warnings and messages of the qml/js categories).
//
//   QmlScene scene;
//   scene.setContextObject("viewModel", &viewModel);
//   scene.loadClean(QUrl("qrc:/Pellory/Shell/Sidebar.qml"), {{"compact", true}});
//   auto* list = scene.rootItem()->findChild<QQuickItem*>("list");
//   QImage picture = scene.grab();

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <mutex>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace pellory::test {

class QmlScene {
public:
    // `windowSize`: size of the window that hosts a plain Item (and the item's
    // size); an empty size uses the item's own size, else 800x600.
    explicit QmlScene(QSize windowSize = {});
    ~QmlScene();

    QmlScene(const QmlScene&) = delete;
    QmlScene& operator=(const QmlScene&) = delete;

    // The engine (import path "qrc:/"); usable to register more before load().
    [[nodiscard]] QQmlEngine& engine();
    // Makes `object` visible to the QML file as `name` (root context property).
    void setContextObject(const QString& name, QObject* object);

    // Creates the root object of `url` with the initial properties; false when
    // it could not be created (the reasons are in warnings()).
    bool load(const QUrl& url, const QVariantMap& initialProperties = {});
    // load() that adds a test failure for every warning seen (and when loading failed).
    bool loadClean(const QUrl& url, const QVariantMap& initialProperties = {});
    // Adds a test failure for every warning seen so far.
    void expectNoWarnings() const;

    [[nodiscard]] QObject* rootObject() const;
    // The root item (a Window root gives its content item).
    [[nodiscard]] QQuickItem* rootItem() const;
    [[nodiscard]] QQuickWindow* window() const;
    // Every QML warning and error seen since construction, in order.
    [[nodiscard]] QStringList warnings() const;
    // Renders the window into an image.
    [[nodiscard]] QImage grab();

private:
    static void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void addWarning(const QString& text, bool print = true);

    QSize m_windowSize;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<QQuickWindow> m_ownWindow; // hosts an Item root
    QPointer<QQuickWindow> m_window;
    mutable std::mutex m_mutex;
    QStringList m_warnings;
};

} // namespace pellory::test
