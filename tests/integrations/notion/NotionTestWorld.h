#pragma once

// A Notion client over the loopback fake, with a real integration registry
// (in-memory secrets, settings in a scratch folder) and an error service
// that records what it would show.

#include "core/settings/Settings.h"
#include "data/integrations/IntegrationsService.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/notion/NotionService.h"
#include "support/FakeNotion.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <memory>

namespace pellory::test {

struct RecordingErrors : ErrorPresenter {
    QStringList toasts;
    void showToast(const QString& message, ToastStyle) override { toasts.append(message); }
    bool shouldNotifyIntegrationError() override { return false; }
    void postNowWhenAuthorized(const QString&, const QString&) override {}
    void enqueueBatchedWarning(const QString&, const QString&) override {}
};

class NotionWorld : public ::testing::Test {
protected:
    static constexpr const char* keychainService = "app.test.Pellory";

    NotionWorld()
        : settings(settingsDir.filePath(QStringLiteral("settings.ini")))
        , keychain(data::KeychainService::Options{store, QString::fromLatin1(keychainService),
                                                  QStringLiteral("app.test.Former"), &settings, [](const QString&) {}})
    {
        errors.setPresenter(presenter);
    }

    // Stores a Notion connection with `apiKey` (none: no connection at all) before the registry loads.
    void storeConnection(const std::optional<QString>& apiKey, bool connected = true)
    {
        QJsonArray array;
        if (apiKey) {
            data::IntegrationConnection c;
            c.id = QStringLiteral("conn-notion");
            c.type = data::IntegrationType::notion;
            c.displayName = c.label = QStringLiteral("Notion");
            c.isConnected = connected;
            c.status = connected ? data::IntegrationStatus::connected : data::IntegrationStatus::disconnected;
            store->put(QString::fromLatin1(keychainService), QStringLiteral("integration.conn-notion.apiKey"), apiKey->toUtf8());
            array.append(c.toJson());
        }
        settings.setValue(QStringLiteral("integrations.v2"), array);
    }

    data::IntegrationsService& registry()
    {
        if (!m_registry) {
            data::IntegrationsService::Options options;
            options.keychain = &keychain;
            options.defaults = &settings;
            // Connection tests the registry runs go to the fake too.
            options.endpoints.notion = fake.baseUrl().toString();
            m_registry = std::make_unique<data::IntegrationsService>(std::move(options));
        }
        return *m_registry;
    }

    notion::NotionService& service()
    {
        if (!m_service)
            m_service = std::make_unique<notion::NotionService>(
                notion::NotionService::Dependencies{&registry(), &errors, fake.baseUrl()});
        return *m_service;
    }

    ScratchDir settingsDir;
    Settings settings;
    std::shared_ptr<data::InMemoryKeychainStore> store = std::make_shared<data::InMemoryKeychainStore>();
    data::KeychainService keychain;
    ErrorNotificationService errors;
    std::shared_ptr<RecordingErrors> presenter = std::make_shared<RecordingErrors>();
    FakeNotion fake;
    std::unique_ptr<data::IntegrationsService> m_registry;
    std::unique_ptr<notion::NotionService> m_service;
};

} // namespace pellory::test
