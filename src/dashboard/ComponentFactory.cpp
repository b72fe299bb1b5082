#include "dashboard/ComponentFactory.h"

#include "state/AppState.h"
#include "state/ComponentRegistry.h"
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
                               QStringLiteral("Pellory/App/cards"), QStringLiteral("Pellory/Shell"),
                               QStringLiteral("Pellory/Agents")};
    return modules;
}

// "DBSizeBadge" -> {"DB", "Size", "Badge"}: a word starts at a capital after a
// small letter or digit, or at the last capital of a run followed by a small letter.
QStringList camelWords(QStringView text)
{
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool startsWord = !word.isEmpty() && c.isUpper()
                                && (!text[i - 1].isUpper() || (i + 1 < text.size() && text[i + 1].isLower()));
        if (startsWord) {
            words.append(word);
            word.clear();
        }
        word.append(c);
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The service's name as the catalogue writes it ("PostHog" for "posthog-..."),
// taken from the first word of a listed card of the same service.
QString serviceName(const QString& componentId)
{
    const QString prefix = componentId.section(QLatin1Char('-'), 0, 0);
    for (const ComponentMetadata& metadata : componentcatalogue::entries()) {
        if (!metadata.id.startsWith(prefix + QLatin1Char('-')))
            continue;
        const QString first = metadata.displayName.section(QLatin1Char(' '), 0, 0);
        if (first.compare(prefix, Qt::CaseInsensitive) == 0)
            return first;
    }
    return {};
}

QString nameFromViewType(const QString& componentId, const QString& viewType)
{
    QStringList words;
    QStringView rest(viewType);
    const QString service = serviceName(componentId);
    if (!service.isEmpty() && rest.startsWith(service, Qt::CaseInsensitive)) {
        words.append(service);
        rest = rest.mid(service.size());
    }
    words.append(camelWords(rest));
    // The kind of view says nothing a person needs on the card itself.
    static const QStringList kinds{QStringLiteral("Card"), QStringLiteral("Widget"), QStringLiteral("Badge"),
                                   QStringLiteral("Stat")};
    while (words.size() > 1 && kinds.contains(words.last()))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

} // namespace

QString componentDisplayName(const QString& componentId)
{
    const auto found = rowIndex().constFind(componentId);
    if (found == rowIndex().cend())
        return {};
    const ComponentMetadata& listed = componentcatalogue::entry(componentId);
    if (!listed.id.isEmpty())
        return listed.displayName;
    return nameFromViewType(componentId, found->viewType);
}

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
                       {QStringLiteral("displayName"), componentDisplayName(componentId)},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("properties"), properties},
                       {QStringLiteral("icon"), view.icon},
                       {QStringLiteral("title"), view.title},
                       {QStringLiteral("subtitle"), view.subtitle}};
}

} // namespace pellory::dashboard
