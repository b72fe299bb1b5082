#pragma once

#include "data/integrations/IntegrationCatalog.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {

// Size class of a dashboard card.
enum class ComponentSize { small, stat, medium, large };

namespace componentsize {
[[nodiscard]] QString rawValue(ComponentSize size);
[[nodiscard]] std::optional<ComponentSize> initRawValue(const QString& raw);
// Every case, smallest first.
[[nodiscard]] const QList<ComponentSize>& allCases();

// The fixed per-size values every grid, palette, canvas and sheet shows.
struct SizeTraits {
    int defaultSpan;         // columns of the 12-column grid a new card takes
    int cardsPerRow;         // 12 / defaultSpan: a whole row added at once
    int minimumHeight;       // points
    const char* title;       // "Badge"
    const char* pluralTitle; // "Badges"
    const char* symbol;      // system symbol name
    const char* colorName;   // named palette colour, "hvSuccess"
    const char* badgeLetter; // "B"
};
[[nodiscard]] const SizeTraits& traits(ComponentSize size);
} // namespace componentsize

// What the dashboard builder knows of one card. Identified by `id` alone.
struct ComponentMetadata {
    QString id;
    QString displayName;
    QString description;
    ComponentSize size = ComponentSize::medium;
    QList<data::IntegrationType> integrationTypes; // the integrations whose data the card shows
    QString category;

    friend bool operator==(const ComponentMetadata& a, const ComponentMetadata& b) { return a.id == b.id; }
    friend size_t qHash(const ComponentMetadata& metadata, size_t seed = 0) { return qHash(metadata.id, seed); }
};

namespace componentcatalogue {
// The 185 entries in palette order, built once.
[[nodiscard]] const QList<ComponentMetadata>& entries();
// The entry of `id`; cards publish theirs through this, so card and catalogue never differ.
[[nodiscard]] const ComponentMetadata& entry(const QString& id);
} // namespace componentcatalogue

// The catalogue of every card a dashboard can hold, for the whole app.
class ComponentRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ComponentRegistry is a shared service")
    Q_PROPERTY(int count READ count NOTIFY allComponentsChanged)

public:
    explicit ComponentRegistry(QObject* parent = nullptr);
    [[nodiscard]] static ComponentRegistry* shared();

    [[nodiscard]] const QList<ComponentMetadata>& allComponents() const { return m_allComponents; }
    // Notifies only when the ids change (count, order or any id).
    void setAllComponents(const QList<ComponentMetadata>& components);
    [[nodiscard]] QList<ComponentMetadata> componentsOfSize(ComponentSize size) const;
    // Distinct categories in plain character order ("Google Workspace" first).
    [[nodiscard]] QStringList categories() const;
    [[nodiscard]] int count() const { return int(m_allComponents.size()); }

signals:
    void allComponentsChanged();

private:
    QList<ComponentMetadata> m_allComponents;
};

} // namespace pellory
