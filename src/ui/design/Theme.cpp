#include "ui/design/Theme.h"

#include "ui/design/DesignFonts.h"
#include "ui/design/TypeScale.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace pellory {

namespace {

// The surfaces, by look; badges and text are checked against these.
QColor windowColor(bool dark) { return dark ? QColor(0x16, 0x18, 0x1D) : QColor(0xF4, 0xF5, 0xF8); }
QColor cardColor(bool dark) { return dark ? QColor(0x22, 0x25, 0x2C) : QColor(0xFB, 0xFB, 0xFD); }
QColor sheetColor(bool dark) { return dark ? QColor(0x1D, 0x20, 0x26) : QColor(0xFF, 0xFF, 0xFF); }
QColor thinMaterialColor(bool dark) { return dark ? QColor(255, 255, 255, 13) : QColor(255, 255, 255, 200); }

} // namespace

Theme::Theme(QObject* parent)
    : QObject(parent)
{
    DesignFonts::load();
}

Theme& Theme::shared()
{
    static auto* instance = new Theme(nullptr);
    return *instance;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = &shared();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

void Theme::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

QColor Theme::hvPrimary() const { return m_dark ? QColor(0x63, 0x8C, 0xFF) : QColor(0x2F, 0x62, 0xE0); }
QColor Theme::hvSecondary() const { return m_dark ? QColor(0xA3, 0x85, 0xFF) : QColor(0x73, 0x52, 0xD6); }
QColor Theme::hvSuccess() const { return m_dark ? QColor(0x34, 0xC7, 0x70) : QColor(0x1E, 0x9E, 0x55); }
QColor Theme::hvWarning() const { return m_dark ? QColor(0xFF, 0xA8, 0x30) : QColor(0xD9, 0x7A, 0x00); }
QColor Theme::hvDanger() const { return m_dark ? QColor(0xFF, 0x5A, 0x52) : QColor(0xDC, 0x32, 0x2B); }
QColor Theme::hvBackground() const { return windowColor(m_dark); }

QColor Theme::label() const { return m_dark ? QColor(0xF2, 0xF3, 0xF6) : QColor(0x1B, 0x1D, 0x22); }
QColor Theme::secondaryLabel() const { return m_dark ? QColor(235, 237, 245, 153) : QColor(40, 44, 56, 165); }
QColor Theme::tertiaryLabel() const { return m_dark ? QColor(235, 237, 245, 92) : QColor(40, 44, 56, 100); }
QColor Theme::separator() const { return m_dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26); }
QColor Theme::ultraThinMaterial() const { return thinMaterialColor(m_dark); }
QColor Theme::thinMaterial() const { return m_dark ? QColor(255, 255, 255, 24) : QColor(255, 255, 255, 222); }
QColor Theme::regularMaterial() const { return cardColor(m_dark); }
QColor Theme::sheetBackground() const { return sheetColor(m_dark); }
QColor Theme::railBackground() const { return m_dark ? QColor(0x12, 0x14, 0x18) : QColor(0xEC, 0xEE, 0xF2); }
QColor Theme::fieldBackground() const { return m_dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 10); }
QColor Theme::hairline() const { return m_dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 20); }

QString Theme::textFamily() const { return DesignFonts::load().text; }
QString Theme::monoFamily() const { return DesignFonts::load().mono; }
QString Theme::emojiFamily() const { return DesignFonts::load().emoji; }
QString Theme::iconFamily() const { return DesignFonts::load().icons; }

QFont Theme::textFont(int pixelSize, QFont::Weight weight) const { return typescale::textFont(pixelSize, weight); }

QFont Theme::hvTitle() const { return typescale::hvTitle(); }
QFont Theme::hvHeadline() const { return typescale::hvHeadline(); }
QFont Theme::hvSubheadline() const { return typescale::hvSubheadline(); }
QFont Theme::hvBody() const { return typescale::hvBody(); }
QFont Theme::hvCallout() const { return textFont(13, QFont::Normal); }
QFont Theme::hvCaption() const { return typescale::hvCaption(); }
QFont Theme::hvCaption2() const { return textFont(11, QFont::Normal); }

QFont Theme::hvMonoCaption() const { return typescale::hvMonoCaption(); }
QFont Theme::hvMonoBody() const { return typescale::hvMonoBody(); }

QColor Theme::alpha(const QColor& color, double opacity) const
{
    QColor result = color;
    result.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return result;
}

QColor Theme::overlay(double opacity) const
{
    return alpha(m_dark ? QColor(Qt::white) : QColor(Qt::black), m_dark ? opacity : opacity * 0.9);
}

namespace {

double relativeLuminance(const QColor& color)
{
    const auto channel = [](float value) {
        const double c = value;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

QColor mix(const QColor& from, const QColor& to, double amount)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    const auto lerp = [amount](float x, float y) { return static_cast<float>(x + (y - x) * amount); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()));
}

} // namespace

double Theme::contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Theme::composite(const QColor& top, const QColor& bottom)
{
    const QColor t = top.toRgb();
    const QColor b = bottom.toRgb();
    const float a = t.alphaF();
    return QColor::fromRgbF(t.redF() * a + b.redF() * (1 - a), t.greenF() * a + b.greenF() * (1 - a),
                            t.blueF() * a + b.blueF() * (1 - a));
}

QList<QColor> Theme::surfaces(bool dark)
{
    return {windowColor(dark), cardColor(dark), sheetColor(dark), composite(thinMaterialColor(dark), windowColor(dark))};
}

QColor Theme::badgeTextColor(const QColor& badgeColor, bool dark) const
{
    QColor tint = badgeColor;
    tint.setAlphaF(static_cast<float>(subtleTint));
    const QList<QColor> backgrounds = [&] {
        QList<QColor> result;
        for (const QColor& surface : surfaces(dark))
            result << composite(tint, surface);
        return result;
    }();
    const auto worst = [&](const QColor& text) {
        double ratio = 21;
        for (const QColor& background : backgrounds)
            ratio = std::min(ratio, contrastRatio(text, background));
        return ratio;
    };
    const QColor opaque = QColor::fromRgbF(badgeColor.redF(), badgeColor.greenF(), badgeColor.blueF());
    const QColor target = dark ? QColor(Qt::white) : QColor(Qt::black);
    // Small steps keep as much of the brand colour as the contrast allows.
    for (int step = 0; step <= 50; ++step) {
        const QColor candidate = mix(opaque, target, step / 50.0);
        if (worst(candidate) >= minimumTextContrast)
            return candidate;
    }
    return target;
}

QFont Theme::font(int pixelSize, int weight) const
{
    return textFont(pixelSize, static_cast<QFont::Weight>(weight));
}

QFont Theme::monoFont(int pixelSize, int weight) const
{
    return typescale::monoFont(pixelSize, static_cast<QFont::Weight>(weight));
}

} // namespace pellory
