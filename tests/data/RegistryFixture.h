#pragma once

// A registry over an in-memory secret store, a temporary settings file, local
// fakes of every web service it calls and recording stand-ins for the app's
// other services.

#include "DataTestSupport.h"

#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace pellory::test {

struct RecordingAnalytics : data::UsageAnalytics {
    bool enabled = true;
    QList<std::pair<QString, QMap<QString, QString>>> events;
    bool isEnabled() const override { return enabled; }
    void send(const QString& event, const QMap<QString, QString>& parameters) override { events.append({event, parameters}); }
    [[nodiscard]] QStringList names() const
    {
        QStringList list;
        for (const auto& event : events)
            list.append(event.first);
        return list;
    }
};

struct RecordingErrors : data::ErrorReporter {
    struct Report {
        QString service;
        data::ErrorSeverity severity;
        QString message;
        std::optional<int> status;
    };
    QList<Report> reports;
    void report(const QString& service, data::ErrorSeverity severity, const QString& message, std::optional<int> status) override
    {
        reports.append({service, severity, message, status});
    }
};

struct FakeTokenHolder : data::VercelTokenHolder {
    QString token;
    int saves = 0;
    int clears = 0;
    QString vercelToken() const override { return token; }
    void setVercelToken(const QString& value) override { token = value; }
    void saveVercelToken() override { ++saves; }
    void clearVercelToken() override
    {
        token.clear();
        ++clears;
    }
};

struct FakeMCPServers : data::MCPServerRegistry {
    QList<data::MCPServer> list;
    QList<data::MCPServer> servers() const override { return list; }
    void addServer(const data::MCPServer& server) override { list.append(server); }
};

struct FakeVault : data::ObsidianVault {
    bool answer = true;
    std::optional<QString> error;
    QList<std::pair<QString, bool>> setups;
    int refreshes = 0;
    int disconnects = 0;
    QCoro::Task<bool> setupVault(QString path, bool curator) override
    {
        setups.append({path, curator});
        if (answer)
            ++refreshes; // the vault refreshes itself when the engine says connected
        co_return answer;
    }
    std::optional<QString> lastError() const override { return error; }
    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    QCoro::Task<> disconnectVault() override
    {
        ++disconnects;
        co_return;
    }
};

struct FakeVercel : data::VercelClient {
    bool connected = false;
    int refreshes = 0;
    int connects = 0;
    int resets = 0;
    bool isConnected() const override { return connected; }
    QCoro::Task<> refreshAll() override
    {
        ++refreshes;
        co_return;
    }
    QCoro::Task<> connectIfNeeded() override
    {
        ++connects;
        co_return;
    }
    void reset() override { ++resets; }
};

struct FakeRender : data::RenderClient {
    std::optional<QString> token;
    QStringList calls;
    std::optional<QString> apiToken() const override { return token; }
    QCoro::Task<> fetchServices() override { calls << "services"; co_return; }
    QCoro::Task<> fetchRecentDeploys() override { calls << "deploys"; co_return; }
    QCoro::Task<> fetchDatabases() override { calls << "databases"; co_return; }
    QCoro::Task<> fetchEnvGroups() override { calls << "envGroups"; co_return; }
};

struct FakeSentry : data::SentryClient {
    bool config = true;
    QStringList calls;
    bool hasConfig() const override { return config; }
    QCoro::Task<> fetchIssues() override { calls << "issues"; co_return; }
    QCoro::Task<> fetchSessionHealth() override { calls << "sessionHealth"; co_return; }
    QCoro::Task<> fetchReleases() override { calls << "releases"; co_return; }
    QCoro::Task<> fetchMonitors() override { calls << "monitors"; co_return; }
    QCoro::Task<> fetchAlertRules() override { calls << "alertRules"; co_return; }
    QCoro::Task<> fetchQuotaStats() override { calls << "quota"; co_return; }
    QCoro::Task<> fetchPerformance() override { calls << "performance"; co_return; }
    QCoro::Task<> fetchErrorTrend() override { calls << "errorTrend"; co_return; }
};

struct FakePostHog : data::PostHogClient {
    int refreshes = 0;
    QCoro::Task<> refreshAll() override
    {
        ++refreshes;
        co_return;
    }
};

