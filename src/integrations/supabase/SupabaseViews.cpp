#include "integrations/supabase/SupabaseViews.h"

#include "core/async/TaskHandle.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/supabase/SupabaseFormats.h"
#include "state/AppState.h"

#include <QHash>
#include <QLocale>

namespace pellory::supabase {

namespace {

data::IntegrationsService* g_registry = nullptr;
QHash<QString, int> g_started;
int g_running = 0;

QString colorName(const data::DisplayColor& color)
{
    switch (color.role) {
    case data::DisplayColor::Role::hvSuccess: return QStringLiteral("hvSuccess");
    case data::DisplayColor::Role::hvWarning: return QStringLiteral("hvWarning");
    case data::DisplayColor::Role::hvDanger: return QStringLiteral("hvDanger");
    default: break;
    }
    return QStringLiteral("secondaryLabel");
}

QCoro::Task<> runLoad(QPointer<data::IntegrationsService> registry, QString kind)
{
    ++g_running;
    struct Done {
        ~Done() { --g_running; }
    } done;
    const bool all = kind == u"all";
    if (registry && (all || kind == u"tables"))
        co_await registry->fetchSupabaseTables();
    if (registry && (all || kind == u"userCount"))
        co_await registry->fetchSupabaseUserCount();
    if (registry && kind == u"authUsers")
        co_await registry->fetchSupabaseAuthUsers();
    if (registry && (all || kind == u"buckets"))
        co_await registry->fetchSupabaseBuckets();
    if (registry && (all || kind == u"functions"))
        co_await registry->fetchSupabaseEdgeFunctions();
    if (registry && (all || kind == u"health"))
        co_await registry->fetchSupabaseHealth();
}

} // namespace

SupabaseViews::SupabaseViews(data::IntegrationsService& registry, QObject* parent)
    : QObject(parent), m_registry(&registry)
{
    using R = data::IntegrationsService;
    for (auto signal : {&R::connectionsChanged, &R::supabaseTablesChanged, &R::supabaseProjectNameChanged,
                        &R::isLoadingSupabaseChanged, &R::supabaseUserCountChanged, &R::supabaseBucketsChanged,
                        &R::isLoadingSupabaseBucketsChanged, &R::supabaseEdgeFunctionsChanged,
                        &R::isLoadingSupabaseEdgeFunctionsChanged, &R::supabaseServiceHealthChanged,
                        &R::isLoadingSupabaseHealthChanged, &R::supabaseSchemaChanged, &R::supabaseAuthUsersChanged,
                        &R::isLoadingSupabaseAuthChanged})
        connect(&registry, signal, this, &SupabaseViews::bump);
}

void SupabaseViews::setRegistry(data::IntegrationsService* registry) { g_registry = registry; }

data::IntegrationsService& SupabaseViews::registry()
{
    return g_registry ? *g_registry : data::IntegrationsService::shared();
}

SupabaseViews* SupabaseViews::create(QQmlEngine*, QJSEngine*)
{
    return new SupabaseViews(registry());
}

void SupabaseViews::bump()
{
    ++m_revision;
    emit changed();
}

bool SupabaseViews::connected() const { return m_registry && m_registry->isConnected(data::IntegrationType::supabase); }
bool SupabaseViews::hasServiceRoleKey() const { return m_registry && m_registry->hasSupabaseServiceRoleKey(); }
bool SupabaseViews::hasManagementToken() const { return m_registry && m_registry->hasSupabaseManagementToken(); }
bool SupabaseViews::isLoadingTables() const { return m_registry && m_registry->isLoadingSupabase(); }
bool SupabaseViews::isLoadingBuckets() const { return m_registry && m_registry->isLoadingSupabaseBuckets(); }
bool SupabaseViews::isLoadingEdgeFunctions() const { return m_registry && m_registry->isLoadingSupabaseEdgeFunctions(); }
bool SupabaseViews::isLoadingHealth() const { return m_registry && m_registry->isLoadingSupabaseHealth(); }
QString SupabaseViews::projectName() const { return m_registry ? m_registry->supabaseProjectName() : QString(); }
qint64 SupabaseViews::userCount() const { return m_registry ? m_registry->supabaseUserCount() : 0; }
QString SupabaseViews::userCountText() const { return compactUserCount(userCount()); }

QVariantList SupabaseViews::buckets() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    const auto& buckets = m_registry->supabaseBuckets();
    for (const auto& bucket : buckets) {
        QStringList chips;
        int more = 0;
        if (bucket.allowedMimeTypes) {
            for (const QString& type : *bucket.allowedMimeTypes) {
                if (chips.size() < 4)
                    chips.append(mimeChipText(type));
                else
                    ++more;
            }
        }
        const auto limit = bucket.formattedSizeLimit();
        rows.append(QVariantMap{
            {QStringLiteral("id"), bucket.id},
            {QStringLiteral("name"), bucket.name},
            {QStringLiteral("isPublic"), bucket.isPublic},
            {QStringLiteral("sizeLimit"), limit.value_or(QString())},
            {QStringLiteral("updatedText"), QLocale().toString(bucket.updatedAt.toLocalTime().date(), QLocale::ShortFormat)},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("moreChips"), more},
            {QStringLiteral("isLast"), bucket.id == buckets.last().id},
        });
    }
    return rows;
}

