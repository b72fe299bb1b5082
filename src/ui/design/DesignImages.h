#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory {

// Draws the application's image resources ("radar-icon-128", "icon-github",
// ...) at any size; "template" images are filled with a tint colour.
//   image://pellory/<name>            the image as drawn
//   image://pellory/<name>?tint=#rrggbb  every opaque pixel in that colour
//   image://pellory/shadow?r=&b=&c=&s=  a shadow's nine-patch (see HVShadow)
class DesignImageProvider : public QQuickImageProvider {
public:
    DesignImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// QML access to the image resources: `Images.source("icon-github", color)`.
// Creating it registers the provider with the engine.
class DesignImages : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Images)
    QML_SINGLETON

public:
    static DesignImages* create(QQmlEngine* engine, QJSEngine*);

    // Ensures `engine` can resolve image://pellory/ addresses.
    static void registerProvider(QQmlEngine* engine);

    Q_INVOKABLE [[nodiscard]] QString source(const QString& name) const;
    Q_INVOKABLE [[nodiscard]] QString tinted(const QString& name, const QColor& tint) const;
    // The nine-patch of HVShadow's outlines around a shape of corner `radius`:
    // its corners are ceil(radius + blur) wide, with one stretched pixel between.
    Q_INVOKABLE [[nodiscard]] QString shadow(double radius, double blur, const QColor& color, double strength) const;

private:
    // Not default-constructible from QML: the engine must go through create().
    explicit DesignImages(QObject* parent);
};

} // namespace pellory
