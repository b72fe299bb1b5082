#pragma once

// A Linear client over the landed registry (in-memory secret store holding the
// Linear "apiKey", a temporary settings file), the loopback GraphQL fake, and
// an error notification service with a recording presenter whose clock moves
// past the repeat window on every report, so each report is seen.

#include "LinearGraphQLFake.h"

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/linear/LinearService.h"
#include "support/ScratchDir.h"

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct RecordingPresenter : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts << message; }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

class LinearWorld {
public:
    static constexpr const char* service = "app.test.Pellory";

    explicit LinearWorld(std::optional<QString> apiKey = QStringLiteral("lin_api_secret"), bool connected = true)
        : settings(home.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(service), QStringLiteral("app.test.Former"),
                                                  &settings, [](const QString&) {}})
    {
        if (apiKey)
            storeConnection(*apiKey, connected);
        data::IntegrationsService::Options options;
        options.keychain = &keychain;
        options.defaults = &settings;
        options.endpoints.linear = fake.server.baseUrl().toString();
        registry = std::make_unique<data::IntegrationsService>(std::move(options));

        errors.setPresenter(presenter);
        errors.setClock([this] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(400 * ++ticks); });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { reportKeys << latestKey(); });

        linear = std::make_unique<linear::LinearService>(
            linear::LinearService::Options{registry.get(), &errors, fake.server.baseUrl()});
    }

    // The "<service>.<status>" key of the report recorded last.
    [[nodiscard]] QString latestKey() const
    {
        QString key;
        QDateTime latest;
        for (auto it = errors.recentErrors().constBegin(); it != errors.recentErrors().constEnd(); ++it) {
            if (!latest.isValid() || it.value() > latest) {
                latest = it.value();
                key = it.key();
            }
        }
        return key;
    }

    [[nodiscard]] QString connectionId() const
    {
        const auto connection = registry->connection(data::IntegrationType::linear);
        return connection ? connection->id : QString();
    }

    ScratchDir home;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    LinearGraphQLFake fake;
    std::unique_ptr<data::IntegrationsService> registry;
    ErrorNotificationService errors;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::unique_ptr<linear::LinearService> linear;
    QStringList reportKeys;
    int ticks = 0;

private:
    void storeConnection(const QString& apiKey, bool connected)
    {
        data::IntegrationConnection c;
        c.id = QStringLiteral("11111111-2222-3333-4444-555555555555");
        c.type = data::IntegrationType::linear;
        c.displayName = data::displayName(c.type);
        c.label = c.displayName;
        c.isConnected = connected;
        c.status = connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
        if (!apiKey.isEmpty())
            store->put(QString::fromLatin1(service), QStringLiteral("integration.") + c.id + QStringLiteral(".apiKey"),
                       apiKey.toUtf8());
        settings.setValue(QStringLiteral("integrations.v2"), QJsonArray{c.toJson()});
    }
};

} // namespace pellory::test
