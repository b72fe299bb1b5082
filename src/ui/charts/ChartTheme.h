#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory::charts {

// Chart colours taken from the design system, so every chart follows its
// dark and light looks without a chart theme of its own.
class ChartTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor axisLineColor READ axisLineColor NOTIFY changed)
    Q_PROPERTY(QColor gridColor READ gridColor NOTIFY changed)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY changed)
    Q_PROPERTY(QColor legendColor READ legendColor NOTIFY changed)
    Q_PROPERTY(QColor plotBackground READ plotBackground NOTIFY changed)
    Q_PROPERTY(QColor sliceBorder READ sliceBorder NOTIFY changed)
    Q_PROPERTY(QFont valueLabelFont READ valueLabelFont CONSTANT)

public:
    static ChartTheme& shared();
    static ChartTheme* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool isDark() const;
    [[nodiscard]] QColor axisLineColor() const;
    // The quaternary label colour: faint lines behind the data.
    [[nodiscard]] QColor gridColor() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QColor legendColor() const;
    [[nodiscard]] QColor plotBackground() const;
    [[nodiscard]] QColor sliceBorder() const;
    [[nodiscard]] QFont valueLabelFont() const;

signals:
    void changed();

private:
    explicit ChartTheme(QObject* parent = nullptr);
};

} // namespace pellory::charts
