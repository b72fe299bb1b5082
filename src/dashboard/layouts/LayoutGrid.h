#pragma once

// The twelve-column dashboard grid: the one row packer that the read-only
// renderer and the builder canvas share, card widths and minimum heights.

#include "dashboard/layouts/DashboardLayout.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <span>
#include <vector>

namespace pellory {
struct ComponentMetadata;
}

namespace pellory::dashboard {

namespace grid {

inline constexpr double horizontalPadding = 24; // on each side

// Greedy rows in item order: a row closes when the next span would pass
// `totalColumns` and the row is not empty. Rows are runs of consecutive
// items, so `starts` receives the position of each row's first item (it is
// cleared first and can be reused between calls).
void packRowStarts(std::span<const int> spans, int totalColumns, std::vector<qsizetype>& starts);
void packRowStarts(const QList<DashboardLayoutItem>& items, int totalColumns, std::vector<qsizetype>& starts);
// The same rows, each listing its item positions.
[[nodiscard]] std::vector<std::vector<qsizetype>> packRows(std::span<const int> spans, int totalColumns);
[[nodiscard]] std::vector<std::vector<qsizetype>> packRows(const QList<DashboardLayoutItem>& items, int totalColumns);

// (availableWidth - 48 - (totalColumns - 1) * spacing) / totalColumns.
[[nodiscard]] double columnWidth(double availableWidth, int totalColumns, double columnSpacing);
// columnWidth * span + spacing * (span - 1).
[[nodiscard]] double cardWidth(double columnWidth, int span, double columnSpacing);
// By the size of the first catalogue entry with the id; 72 without one.
[[nodiscard]] int cardHeight(const QString& componentId, const QList<ComponentMetadata>& catalogue);

} // namespace grid

// The grid as QML reads it (singleton `LayoutGrid`).
class LayoutGridQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LayoutGrid)
    QML_SINGLETON
    // Changes with the shared catalogue; bindings that read it redraw with it.
    Q_PROPERTY(int catalogueRevision READ catalogueRevision NOTIFY catalogueRevisionChanged)

public:
    explicit LayoutGridQml(QObject* parent = nullptr);
    [[nodiscard]] int catalogueRevision() const { return m_revision; }

    // Rows of the items (maps as the view models give them), each a list of
    // the item maps with "flatIndex", "minHeight" (by the shared catalogue,
    // 72 when unknown) and "catalogueHeight" (0 when unknown) added.
    Q_INVOKABLE [[nodiscard]] QVariantList rows(const QVariantList& items, int totalColumns) const;
    Q_INVOKABLE [[nodiscard]] double columnWidth(double availableWidth, int totalColumns, double columnSpacing) const
    {
        return grid::columnWidth(availableWidth, totalColumns, columnSpacing);
    }
    // Never below zero: a window narrower than the gaps draws nothing, not a negative width.
    Q_INVOKABLE [[nodiscard]] double cardWidth(double availableWidth, int totalColumns, double columnSpacing,
                                               int span) const;

signals:
    void catalogueRevisionChanged();

private:
    int m_revision = 0;
};

} // namespace pellory::dashboard
