#include "dashboard/ComponentFactory.h"

#include "state/AppState.h"
#include "dashboard/DashboardServices.h"

#include <QFile>
#include <QStringList>

namespace pellory::dashboard {

namespace {

// Built once: the table keyed by identifier gives the same answer as testing
// the rows in order, since the identifiers are distinct.
struct IndexedRow {
    const ComponentRow* row;
    QString viewType; // shared, so a result copies no characters
};

const QHash<QString, IndexedRow>& rowIndex()
{
    static const QHash<QString, IndexedRow> index = [] {
        QHash<QString, IndexedRow> built;
        for (const ComponentRow& row : componentRows())
            built.insert(QString::fromLatin1(row.id), IndexedRow{&row, QString::fromLatin1(row.viewType)});
        return built;
    }();
    return index;
}

QStringList& viewModules()
{
    static QStringList modules{QStringLiteral("Pellory/Dashboard"), QStringLiteral("Pellory/App"),
                               QStringLiteral("Pellory/App/cards"), QStringLiteral("Pellory/Shell")};
    return modules;
}

} // namespace

bool readOnlyRule(const QHash<QString, QString>& config)
{
    const auto it = config.constFind(QStringLiteral("readOnly"));
    return it == config.cend() || *it != QLatin1String("false");
}

ComponentView componentView(const DashboardLayoutItem& item)
{
    ComponentView view;
    view.connectionId = item.connectionId;
    const auto found = rowIndex().constFind(item.componentId);
    if (found == rowIndex().cend()) {
        view.viewType = QString::fromLatin1(ComponentView::placeholderType);
        view.icon = QStringLiteral("questionmark.diamond");
        view.title = QStringLiteral("Unknown Component");
        view.subtitle = item.componentId;
        return view;
    }
    const ComponentRow& row = *found->row;
    view.viewType = found->viewType;
    switch (row.readOnly) {
    case ReadOnlyArgument::none:
        break;
    case ReadOnlyArgument::rule:
        view.readOnly = readOnlyRule(item.config);
        break;
    case ReadOnlyArgument::fixedDefault:
        view.readOnly = true;
        break;
    }
    return view;
}

QUrl viewUrl(const QString& viewType)
{
    // A card's file is named after its type, or after it with "View" added.
    for (const QString& module : viewModules()) {
        for (const char* suffix : {"", "View"}) {
            const QString path = QStringLiteral(":/%1/%2%3.qml").arg(module, viewType, QLatin1String(suffix));
            if (QFile::exists(path))
                return QUrl(QStringLiteral("qrc") + path);
        }
    }
    return {};
}

void addViewModule(const QString& modulePath)
{
    if (!viewModules().contains(modulePath))
        viewModules().append(modulePath);
}

ComponentFactoryQml* ComponentFactoryQml::create(QQmlEngine*, QJSEngine*)
{
    return new ComponentFactoryQml;
}

QObject* ComponentFactoryQml::appState() const
{
    return DashboardServices::current().appState;
}

QVariantMap ComponentFactoryQml::resolve(const QString& componentId, const QVariant& connectionId,
                                         const QVariantMap& config) const
{
    DashboardLayoutItem item;
    item.componentId = componentId;
    if (connectionId.isValid() && !connectionId.isNull())
        item.connectionId = connectionId.toString();
    for (auto it = config.cbegin(); it != config.cend(); ++it)
        item.config.insert(it.key(), it.value().toString());

    const ComponentView view = componentView(item);
    QVariantMap properties;
    if (view.connectionId)
        properties.insert(QStringLiteral("connectionId"), *view.connectionId);
    if (view.readOnly)
        properties.insert(QStringLiteral("readOnly"), *view.readOnly);
    const QUrl url = view.isPlaceholder() ? QUrl() : viewUrl(view.viewType);
    return QVariantMap{{QStringLiteral("viewType"), view.viewType},
                       {QStringLiteral("isPlaceholder"), view.isPlaceholder()},
                       {QStringLiteral("isPending"), !view.isPlaceholder() && url.isEmpty()},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("properties"), properties},
                       {QStringLiteral("icon"), view.icon},
                       {QStringLiteral("title"), view.title},
                       {QStringLiteral("subtitle"), view.subtitle}};
}

} // namespace pellory::dashboard
