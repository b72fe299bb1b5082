#pragma once

// What the Supabase tabs and dashboard components show, worked out in C++
// from the registry's Supabase state at each read. QML reads it as the
// `Supabase` singleton; `revision` moves whenever anything it reads changed.
// Colours are named by their Theme property ("hvSuccess", "secondaryLabel").

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::supabase {

class SupabaseViews : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Supabase)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool hasServiceRoleKey READ hasServiceRoleKey NOTIFY changed)
    Q_PROPERTY(bool hasManagementToken READ hasManagementToken NOTIFY changed)
    Q_PROPERTY(bool isLoadingTables READ isLoadingTables NOTIFY changed)
    Q_PROPERTY(bool isLoadingBuckets READ isLoadingBuckets NOTIFY changed)
    Q_PROPERTY(bool isLoadingEdgeFunctions READ isLoadingEdgeFunctions NOTIFY changed)
    Q_PROPERTY(bool isLoadingHealth READ isLoadingHealth NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(qint64 userCount READ userCount NOTIFY changed)
    Q_PROPERTY(QString userCountText READ userCountText NOTIFY changed)
    Q_PROPERTY(QVariantList buckets READ buckets NOTIFY changed)
    Q_PROPERTY(QVariantList functions READ functions NOTIFY changed)
    Q_PROPERTY(QVariantList health READ health NOTIFY changed)
    Q_PROPERTY(bool allHealthy READ allHealthy NOTIFY changed)
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)
    Q_PROPERTY(QString tableCountText READ tableCountText NOTIFY changed)
    Q_PROPERTY(QString totalRowsText READ totalRowsText NOTIFY changed)
    Q_PROPERTY(QString databaseSizeText READ databaseSizeText NOTIFY changed)
    Q_PROPERTY(QVariantMap storage READ storage NOTIFY changed)
    Q_PROPERTY(int tableCount READ tableCount NOTIFY changed)
    Q_PROPERTY(QString overviewRowsText READ overviewRowsText NOTIFY changed)
    Q_PROPERTY(QString overviewSizeText READ overviewSizeText NOTIFY changed)
    Q_PROPERTY(bool isLoadingAuth READ isLoadingAuth NOTIFY changed)
    Q_PROPERTY(int loadedUserCount READ loadedUserCount NOTIFY changed)
    Q_PROPERTY(QVariantList providers READ providers NOTIFY changed)
    Q_PROPERTY(int recentSignupCount READ recentSignupCount NOTIFY changed)
    Q_PROPERTY(QVariantList recentSignups READ recentSignups NOTIFY changed)

public:
    explicit SupabaseViews(data::IntegrationsService& registry, QObject* parent = nullptr);

    // The registry QML gets: IntegrationsService::shared() unless one was set first.
    static void setRegistry(data::IntegrationsService* registry);
    static SupabaseViews* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] static data::IntegrationsService& registry();

    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] bool connected() const;
    [[nodiscard]] bool hasServiceRoleKey() const;
    [[nodiscard]] bool hasManagementToken() const;
    [[nodiscard]] bool isLoadingTables() const;
    [[nodiscard]] bool isLoadingBuckets() const;
    [[nodiscard]] bool isLoadingEdgeFunctions() const;
    [[nodiscard]] bool isLoadingHealth() const;
    [[nodiscard]] QString projectName() const;
    [[nodiscard]] qint64 userCount() const;
    [[nodiscard]] QString userCountText() const;
    // id, name, isPublic, sizeLimit ("" when none), updatedText, chips (first
    // four MIME chips), moreChips (the rest counted, 0 when none), isLast.
    [[nodiscard]] QVariantList buckets() const;
    // id, displayName, slug, versionText ("v12"), active, verifyJwt,
    // updatedFull (units written out), updatedShort (abbreviated), isLast.
    [[nodiscard]] QVariantList functions() const;
    // name, label, icon, statusText, color.
    [[nodiscard]] QVariantList health() const;
    [[nodiscard]] bool allHealthy() const;
    // name, rowCount, rowsText ("" under one row), sizeBytes, sizeText,
    // columnCount, columns, isLast.
    [[nodiscard]] QVariantList tables() const;
    [[nodiscard]] QString tableCountText() const;
    [[nodiscard]] QString totalRowsText() const;
    // The tables' summed sizes, for the database size badge.
    [[nodiscard]] QString databaseSizeText() const;
    // totalSizeText, tableCount, largest [{name, sizeText}].
    [[nodiscard]] QVariantMap storage() const;
    // The database overview: the table count, the row total ("1.0K" from
    // 1001) and the summed size in decimal steps ("1 KB" from 1001 bytes).
    [[nodiscard]] int tableCount() const;
    [[nodiscard]] QString overviewRowsText() const;
    [[nodiscard]] QString overviewSizeText() const;

    [[nodiscard]] bool isLoadingAuth() const;
    // Users of the loaded list (its first page only).
    [[nodiscard]] int loadedUserCount() const;
    // Every provider, largest first: name, label (capitalised), count,
    // shareText ("67%"), fraction (of the loaded users), widgetIcon, tabIcon.
    [[nodiscard]] QVariantList providers() const;
    // Users created in the last seven calendar days.
    [[nodiscard]] int recentSignupCount() const;
    // The ten newest of them: id, address (e-mail, else id), icon, ageText, isLast.
    [[nodiscard]] QVariantList recentSignups() const;

    // The schema of the table `name` (first of that name), or null: name,
    // description ("" when none), columnCount, columns [{name, typeText,
    // typeColor (a Theme property name or "#rrggbb"), isRequired,
    // description, isLast}].
    Q_INVOKABLE [[nodiscard]] QVariant schemaFor(const QString& name) const;
    // Sends the user to the integrations hub with the Supabase setup asked for.
    Q_INVOKABLE void addServiceRoleKey() const;

    // The project card's label for a layout item's connection id.
    Q_INVOKABLE [[nodiscard]] QString projectLabel(const QVariant& connectionId) const;
    // Loads not tied to a view (the refresh buttons).
    Q_INVOKABLE void refresh(const QString& kind) const;

signals:
    void changed();

private:
    void bump();
    QPointer<data::IntegrationsService> m_registry;
    int m_revision = 0;
};

// One view's load: started the first time `when` holds during the object's
// life, and never again, so a loading view that replaces the content and
// gives way to it again starts nothing. Kinds: "tables", "userCount",
// "authUsers", "buckets", "functions", "health" and "all" (all but the user
// list, one after another).
class SupabaseLoad : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind)
    Q_PROPERTY(bool when READ when WRITE setWhen NOTIFY whenChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)

public:
    explicit SupabaseLoad(QObject* parent = nullptr);

    [[nodiscard]] bool when() const { return m_when; }
    void setWhen(bool when);
    [[nodiscard]] bool started() const { return m_started; }
    void classBegin() override {}
    void componentComplete() override;

    // Loads started and not yet ended, for tests and pictures that wait for them.
    [[nodiscard]] static int runningCount();
    // Loads of each kind started so far, for tests.
    [[nodiscard]] static int startedCount(const QString& kind);
    // Starts a load of `kind` on `registry`, not tied to any view.
    static void startLoad(data::IntegrationsService& registry, const QString& kind);

signals:
    void whenChanged();
    void startedChanged();

private:
    void maybeStart();
    QString m_kind = QStringLiteral("all");
    bool m_when = true;
    bool m_complete = false;
    bool m_started = false;
};

} // namespace pellory::supabase
