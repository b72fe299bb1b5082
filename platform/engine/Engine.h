#pragma once

#include "Database.h"
#include "EventHub.h"
#include "Faults.h"
#include "Options.h"
#include "Router.h"
#include "Store.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>

namespace marrowby {

class HttpServer;

// The stand-in's one engine: its state folder, token, database and routes.
class Engine : public QObject {
    Q_OBJECT
public:
    explicit Engine(Options options, QObject* parent = nullptr);
    ~Engine() override;

    // Prepares the state folder and starts listening; false with a message on failure.
    [[nodiscard]] bool start(QString* error);
    // Ends open streams and sockets and removes daemon.json.
    void stop();

    [[nodiscard]] const Options& options() const { return m_options; }
    [[nodiscard]] QString stateDir() const { return m_options.stateDir; }
    [[nodiscard]] QByteArray token() const { return m_token; }
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] Database& database() { return m_database; }
    [[nodiscard]] Store& store() { return *m_store; }
    [[nodiscard]] EventHub& events() { return *m_events; }
    [[nodiscard]] FaultPlan& faults() { return m_faults; }
    [[nodiscard]] double uptimeSeconds() const { return double(m_started.elapsed()) / 1000.0; }
    [[nodiscard]] static QString version();
    [[nodiscard]] bool isAuthorized(const QByteArray& authorizationHeader) const;

signals:
    // An endpoint asked the engine to shut down.
    void shutdownRequested();

private:
    [[nodiscard]] bool prepareStateDir(QString* error);
    [[nodiscard]] bool loadOrCreateToken(QString* error);
    void writeDaemonFile();
    void removeDaemonFile();

    Options m_options;
    QByteArray m_token;
    Database m_database;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<EventHub> m_events;
    RouteTable m_routes;
    FaultPlan m_faults;
    std::unique_ptr<HttpServer> m_server;
    QElapsedTimer m_started;
};

} // namespace marrowby
