#pragma once

// A Sentry client over the landed registry (in-memory secret store, a
// temporary settings file) whose connection's host is the loopback fake, and
// an error notification service with its real 300 s repeat window on a clock
// the test moves, recording what it shows.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/sentry/SentryRegistryHook.h"
#include "integrations/sentry/SentryService.h"
#include "support/FakeSentry.h"
#include "support/ScratchDir.h"

#include <QJsonArray>
#include <QMap>

#include <memory>

namespace pellory::test {

struct SentryRecordingPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

struct SentryConnectionSpec {
    QString id;
    bool connected = true;
    QMap<QString, QString> config; // "host" of "<fake>" is replaced by the fake's origin
};

class SentryWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    static QMap<QString, QString> usual()
    {
        return {{QStringLiteral("authToken"), QStringLiteral("sntrys_secret")}, {QStringLiteral("org"), QStringLiteral("acme")},
                {QStringLiteral("host"), QStringLiteral("<fake>")}};
    }

    // Without `withHook` the registry's own loads after a connect send nothing.
    explicit SentryWorld(QList<SentryConnectionSpec> connections = {{QStringLiteral("s-1"), true, usual()}},
                         bool withHook = true)
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        QJsonArray stored;
        for (const SentryConnectionSpec& spec : connections)
            stored.append(storeConnection(spec));
        settings.setValue(QStringLiteral("integrations.v2"), stored);

        errors.setPresenter(presenter);
        errors.setClock([this] { return now; });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reportCount; });

        auto hook = std::make_shared<sentry::SentryRegistryHook>();
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.sentry = QStringLiteral("https://hosted.sentry.test");
        if (withHook)
            options.hooks.sentry = hook;
        registry = std::make_unique<data::IntegrationsService>(std::move(options));
        client = std::make_unique<sentry::SentryService>(sentry::SentryService::Options{registry.get(), &errors, {}});
        hook->setClient(client.get());
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    FakeSentry fake;
    ErrorNotificationService errors;
    std::shared_ptr<SentryRecordingPresenter> presenter = std::make_shared<SentryRecordingPresenter>();
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
    int reportCount = 0;
    std::unique_ptr<data::IntegrationsService> registry;
    std::unique_ptr<sentry::SentryService> client;

private:
    QJsonObject storeConnection(const SentryConnectionSpec& spec)
    {
        data::IntegrationConnection c;
        c.id = spec.id;
        c.type = data::IntegrationType::sentry;
        c.displayName = data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = spec.connected;
        c.status = spec.connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
        for (auto it = spec.config.constBegin(); it != spec.config.constEnd(); ++it) {
            const QString value = it.value() == QStringLiteral("<fake>") ? fake.host() : it.value();
            if (!value.isEmpty())
                store->put(QString::fromLatin1(service), QStringLiteral("integration.") + c.id + u'.' + it.key(), value.toUtf8());
        }
        return c.toJson();
    }
};

} // namespace pellory::test
