#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// Colours written as hexadecimal text ("#7C6FF7", "F80", "80FF0000") and the
// palette repositories take their colour from.
namespace hexcolor {

// Never fails: unusable text gives opaque black (see the length rules in the source).
[[nodiscard]] QColor initHex(const QString& text);
// The nine repository colours, in order.
[[nodiscard]] const QList<QColor>& repoPalette();
// A palette entry for `name`, the same for the same name within one run.
[[nodiscard]] QColor repoColor(const QString& name);

} // namespace hexcolor

// The shared style constants for QML: colour from text, the repository palette
// and the standard animation timings.
class AppStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<QColor> repoPalette READ repoPalette CONSTANT)
    // Springs: response in seconds and damping fraction; curves: duration in ms.
    Q_PROPERTY(double springStandardResponse MEMBER m_springStandardResponse CONSTANT)
    Q_PROPERTY(double springStandardDamping MEMBER m_springStandardDamping CONSTANT)
    Q_PROPERTY(double springSnappyResponse MEMBER m_springSnappyResponse CONSTANT)
    Q_PROPERTY(double springSnappyDamping MEMBER m_springSnappyDamping CONSTANT)
    Q_PROPERTY(int easeStandard MEMBER m_easeStandard CONSTANT)
    Q_PROPERTY(int easeQuick MEMBER m_easeQuick CONSTANT)

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] QColor initHex(const QString& text) const { return hexcolor::initHex(text); }
    Q_INVOKABLE [[nodiscard]] QColor repoColor(const QString& name) const { return hexcolor::repoColor(name); }
    [[nodiscard]] QList<QColor> repoPalette() const { return hexcolor::repoPalette(); }

private:
    double m_springStandardResponse = 0.35;
    double m_springStandardDamping = 0.75;
    double m_springSnappyResponse = 0.25;
    double m_springSnappyDamping = 0.85;
    int m_easeStandard = 200;
    int m_easeQuick = 150;
};

} // namespace pellory
