#include "dashboard/layouts/LayoutGrid.h"

#include "state/ComponentRegistry.h"

#include <QVariantMap>

#include <algorithm>

namespace pellory::dashboard::grid {

namespace {

template<typename SpanAt>
void packStarts(qsizetype count, SpanAt spanAt, int totalColumns, std::vector<qsizetype>& starts)
{
    starts.clear();
    int running = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int span = spanAt(i);
        if (starts.empty() || running + span > totalColumns) {
            starts.push_back(i);
            running = 0;
        }
        running += span;
    }
}

std::vector<std::vector<qsizetype>> rowsFromStarts(const std::vector<qsizetype>& starts, qsizetype count)
{
    std::vector<std::vector<qsizetype>> rows;
    rows.reserve(starts.size());
    for (size_t r = 0; r < starts.size(); ++r) {
        const qsizetype end = r + 1 < starts.size() ? starts[r + 1] : count;
        std::vector<qsizetype>& row = rows.emplace_back();
        for (qsizetype i = starts[r]; i < end; ++i)
            row.push_back(i);
    }
    return rows;
}

} // namespace

void packRowStarts(std::span<const int> spans, int totalColumns, std::vector<qsizetype>& starts)
{
    packStarts(qsizetype(spans.size()), [&](qsizetype i) { return spans[size_t(i)]; }, totalColumns, starts);
}

void packRowStarts(const QList<DashboardLayoutItem>& items, int totalColumns, std::vector<qsizetype>& starts)
{
    packStarts(items.size(), [&](qsizetype i) { return items[i].span; }, totalColumns, starts);
}

std::vector<std::vector<qsizetype>> packRows(std::span<const int> spans, int totalColumns)
{
    std::vector<qsizetype> starts;
    packRowStarts(spans, totalColumns, starts);
    return rowsFromStarts(starts, qsizetype(spans.size()));
}

std::vector<std::vector<qsizetype>> packRows(const QList<DashboardLayoutItem>& items, int totalColumns)
{
    std::vector<qsizetype> starts;
    packRowStarts(items, totalColumns, starts);
    return rowsFromStarts(starts, items.size());
}

double columnWidth(double availableWidth, int totalColumns, double columnSpacing)
{
    return (availableWidth - 2 * horizontalPadding - (totalColumns - 1) * columnSpacing) / totalColumns;
}

double cardWidth(double columnWidth, int span, double columnSpacing)
{
    return columnWidth * span + columnSpacing * (span - 1);
}

int cardHeight(const QString& componentId, const QList<ComponentMetadata>& catalogue)
{
    for (const ComponentMetadata& metadata : catalogue)
        if (metadata.id == componentId)
            return componentsize::traits(metadata.size).minimumHeight;
    return componentsize::traits(ComponentSize::stat).minimumHeight;
}

} // namespace pellory::dashboard::grid

namespace pellory::dashboard {

LayoutGridQml::LayoutGridQml(QObject* parent)
    : QObject(parent)
{
    connect(ComponentRegistry::shared(), &ComponentRegistry::allComponentsChanged, this, [this] {
        ++m_revision;
        emit catalogueRevisionChanged();
    });
}

QVariantList LayoutGridQml::rows(const QVariantList& items, int totalColumns) const
{
    std::vector<int> spans;
    spans.reserve(size_t(items.size()));
    for (const QVariant& item : items)
        spans.push_back(item.toMap().value(QStringLiteral("span")).toInt());
    const QList<ComponentMetadata>& catalogue = ComponentRegistry::shared()->allComponents();
    QVariantList rows;
    for (const std::vector<qsizetype>& row : grid::packRows(spans, std::max(1, totalColumns))) {
        QVariantList cards;
        for (qsizetype index : row) {
            QVariantMap card = items.at(index).toMap();
            const QString componentId = card.value(QStringLiteral("componentId")).toString();
            int known = 0;
            for (const ComponentMetadata& metadata : catalogue) {
                if (metadata.id == componentId) {
                    known = componentsize::traits(metadata.size).minimumHeight;
                    break;
                }
            }
            card.insert(QStringLiteral("flatIndex"), int(index));
            card.insert(QStringLiteral("minHeight"), grid::cardHeight(componentId, catalogue));
            card.insert(QStringLiteral("catalogueHeight"), known);
            cards.append(card);
        }
        rows.append(QVariant(cards));
    }
    return rows;
}

double LayoutGridQml::cardWidth(double availableWidth, int totalColumns, double columnSpacing, int span) const
{
    const int columns = std::max(1, totalColumns);
    return std::max(0.0, grid::cardWidth(grid::columnWidth(availableWidth, columns, columnSpacing), span, columnSpacing));
}

} // namespace pellory::dashboard
