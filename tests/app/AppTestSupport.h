#pragma once

#include "app/PelloryApp.h"
#include "state/AnalyticsService.h"
#include "state/AppState.h"
#include "core/settings/Settings.h"
#include "platform/analytics/AnalyticsClient.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QUrl>
#include <QVariant>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pellory::test {

// Secrets in memory, with saves that can be made to fail.
class InMemoryCredentials : public CredentialAccess {
public:
    QHash<QString, QString> items;
    bool failSaves = false;
    int saves = 0;

    std::optional<QString> load(const QString& key) override
    {
        const auto found = items.constFind(key);
        return found == items.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    bool save(const QString& value, const QString& key) override
    {
        ++saves;
        if (failSaves)
            return false;
        items.insert(key, value);
        return true;
    }
};

// Loads the main window for `app` and waits until what it builds after its
// first frame (menu bar, content, onboarding) is all there.
inline bool loadMainWindow(QmlScene& scene, PelloryApp* app)
{
    if (!scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/App/Main.qml")), {{QStringLiteral("app"), QVariant::fromValue(app)}}))
        return false;
    if (pollUntil([&] { return scene.rootObject()->property("built").toBool(); }))
        return true;
    ADD_FAILURE() << "the main window's parts were not built after its first frame";
    return false;
}

// A fresh settings file for the app, and analytics that records what leaves.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("HOME", scratch.path().toLocal8Bit());
        qputenv("MARROWBY_STATE_DIR", scratch.filePath("state").toLocal8Bit());
        Settings::setAppFilePath(scratch.filePath("pellory.ini"));
        auto& client = analytics::AnalyticsClient::shared();
        client.reset();
        client.setTransport(transport);
        client.setEndpoint(QUrl("http://127.0.0.1:9/collect"));
        client.configure("00000000-0000-0000-0000-000000000000");
        client.initialize();
    }
    void TearDown() override
    {
        analytics::AnalyticsClient::shared().reset();
    }

    // Names of the signals sent so far.
    QStringList sentNames() const
    {
        QStringList names;
        for (const auto& signal : transport->signals_)
            names << signal.name;
        return names;
    }

    ScratchDir scratch;
    std::shared_ptr<analytics::RecordingTransport> transport = std::make_shared<analytics::RecordingTransport>();
};

} // namespace pellory::test
