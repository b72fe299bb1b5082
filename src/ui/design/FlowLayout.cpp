#include "ui/design/FlowLayout.h"

#include <algorithm>

namespace pellory {

namespace flow {

QSizeF measure(const QList<QSizeF>& sizes, std::optional<qreal> maxWidth, qreal spacing)
{
    qreal x = 0;
    qreal total = 0;
    qreal lineHeight = 0;
    qreal widest = 0; // the one-line width, for an open proposal
    for (const QSizeF& size : sizes) {
        if (maxWidth && x > 0 && x + size.width() > *maxWidth) {
            total += lineHeight + spacing;
            x = 0;
            lineHeight = 0;
        }
        widest = std::max(widest, x + size.width());
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    total += lineHeight;
    return {maxWidth.value_or(widest), total};
}

QList<QPointF> place(const QList<QSizeF>& sizes, const QRectF& bounds, qreal spacing)
{
    QList<QPointF> corners;
    corners.reserve(sizes.size());
    qreal x = bounds.left();
    qreal y = bounds.top();
    qreal lineHeight = 0;
    for (const QSizeF& size : sizes) {
        if (x + size.width() > bounds.right() && x > bounds.left()) {
            x = bounds.left();
            y += lineHeight + spacing;
            lineHeight = 0;
        }
        corners.append({x, y});
        x += size.width() + spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    return corners;
}

} // namespace flow

namespace {

// A child's ideal size: its implicit size, or its set size where it has none
// (a Rectangle given only a width and a height).
QSizeF idealSize(const QQuickItem* child)
{
    const qreal w = child->implicitWidth() > 0 ? child->implicitWidth() : child->width();
    const qreal h = child->implicitHeight() > 0 ? child->implicitHeight() : child->height();
    return {w, h};
}

} // namespace

FlowLayout::FlowLayout(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

void FlowLayout::setSpacing(qreal spacing)
{
    if (qFuzzyCompare(m_spacing + 1, spacing + 1))
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void FlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    for (QQuickItem* child : childItems())
        watch(child);
    polish();
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemChildAddedChange) {
        watch(value.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayout::watch(QQuickItem* child)
{
    // Connecting twice (added, then completed) would only relayout twice; avoid it anyway.
    disconnect(child, nullptr, this, nullptr);
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

QList<QQuickItem*> FlowLayout::placedChildren() const
{
    QList<QQuickItem*> placed;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        const QSizeF size = idealSize(child);
        if (size.width() <= 0 && size.height() <= 0)
            continue;
        placed.append(child);
    }
    return placed;
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem*> children = placedChildren();
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem* child : children)
        sizes.append(idealSize(child));

    const QSizeF oneLine = flow::measure(sizes, std::nullopt, m_spacing);
    setImplicitWidth(oneLine.width());
    // Without a width of its own the layout takes the one-line width (above).
    const std::optional<qreal> limit = widthValid() ? std::optional<qreal>(width()) : std::nullopt;
    setImplicitHeight(flow::measure(sizes, limit, m_spacing).height());

    const QList<QPointF> corners = flow::place(sizes, QRectF(0, 0, width(), height()), m_spacing);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setPosition(corners[i]);
        children[i]->setSize(sizes[i]);
    }
}

} // namespace pellory