QVariantList SupabaseViews::functions() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    const QDateTime now = time::now();
    const auto& functions = m_registry->supabaseEdgeFunctions();
    for (const auto& function : functions) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), function.id},
            {QStringLiteral("displayName"), functionDisplayName(function)},
            {QStringLiteral("slug"), function.slug},
            {QStringLiteral("versionText"), QStringLiteral("v") + QString::number(function.version)},
            {QStringLiteral("active"), function.status == QStringLiteral("ACTIVE")},
            {QStringLiteral("verifyJwt"), function.verifyJwt.value_or(false)},
            {QStringLiteral("updatedFull"),
             time::relativePhrase(function.updatedAt, time::RelativePresentation::Numeric, time::RelativeUnits::Wide, now)},
            {QStringLiteral("updatedShort"), time::relativePhrase(function.updatedAt, time::RelativePresentation::Numeric,
                                                                  time::RelativeUnits::Abbreviated, now)},
            {QStringLiteral("isLast"), function.id == functions.last().id},
        });
    }
    return rows;
}

QVariantList SupabaseViews::health() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    for (const auto& service : m_registry->supabaseServiceHealth())
        rows.append(QVariantMap{
            {QStringLiteral("name"), service.name},
            {QStringLiteral("label"), capitalizedWords(service.name)},
            {QStringLiteral("icon"), service.iconName()},
            {QStringLiteral("statusText"), healthStatusText(service.status)},
            {QStringLiteral("color"), colorName(service.statusColor())},
        });
    return rows;
}

bool SupabaseViews::allHealthy() const
{
    return m_registry && supabase::allHealthy(m_registry->supabaseServiceHealth());
}

QVariantList SupabaseViews::tables() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    const auto& tables = m_registry->supabaseTables();
    for (const auto& table : tables)
        rows.append(QVariantMap{
            {QStringLiteral("name"), table.name},
            {QStringLiteral("rowCount"), table.rowCount},
            {QStringLiteral("rowsText"), table.rowCount >= 1 ? QString::number(table.rowCount) + QStringLiteral(" rows") : QString()},
            {QStringLiteral("sizeBytes"), table.sizeBytes},
            {QStringLiteral("sizeText"), data::formatByteCount(table.sizeBytes)},
            {QStringLiteral("columnCount"), table.columns.size()},
            {QStringLiteral("columns"), table.columns},
            {QStringLiteral("isLast"), table.name == tables.last().name},
        });
    return rows;
}

QString SupabaseViews::tableCountText() const
{
    return QString::number(m_registry ? m_registry->supabaseTables().size() : 0) + QStringLiteral(" tables");
}

QString SupabaseViews::databaseSizeText() const
{
    qint64 total = 0;
    if (m_registry)
        for (const data::SupabaseTable& table : m_registry->supabaseTables())
            total += table.sizeBytes;
    return supabase::databaseSizeText(total);
}

QString SupabaseViews::totalRowsText() const
{
    return m_registry ? supabase::totalRowsText(m_registry->supabaseTables()) : QStringLiteral("0");
}

QVariantMap SupabaseViews::storage() const
{
    const QList<data::SupabaseTable> tables = m_registry ? m_registry->supabaseTables() : QList<data::SupabaseTable>();
    QVariantList largest;
    for (const auto& table : largestTables(tables))
        largest.append(QVariantMap{{QStringLiteral("name"), table.name},
                                   {QStringLiteral("sizeText"), data::formatByteCount(table.sizeBytes)}});
    return {{QStringLiteral("totalSizeText"), formattedTotalSize(totalSizeBytes(tables))},
            {QStringLiteral("tableCount"), tables.size()},
            {QStringLiteral("largest"), largest}};
}

int SupabaseViews::tableCount() const
{
    return m_registry ? int(m_registry->supabaseTables().size()) : 0;
}

QString SupabaseViews::overviewRowsText() const
{
    qint64 total = 0;
    if (m_registry)
        for (const data::SupabaseTable& table : m_registry->supabaseTables())
            total += table.rowCount;
    return compactRowCount(total);
}

QString SupabaseViews::overviewSizeText() const
{
    return compactByteSize(m_registry ? totalSizeBytes(m_registry->supabaseTables()) : 0);
}

bool SupabaseViews::isLoadingAuth() const { return m_registry && m_registry->isLoadingSupabaseAuth(); }

int SupabaseViews::loadedUserCount() const
{
    return m_registry ? int(m_registry->supabaseAuthUsers().size()) : 0;
}

