#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {

namespace flow {

// The size a flow of children of `sizes` needs: `maxWidth` wide (no limit when
// absent: then everything stays on one line, whose width is reported) and as
// high as its lines with `spacing` between them, none after the last.
[[nodiscard]] QSizeF measure(const QList<QSizeF>& sizes, std::optional<qreal> maxWidth, qreal spacing);

// Top-left corners of children of `sizes` placed left to right inside `bounds`,
// a new line starting when a child would pass the right edge (never for the
// first child of a line, so an oversized child sits alone and reaches past it).
// Children of a line share their top; a line is as high as its tallest child.
[[nodiscard]] QList<QPointF> place(const QList<QSizeF>& sizes, const QRectF& bounds, qreal spacing);

} // namespace flow

// A layout that places its children left to right at their ideal (implicit)
// sizes and wraps to a new line when the next one would not fit; badges and
// chips use it. Its implicit height follows the lines it needs at its width;
// without a width of its own it keeps every child on one line. Invisible
// children and empty ones (a Repeater, say) take no place.
class FlowLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayout(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;
    void updatePolish() override;

private:
    void watch(QQuickItem* child);
    [[nodiscard]] QList<QQuickItem*> placedChildren() const;

    qreal m_spacing = 0;
};

} // namespace pellory
