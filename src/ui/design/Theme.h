#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory {

// The design tokens: palette, label colours, surfaces, type scale and motion.
// One instance for the process; every view reads it as the `Theme` singleton.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY changed)

    // Palette
    Q_PROPERTY(QColor hvPrimary READ hvPrimary NOTIFY changed)
    Q_PROPERTY(QColor hvSecondary READ hvSecondary NOTIFY changed)
    Q_PROPERTY(QColor hvSuccess READ hvSuccess NOTIFY changed)
    Q_PROPERTY(QColor hvWarning READ hvWarning NOTIFY changed)
    Q_PROPERTY(QColor hvDanger READ hvDanger NOTIFY changed)
    Q_PROPERTY(QColor hvBackground READ hvBackground NOTIFY changed)
    // Labels and surfaces
    Q_PROPERTY(QColor label READ label NOTIFY changed)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel NOTIFY changed)
    Q_PROPERTY(QColor tertiaryLabel READ tertiaryLabel NOTIFY changed)
    Q_PROPERTY(QColor separator READ separator NOTIFY changed)
    Q_PROPERTY(QColor ultraThinMaterial READ ultraThinMaterial NOTIFY changed)
    Q_PROPERTY(QColor thinMaterial READ thinMaterial NOTIFY changed)
    Q_PROPERTY(QColor regularMaterial READ regularMaterial NOTIFY changed)
    Q_PROPERTY(QColor sheetBackground READ sheetBackground NOTIFY changed)
    Q_PROPERTY(QColor railBackground READ railBackground NOTIFY changed)
    Q_PROPERTY(QColor fieldBackground READ fieldBackground NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    // Type scale
    Q_PROPERTY(QString textFamily READ textFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
    Q_PROPERTY(QString emojiFamily READ emojiFamily CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
    Q_PROPERTY(QFont hvTitle READ hvTitle CONSTANT)
    Q_PROPERTY(QFont hvHeadline READ hvHeadline CONSTANT)
    Q_PROPERTY(QFont hvSubheadline READ hvSubheadline CONSTANT)
    Q_PROPERTY(QFont hvBody READ hvBody CONSTANT)
    Q_PROPERTY(QFont hvCallout READ hvCallout CONSTANT)
    Q_PROPERTY(QFont hvCaption READ hvCaption CONSTANT)
    Q_PROPERTY(QFont hvCaption2 READ hvCaption2 CONSTANT)
    Q_PROPERTY(QFont hvMonoCaption READ hvMonoCaption CONSTANT)
    Q_PROPERTY(QFont hvMonoBody READ hvMonoBody CONSTANT)
    // Motion (milliseconds)
    Q_PROPERTY(int selectionSpringDuration READ selectionSpringDuration CONSTANT)
    Q_PROPERTY(int quickDuration READ quickDuration CONSTANT)

public:
    static Theme& shared();
    static Theme* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool isDark() const { return m_dark; }
    void setDark(bool dark);

    [[nodiscard]] QColor hvPrimary() const;
    [[nodiscard]] QColor hvSecondary() const;
    [[nodiscard]] QColor hvSuccess() const;
    [[nodiscard]] QColor hvWarning() const;
    [[nodiscard]] QColor hvDanger() const;
    [[nodiscard]] QColor hvBackground() const;
    [[nodiscard]] QColor label() const;
    [[nodiscard]] QColor secondaryLabel() const;
    [[nodiscard]] QColor tertiaryLabel() const;
    [[nodiscard]] QColor separator() const;
    [[nodiscard]] QColor ultraThinMaterial() const;
    // One step denser than the ultra-thin material: floating panels.
    [[nodiscard]] QColor thinMaterial() const;
    [[nodiscard]] QColor regularMaterial() const;
    [[nodiscard]] QColor sheetBackground() const;
    [[nodiscard]] QColor railBackground() const;
    [[nodiscard]] QColor fieldBackground() const;
    [[nodiscard]] QColor hairline() const;

    [[nodiscard]] QString textFamily() const;
    [[nodiscard]] QString monoFamily() const;
    [[nodiscard]] QString emojiFamily() const;
    [[nodiscard]] QString iconFamily() const;
    [[nodiscard]] QFont hvTitle() const;
    [[nodiscard]] QFont hvHeadline() const;
    [[nodiscard]] QFont hvSubheadline() const;
    [[nodiscard]] QFont hvBody() const;
    [[nodiscard]] QFont hvCallout() const;
    [[nodiscard]] QFont hvCaption() const;
    [[nodiscard]] QFont hvCaption2() const;
    [[nodiscard]] QFont hvMonoCaption() const;
    [[nodiscard]] QFont hvMonoBody() const;

    [[nodiscard]] int selectionSpringDuration() const { return 250; }
    [[nodiscard]] int quickDuration() const { return 150; }

    // `color` with its alpha replaced by `opacity`.
    Q_INVOKABLE [[nodiscard]] QColor alpha(const QColor& color, double opacity) const;
    // The "white at n %" tints of a dark surface; on a light surface the same
    // amount of black, so hairlines and fills stay visible in both looks.
    Q_INVOKABLE [[nodiscard]] QColor overlay(double opacity) const;
    // A text font of the scale with another size or weight.
    Q_INVOKABLE [[nodiscard]] QFont font(int pixelSize, int weight = QFont::Normal) const;
    Q_INVOKABLE [[nodiscard]] QFont monoFont(int pixelSize, int weight = QFont::Normal) const;

    // Text of a "subtle" badge: `badgeColor` itself when it reads at 4.5:1 on
    // its own 15 % tint over every surface of the look, else the colour pulled
    // toward white (dark look) or black (light look) until it does. The look is
    // an argument so a binding follows it.
    Q_INVOKABLE [[nodiscard]] QColor badgeTextColor(const QColor& badgeColor, bool dark) const;

    // WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
    [[nodiscard]] static double contrastRatio(const QColor& a, const QColor& b);
    // `top` drawn over the opaque `bottom`.
    [[nodiscard]] static QColor composite(const QColor& top, const QColor& bottom);
    // The opaque surfaces a badge sits on in a look: window, card, sheet, and a
    // thin material over the window.
    [[nodiscard]] static QList<QColor> surfaces(bool dark);
    // The fill of a subtle badge.
    static constexpr double subtleTint = 0.15;
    static constexpr double minimumTextContrast = 4.5;

signals:
    void changed();

private:
    // One instance: QML gets shared() through create().
    explicit Theme(QObject* parent);
    [[nodiscard]] QFont textFont(int pixelSize, QFont::Weight weight) const;
    bool m_dark = true;
};

} // namespace pellory
