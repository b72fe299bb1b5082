#include "integrations/notion/NotionCards.h"

#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "state/AppSection.h"
#include "state/ShellState.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::notion {

namespace {

QString relative(const QDateTime& moment, time::RelativePresentation presentation)
{
    return time::relativePhrase(moment, presentation, time::RelativeUnits::Wide);
}

} // namespace

NotionCardModel::NotionCardModel(QObject* parent)
    : NotionCardModel(&NotionService::shared(), &data::IntegrationsService::shared(), parent)
{
}

NotionCardModel::NotionCardModel(NotionService* service, data::IntegrationsService* registry, QObject* parent)
    : QObject(parent), m_service(service), m_registry(registry)
{
    if (m_registry) {
        connect(m_registry, &data::IntegrationsService::connectionsChanged, this, &NotionCardModel::readConnection);
        readConnection();
    }
    for (auto signal : {&NotionService::pagesChanged, &NotionService::databasesChanged, &NotionService::isLoadingChanged,
                        &NotionService::isLoadingDatabasesChanged, &NotionService::totalPageCountChanged})
        connect(m_service, signal, this, &NotionCardModel::dataChanged);
}

void NotionCardModel::readConnection()
{
    if (m_registry)
        setConnected(m_registry->isConnected(data::IntegrationType::notion));
}

void NotionCardModel::setList(const QString& list)
{
    if (list == m_list)
        return;
    m_list = list;
    emit listChanged();
    restartTask();
}

void NotionCardModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    restartTask();
}

void NotionCardModel::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged();
    emit dataChanged();
    // The component changes form: its task runs again.
    restartTask();
}

void NotionCardModel::restartTask()
{
    m_task.cancel();
    if (!m_active || m_list.isEmpty())
        return;
    QPointer<NotionCardModel> self(this);
    m_task = TaskHandle::start("notion card", [self](std::stop_token) -> QCoro::Task<> {
        if (self)
            co_await self->loadIfEmpty();
    });
}

QCoro::Task<> NotionCardModel::loadIfEmpty()
{
    QPointer<NotionService> service = m_service;
    if (!m_connected || !service)
        co_return;
    const bool empty = m_list == u"databases"_s ? service->databases().isEmpty() : service->pages().isEmpty();
    if (empty)
        co_await service->refreshAll();
}

int NotionCardModel::weekCount() const
{
    return m_service ? int(m_service->pagesEditedThisWeek().size()) : 0;
}

QVariantList NotionCardModel::weekRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const NotionPage& page : m_service->pagesEditedThisWeek().mid(0, 3)) {
        rows.append(QVariantMap{{u"id"_s, page.id},
                                {u"icon"_s, page.icon.value_or(QString())},
                                {u"title"_s, page.title},
                                {u"when"_s, relative(page.lastEditedTime, time::RelativePresentation::Numeric)}});
    }
    return rows;
}

QVariantList NotionCardModel::recentRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const NotionPage& page : m_service->recentPages().mid(0, 8)) {
        rows.append(QVariantMap{{u"id"_s, page.id},
                                {u"icon"_s, page.icon.value_or(u"\U0001F4C4"_s)},
                                {u"title"_s, page.title},
                                {u"parentName"_s, page.parentName.value_or(QString())},
                                {u"when"_s, relative(page.lastEditedTime, time::RelativePresentation::Named)},
                                {u"editor"_s, page.lastEditorName.value_or(QString())}});
    }
    return rows;
}

QString NotionCardModel::totalPageCountText() const
{
    return m_service ? QString::number(m_service->totalPageCount()) : u"0"_s;
}

QVariantList NotionCardModel::databaseRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const NotionDatabase& database : m_service->databases().mid(0, 4)) {
        rows.append(QVariantMap{{u"id"_s, database.id},
                                {u"icon"_s, database.icon.value_or(u"\U0001F4CA"_s)},
                                {u"title"_s, database.title},
                                {u"pages"_s, QString::number(database.pageCount) + u" pg"_s},
                                {u"columns"_s, QString::number(database.propertyCount) + u" cols"_s}});
    }
    return rows;
}

QVariantMap NotionCardModel::firstDatabase() const
{
    if (!m_service || m_service->databases().isEmpty())
        return {{u"present"_s, false}};
    const NotionDatabase& database = m_service->databases().first();
    return {{u"present"_s, true},
            {u"icon"_s, database.icon.value_or(QString())},
            {u"title"_s, database.title},
            {u"pages"_s, QString::number(database.pageCount) + u" pages"_s}};
}

QList<NotionCardModel::TypeCount> NotionCardModel::propertyTypeCounts(const QList<NotionDatabase>& databases)
{
    QList<TypeCount> counts;
    if (databases.isEmpty())
        return counts;
    for (const NotionDatabaseProperty& property : databases.first().properties) {
        auto found = std::find_if(counts.begin(), counts.end(), [&](const TypeCount& c) { return c.type == property.type; });
        if (found == counts.end())
            counts.append({property.type, 1});
        else
            found->count += 1;
    }
    std::stable_sort(counts.begin(), counts.end(), [](const TypeCount& a, const TypeCount& b) { return a.count > b.count; });
    return counts;
}

QString NotionCardModel::propertyTypeColor(const QString& type)
{
    static const QHash<QString, QString> colours{
        {u"title"_s, u"hvPrimary"_s},       {u"rich_text"_s, u"#0A84FF"_s}, {u"number"_s, u"#FF9F0A"_s},
        {u"select"_s, u"#BF5AF2"_s},        {u"multi_select"_s, u"#BF5AF2"_s}, {u"status"_s, u"hvSuccess"_s},
        {u"date"_s, u"#64D2FF"_s},          {u"people"_s, u"#FF375F"_s},    {u"checkbox"_s, u"hvWarning"_s},
        {u"url"_s, u"#40C8E0"_s},           {u"email"_s, u"#40C8E0"_s},     {u"relation"_s, u"#5E5CE6"_s},
        {u"rollup"_s, u"#5E5CE6"_s},
    };
    return colours.value(type, u"secondary"_s);
}

QVariantList NotionCardModel::typeCounts() const
{
    QVariantList list;
    if (!m_service)
        return list;
    for (const TypeCount& entry : propertyTypeCounts(m_service->databases()))
        list.append(QVariantMap{{u"type"_s, entry.type}, {u"count"_s, entry.count}, {u"color"_s, propertyTypeColor(entry.type)}});
    return list;
}

int NotionCardModel::typeTotal() const
{
    int total = 0;
    if (m_service) {
        for (const TypeCount& entry : propertyTypeCounts(m_service->databases()))
            total += int(entry.count);
    }
    return total;
}

void NotionCardModel::showIntegrationsHub(QObject* appState)
{
    if (auto* state = qobject_cast<ShellState*>(appState))
        state->setSelectedSection(AppSection::integrationsHub);
}

} // namespace pellory::notion