// One loopback fake per web service.
struct ServiceFakes {
    FakeHttpServer supabase, supabaseManagement, linear, slack, stripe, postHog, sentry, notion, vercel, railway, render,
        netlify;

    static QString base(const FakeHttpServer& server) { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }

    [[nodiscard]] data::IntegrationEndpoints endpoints() const
    {
        data::IntegrationEndpoints e;
        e.linear = base(linear);
        e.slack = base(slack);
        e.stripe = base(stripe);
        e.postHog = base(postHog);
        e.sentry = base(sentry);
        e.notion = base(notion);
        e.vercel = base(vercel);
        e.railway = base(railway);
        e.render = base(render);
        e.netlify = base(netlify);
        e.supabaseManagement = base(supabaseManagement);
        e.linearWeb = QStringLiteral("https://linear.example");
        return e;
    }
    [[nodiscard]] int totalRequests() const
    {
        int total = 0;
        for (const FakeHttpServer* server : {&supabase, &supabaseManagement, &linear, &slack, &stripe, &postHog, &sentry,
                                             &notion, &vercel, &railway, &render, &netlify})
            total += static_cast<int>(server->requests().size());
        return total;
    }
};

class RegistryFixture : public ::testing::Test {
protected:
    RegistryFixture()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini"))),
          keychain(data::KeychainService::Options{store, QStringLiteral("app.test.Pellory"), QStringLiteral("app.test.Former"),
                                                  &settings, keychainLog.sink()})
    {
    }

    // Makes the registry (as a start of the app does) over what the test prepared.
    data::IntegrationsService& start()
    {
        registry.reset();
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.hooks.analytics = analytics;
        options.hooks.errors = errors;
        options.hooks.vercelToken = token;
        options.hooks.mcpServers = mcp;
        options.hooks.obsidian = vault;
        options.hooks.vercel = vercel;
        options.hooks.render = render;
        options.hooks.sentry = sentry;
        options.hooks.postHog = postHog;
        options.endpoints = fakes.endpoints();
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        return *registry;
    }

    // The stored list as written to the settings file.
    [[nodiscard]] QJsonArray storedList(const QString& key = QStringLiteral("integrations.v2")) const
    {
        return settings.find<QJsonArray>(key).value_or(QJsonArray());
    }
    [[nodiscard]] std::optional<QString> item(const QString& account) const
    {
        const auto bytes = store->item(QStringLiteral("app.test.Pellory"), account);
        return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
    }

    static data::IntegrationConnection record(const QString& id, data::IntegrationType type, bool connected,
                                              data::IntegrationStatus status = data::IntegrationStatus::connected,
                                              QMap<QString, QString> config = {})
    {
        data::IntegrationConnection c;
        c.id = id;
        c.type = type;
        c.displayName = data::displayName(type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = status;
        c.config = std::move(config);
        return c;
    }
    // Writes `records` as the stored list under `key`, non-empty values into the secret store.
    void storeList(const QList<data::IntegrationConnection>& records, const QString& key = QStringLiteral("integrations.v2"))
    {
        QJsonArray array;
        for (data::IntegrationConnection c : records) {
            for (auto it = c.config.constBegin(); it != c.config.constEnd(); ++it)
                if (!it.value().isEmpty())
                    store->put(QStringLiteral("app.test.Pellory"), QStringLiteral("integration.") + c.id + u'.' + it.key(),
                           it.value().toUtf8());
            c.config.clear();
            array.append(c.toJson());
        }
        settings.setValue(key, array);
    }

    ScratchDir settingsDir;
    Settings settings;
    LogLines keychainLog;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    ServiceFakes fakes;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();
    std::shared_ptr<FakeTokenHolder> token = std::make_shared<FakeTokenHolder>();
    std::shared_ptr<FakeMCPServers> mcp = std::make_shared<FakeMCPServers>();
    std::shared_ptr<FakeVault> vault = std::make_shared<FakeVault>();
    std::shared_ptr<FakeVercel> vercel = std::make_shared<FakeVercel>();
    std::shared_ptr<FakeRender> render = std::make_shared<FakeRender>();
    std::shared_ptr<FakeSentry> sentry = std::make_shared<FakeSentry>();
    std::shared_ptr<FakePostHog> postHog = std::make_shared<FakePostHog>();
    std::unique_ptr<data::IntegrationsService> registry;
};

} // namespace pellory::test
