#include "ui/design/Theme.h"

#include "ui/design/DesignFonts.h"

#include <QQmlEngine>

#include <algorithm>

namespace pellory {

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
QColor Theme::hvBackground() const { return m_dark ? QColor(0x16, 0x18, 0x1D) : QColor(0xF4, 0xF5, 0xF8); }

QColor Theme::label() const { return m_dark ? QColor(0xF2, 0xF3, 0xF6) : QColor(0x1B, 0x1D, 0x22); }
QColor Theme::secondaryLabel() const { return m_dark ? QColor(235, 237, 245, 153) : QColor(40, 44, 56, 165); }
QColor Theme::tertiaryLabel() const { return m_dark ? QColor(235, 237, 245, 92) : QColor(40, 44, 56, 100); }
QColor Theme::separator() const { return m_dark ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26); }
QColor Theme::ultraThinMaterial() const { return m_dark ? QColor(255, 255, 255, 13) : QColor(255, 255, 255, 200); }
QColor Theme::regularMaterial() const { return m_dark ? QColor(0x22, 0x25, 0x2C) : QColor(0xFB, 0xFB, 0xFD); }
QColor Theme::sheetBackground() const { return m_dark ? QColor(0x1D, 0x20, 0x26) : QColor(0xFF, 0xFF, 0xFF); }
QColor Theme::railBackground() const { return m_dark ? QColor(0x12, 0x14, 0x18) : QColor(0xEC, 0xEE, 0xF2); }
QColor Theme::fieldBackground() const { return m_dark ? QColor(255, 255, 255, 15) : QColor(0, 0, 0, 10); }
QColor Theme::hairline() const { return m_dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 20); }

QString Theme::textFamily() const { return DesignFonts::load().text; }
QString Theme::monoFamily() const { return DesignFonts::load().mono; }
QString Theme::emojiFamily() const { return DesignFonts::load().emoji; }
QString Theme::iconFamily() const { return DesignFonts::load().icons; }

QFont Theme::textFont(int pixelSize, QFont::Weight weight) const
{
    QFont font(textFamily());
    font.setFamilies({textFamily(), emojiFamily()});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont Theme::hvTitle() const { return textFont(20, QFont::Bold); }
QFont Theme::hvHeadline() const { return textFont(14, QFont::DemiBold); }
QFont Theme::hvSubheadline() const { return textFont(13, QFont::Medium); }
QFont Theme::hvBody() const { return textFont(14, QFont::Normal); }
QFont Theme::hvCallout() const { return textFont(13, QFont::Normal); }
QFont Theme::hvCaption() const { return textFont(12, QFont::Normal); }
QFont Theme::hvCaption2() const { return textFont(11, QFont::Normal); }

QFont Theme::hvMono() const { return monoFont(12); }
QFont Theme::hvMonoBody() const { return monoFont(13); }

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

QFont Theme::font(int pixelSize, int weight) const
{
    return textFont(pixelSize, static_cast<QFont::Weight>(weight));
}

QFont Theme::monoFont(int pixelSize, int weight) const
{
    QFont font(monoFamily());
    font.setFamilies({monoFamily(), emojiFamily()});
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleHint(QFont::Monospace);
    // Code reads as typed: no "->" or "+++" ligatures.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace pellory
