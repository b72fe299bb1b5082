#pragma once

// A GitHub client pointed at a loopback fake: real INI settings and AppState
// in a temporary folder, the in-memory keychain, and an error notification
// service whose clock moves past the repeat window on every report, so every
// report counts.

#include "core/settings/Settings.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"
#include "support/FakeHttpServer.h"
#include "support/ScratchDir.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace pellory::test {

class MemoryKeychain : public CredentialAccess {
public:
    QHash<QString, QString> items;
    std::optional<QString> load(const QString& key) override
    {
        const auto found = items.constFind(key);
        return found == items.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    bool save(const QString& value, const QString& key) override
    {
        items.insert(key, value);
        return true;
    }
};

struct GitHubWorld {
    GitHubWorld()
        : settings(home.filePath(QStringLiteral("pellory.ini")))
        , appState(settings, std::make_shared<MemoryKeychain>())
        , service({&appState, &errors, github.baseUrl()})
    {
        appState.setGithubToken(QStringLiteral("t0ken"));
        errors.setClock([this] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(400 * ++clockTicks); });
        QObject::connect(&errors, &ErrorNotificationService::recentErrorsChanged, [this] { ++reports; });
    }

    ScratchDir home;
    FakeHttpServer github;
    Settings settings;
    AppState appState;
    ErrorNotificationService errors;
    github::GitHubService service;
    int clockTicks = 0;
    int reports = 0;
};

} // namespace pellory::test