QVariantList SupabaseViews::providers() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    const auto& users = m_registry->supabaseAuthUsers();
    const qint64 base = std::max<qint64>(users.size(), 1);
    for (const auto& [name, count] : providerBreakdown(users))
        rows.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("label"), capitalizedWords(name)},
            {QStringLiteral("count"), count},
            {QStringLiteral("countText"), QString::number(count)},
            {QStringLiteral("shareText"), shareText(count, base)},
            {QStringLiteral("fraction"), double(count) / double(base)},
            {QStringLiteral("widgetIcon"), widgetProviderIconName(name)},
            {QStringLiteral("tabIcon"), providerIconName(name)},
        });
    return rows;
}

int SupabaseViews::recentSignupCount() const
{
    return m_registry ? int(recentSignUps(m_registry->supabaseAuthUsers(), time::now()).size()) : 0;
}

QVariantList SupabaseViews::recentSignups() const
{
    QVariantList rows;
    if (!m_registry)
        return rows;
    const QDateTime now = time::now();
    const auto recent = recentSignUps(m_registry->supabaseAuthUsers(), now).mid(0, 10);
    for (const auto& user : recent) {
        const QString provider = user.appMetadata && user.appMetadata->provider ? *user.appMetadata->provider
                                                                               : QStringLiteral("email");
        rows.append(QVariantMap{
            {QStringLiteral("id"), user.id},
            {QStringLiteral("address"), user.email.value_or(user.id)},
            {QStringLiteral("icon"), providerIconName(provider)},
            {QStringLiteral("ageText"),
             time::relativePhrase(user.createdAt, time::RelativePresentation::Numeric, time::RelativeUnits::Wide, now)},
            // The last row shown is found by id, as the list marks it.
            {QStringLiteral("isLast"), user.id == recent.last().id},
        });
    }
    return rows;
}

QVariant SupabaseViews::schemaFor(const QString& name) const
{
    if (!m_registry)
        return {};
    for (const data::SupabaseTableSchema& schema : m_registry->supabaseSchema()) {
        if (schema.name != name)
            continue;
        QVariantList columns;
        for (const data::SupabaseColumn& column : schema.columns) {
            const data::DisplayColor color = column.typeColor();
            columns.append(QVariantMap{
                {QStringLiteral("name"), column.name},
                {QStringLiteral("typeText"), column.format && !column.format->isEmpty() ? *column.format : column.type},
                {QStringLiteral("typeColor"), color.role == data::DisplayColor::Role::fixed ? color.color.name() : colorName(color)},
                {QStringLiteral("isRequired"), column.isRequired},
                {QStringLiteral("description"), column.description.value_or(QString())},
                // Divided by name: a later column of the last one's name ends the card too.
                {QStringLiteral("isLast"), column.name == schema.columns.last().name},
            });
        }
        return QVariantMap{{QStringLiteral("name"), schema.name},
                           {QStringLiteral("description"), schema.description.value_or(QString())},
                           {QStringLiteral("columnCount"), schema.columns.size()},
                           {QStringLiteral("columns"), columns}};
    }
    return {};
}

void SupabaseViews::addServiceRoleKey() const
{
    if (AppState* state = AppState::shared()) {
        state->setPendingIntegrationSetup(QStringLiteral("supabase"));
        state->setSelectedSection(AppSection::integrationsHub);
    }
}

QString SupabaseViews::projectLabel(const QVariant& connectionId) const
{
    if (!m_registry)
        return QStringLiteral("Supabase");
    const auto connections = m_registry->connectionsOfType(data::IntegrationType::supabase);
    if (connections.isEmpty())
        return QStringLiteral("Supabase");
    if (connectionId.isValid() && !connectionId.isNull())
        for (const auto& connection : connections)
            if (connection.id == connectionId.toString())
                return connection.label;
    return connections.first().label;
}

void SupabaseViews::refresh(const QString& kind) const
{
    if (m_registry)
        SupabaseLoad::startLoad(*m_registry, kind);
}

// ---- one view's load ----

SupabaseLoad::SupabaseLoad(QObject* parent) : QObject(parent) {}

void SupabaseLoad::setWhen(bool when)
{
    if (m_when == when)
        return;
    m_when = when;
    emit whenChanged();
    maybeStart();
}

void SupabaseLoad::componentComplete()
{
    m_complete = true;
    maybeStart();
}

void SupabaseLoad::maybeStart()
{
    if (!m_complete || !m_when || m_started)
        return;
    m_started = true;
    emit startedChanged();
    // Next turn of the event loop: the load flips the flags the view's own
    // bindings are still settling on.
    QMetaObject::invokeMethod(
        this, [this] { startLoad(SupabaseViews::registry(), m_kind); }, Qt::QueuedConnection);
}

int SupabaseLoad::runningCount()
{
    return g_running;
}

int SupabaseLoad::startedCount(const QString& kind)
{
    return g_started.value(kind);
}

void SupabaseLoad::startLoad(data::IntegrationsService& registry, const QString& kind)
{
    ++g_started[kind];
    startDetached("supabase load", runLoad(QPointer<data::IntegrationsService>(&registry), kind));
}

} // namespace pellory::supabase
