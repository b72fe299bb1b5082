#pragma once

// The component view factory: the one place where the component identifiers
// stored in dashboard layouts are tied to card view types. A layout item
// resolves to exactly one of 225 card types or to the "Unknown Component"
// placeholder; the card host in QML then loads that type's view.

#include "dashboard/layouts/DashboardLayout.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

class QQmlEngine;
class QJSEngine;

namespace pellory::dashboard {

// What a row passes to its view besides the connection id.
enum class ReadOnlyArgument {
    none,         // connectionId only
    rule,         // readOnly from the item's "readOnly" setting
    fixedDefault, // the view has readOnly but keeps its default, true
};

// One row of the factory's table.
struct ComponentRow {
    const char* id;
    const char* viewType;
    ReadOnlyArgument readOnly;
    bool inCatalogue; // listed by the component catalogue
};

// The 225 rows in the factory's order.
[[nodiscard]] std::span<const ComponentRow> componentRows();

// The view a layout item builds: one of the table's view types, or the placeholder.
struct ComponentView {
    static constexpr const char* placeholderType = "HVEmptyState";

    QString viewType;                   // the row's type, or placeholderType
    std::optional<QString> connectionId; // the item's, unchanged
    std::optional<bool> readOnly;        // only for types that have the property
    // Placeholder texts (empty for a real row).
    QString icon;
    QString title;
    QString subtitle;

    [[nodiscard]] bool isPlaceholder() const { return viewType == QLatin1String(placeholderType); }
    friend bool operator==(const ComponentView&, const ComponentView&) = default;
};

// "readOnly" is true unless the stored value is exactly "false".
[[nodiscard]] bool readOnlyRule(const QHash<QString, QString>& config);

// Resolves one item. Exact, case-sensitive match on componentId; anything
// else gives the placeholder with the id as typed. Never fails.
[[nodiscard]] ComponentView componentView(const DashboardLayoutItem& item);

// The name a card goes by on the dashboard: its catalogue display name, or for
// the rows the catalogue does not list, one made from the row's view type
// ("NetlifyFunctionsCard" reads "Netlify Functions"). Empty for an unknown id.
[[nodiscard]] QString componentDisplayName(const QString& componentId);

// Where the QML view of a card type lives, when some module ships one; an
// empty URL means the card is not built yet (the host shows a pending card).
[[nodiscard]] QUrl viewUrl(const QString& viewType);
// Adds a module folder ("Pellory/Integrations/Vercel") searched for card views;
// the dashboard, app and shell modules are searched already.
void addViewModule(const QString& modulePath);

// The factory as QML sees it (singleton `ComponentFactory`).
class ComponentFactoryQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ComponentFactory)
    QML_SINGLETON
    // Handed to card views that take the app state explicitly.
    Q_PROPERTY(QObject* appState READ appState CONSTANT)

public:
    using QObject::QObject;
    static ComponentFactoryQml* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] QObject* appState() const;

    // For a layout item given as its parts: viewType, isPlaceholder, isPending,
    // displayName, url, properties (the initial properties of the view), icon,
    // title, subtitle.
    Q_INVOKABLE [[nodiscard]] QVariantMap resolve(const QString& componentId, const QVariant& connectionId,
                                                  const QVariantMap& config) const;
};

} // namespace pellory::dashboard
