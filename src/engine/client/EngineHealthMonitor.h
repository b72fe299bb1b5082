#pragma once

// Watches the engine's health endpoint: polls it in the background, checks
// it once on request, or waits until the engine reports itself healthy.
// Keeps the outcome of the latest check. Main thread only.

#include "core/async/TaskHandle.h"
#include "engine/protocol/EngineStateRecords.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stop_token>

class QNetworkAccessManager;

namespace pellory::engine {

class EngineHealthMonitor : public std::enable_shared_from_this<EngineHealthMonitor> {
public:
    struct Config {
        QUrl healthURL;
        std::optional<QString> token;  // no Authorization header when absent or empty
        double pollInterval = 10.0;    // seconds between background checks
        double timeout = 5.0;          // seconds per request
        QNetworkAccessManager* session = nullptr;  // the shared one when null
    };

    [[nodiscard]] static std::shared_ptr<EngineHealthMonitor> create(Config config);
    ~EngineHealthMonitor();

    [[nodiscard]] bool isHealthy() const { return m_isHealthy; }
    [[nodiscard]] const std::optional<EngineHealth>& lastHealth() const { return m_lastHealth; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] const Config& config() const { return m_config; }
    [[nodiscard]] bool isPolling() const { return m_pollTask.has_value(); }

    // Starts background polling unless it runs already; the first check is immediate.
    void start();
    // Stops polling and forgets every outcome.
    void stop();
    // One check and its state update; never fails.
    [[nodiscard]] QCoro::Task<> checkNow();
    // True as soon as a check finds the engine healthy, false once `seconds` have passed.
    [[nodiscard]] QCoro::Task<bool> waitUntilHealthy(double seconds, std::stop_token stop = {});
    // One request; changes no state. Fails with the transport error,
    // EngineResponseError ("Health check failed") or the decoding error.
    [[nodiscard]] QCoro::Task<EngineHealth> check(std::stop_token stop = {}) const;

private:
    explicit EngineHealthMonitor(Config config);
    void apply(const EngineHealth& health);
    void applyFailure(const QString& description);
    static QCoro::Task<> pollLoop(std::weak_ptr<EngineHealthMonitor> monitor, double interval, std::stop_token stop);

    Config m_config;
    bool m_isHealthy = false;
    std::optional<EngineHealth> m_lastHealth;
    std::optional<QString> m_lastError;
    std::optional<TaskHandle> m_pollTask;
};

} // namespace pellory::engine
