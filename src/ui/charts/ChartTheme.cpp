#include "ui/charts/ChartTheme.h"

#include "ui/design/Theme.h"

#include <QQmlEngine>

namespace pellory::charts {

ChartTheme::ChartTheme(QObject* parent)
    : QObject(parent)
{
    connect(&Theme::shared(), &Theme::changed, this, &ChartTheme::changed);
}

ChartTheme& ChartTheme::shared()
{
    static auto* instance = new ChartTheme(nullptr);
    return *instance;
}

ChartTheme* ChartTheme::create(QQmlEngine*, QJSEngine*)
{
    ChartTheme* theme = &shared();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

bool ChartTheme::isDark() const { return Theme::shared().isDark(); }

QColor ChartTheme::axisLineColor() const { return Theme::shared().separator(); }

QColor ChartTheme::gridColor() const
{
    QColor color = Theme::shared().label();
    color.setAlphaF(isDark() ? 0.16 : 0.12);
    return color;
}

QColor ChartTheme::labelColor() const { return Theme::shared().secondaryLabel(); }

QColor ChartTheme::legendColor() const { return Theme::shared().secondaryLabel(); }

QColor ChartTheme::plotBackground() const { return Qt::transparent; }

QColor ChartTheme::sliceBorder() const { return Theme::shared().hvBackground(); }

QFont ChartTheme::valueLabelFont() const { return Theme::shared().font(9); }

} // namespace pellory::charts
