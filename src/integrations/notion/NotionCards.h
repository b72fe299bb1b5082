#pragma once

// The five Notion dashboard components share one frame: a connection gate
// and, for the four that show data, a load-once task that asks the shared
// client for a full refresh when the list they depend on is empty.
// NotionCardModel is that frame plus what each component shows, worded for QML.

#include "core/async/TaskHandle.h"
#include "integrations/notion/NotionService.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::notion {

class NotionCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "pages", "databases" or "" (no load-once task); set once by the component.
    Q_PROPERTY(QString list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingDatabases READ isLoadingDatabases NOTIFY dataChanged)
    Q_PROPERTY(bool hasPages READ hasPages NOTIFY dataChanged)
    Q_PROPERTY(int weekCount READ weekCount NOTIFY dataChanged)
    Q_PROPERTY(QVariantList weekRows READ weekRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY dataChanged)
    Q_PROPERTY(QString totalPageCount READ totalPageCountText NOTIFY dataChanged)
    Q_PROPERTY(int databaseCount READ databaseCount NOTIFY dataChanged)
    Q_PROPERTY(QVariantList databaseRows READ databaseRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantMap firstDatabase READ firstDatabase NOTIFY dataChanged)
    Q_PROPERTY(QVariantList typeCounts READ typeCounts NOTIFY dataChanged)
    Q_PROPERTY(int typeTotal READ typeTotal NOTIFY dataChanged)

public:
    struct TypeCount {
        QString type;
        qint64 count = 0;
    };

    explicit NotionCardModel(QObject* parent = nullptr);
    // `registry` null: the connection state is only what setConnected says.
    NotionCardModel(NotionService* service, data::IntegrationsService* registry, QObject* parent = nullptr);

    [[nodiscard]] QString list() const { return m_list; }
    void setList(const QString& list);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool connected() const { return m_connected; }
    void setConnected(bool connected);

    [[nodiscard]] bool isLoading() const { return m_service && m_service->isLoading(); }
    [[nodiscard]] bool isLoadingDatabases() const { return m_service && m_service->isLoadingDatabases(); }
    [[nodiscard]] bool hasPages() const { return m_service && !m_service->pages().isEmpty(); }
    [[nodiscard]] int weekCount() const;
    // The first three pages edited this week: [{id, icon (or ""), title, when}]
    [[nodiscard]] QVariantList weekRows() const;
    // The first eight recent pages: [{id, icon, title, parentName, when, editor}]
    [[nodiscard]] QVariantList recentRows() const;
    [[nodiscard]] QString totalPageCountText() const;
    [[nodiscard]] int databaseCount() const { return m_service ? int(m_service->databases().size()) : 0; }
    // The first four databases: [{id, icon, title, pages, columns}]
    [[nodiscard]] QVariantList databaseRows() const;
    // {present, icon, title, pages} of the first database.
    [[nodiscard]] QVariantMap firstDatabase() const;
    // The first database's property types, most frequent first: [{type, count, color}]
    [[nodiscard]] QVariantList typeCounts() const;
    [[nodiscard]] int typeTotal() const;

    [[nodiscard]] static QList<TypeCount> propertyTypeCounts(const QList<NotionDatabase>& databases);
    // A design token ("hvPrimary", "hvSuccess", "hvWarning", "secondary") or a colour name.
    [[nodiscard]] static QString propertyTypeColor(const QString& type);

    // The load-once step: a full refresh when connected and the list is empty.
    QCoro::Task<> loadIfEmpty();
    Q_INVOKABLE void showIntegrationsHub(QObject* appState);

signals:
    void listChanged();
    void activeChanged();
    void connectedChanged();
    void dataChanged();

private:
    void restartTask();
    void readConnection();

    QPointer<NotionService> m_service;
    QPointer<data::IntegrationsService> m_registry;
    QString m_list;
    bool m_active = false;
    bool m_connected = false;
    TaskHandle m_task;
};

} // namespace pellory::notion
