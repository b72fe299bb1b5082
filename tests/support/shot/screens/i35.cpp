// The env vault for pellory-shot: its screen with and without variables, the
// detail pane (value revealed, and in edit mode) and the add and rotate sheets,
// over a database in the shot's home folder and an in-memory secret store.
#include "../ShotRegistry.h"

#include "data/database/EnvVaultRecords.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/keychain/KeychainService.h"
#include "data/keychain/KeychainStore.h"
#include "platform/auth/OwnerCheck.h"
#include "tools/envvault/EnvVaultEntryDetailModel.h"
#include "tools/envvault/EnvVaultService.h"
#include "tools/envvault/EnvVaultSheetModels.h"
#include "tools/envvault/EnvVaultViewModel.h"
#include "tools/envvault/VaultClipboard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QQuickItem>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

using namespace pellory;
using data::EnvVaultEntry;
using data::VaultEnvironment;

namespace {

class AllowingOwnerCheck final : public auth::OwnerCheck {
public:
    bool canEvaluate() override { return true; }
    QCoro::Task<auth::OwnerCheckAnswer> evaluate(QString) override { co_return auth::OwnerCheckAnswer::allowed; }
};

void runUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template<typename T>
void await(QCoro::Task<T> task)
{
    bool finished = false;
    auto runner = [](QCoro::Task<T> inner, bool* flag) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
        }
        *flag = true;
    };
    QCoro::Task<> running = runner(std::move(task), &finished);
    runUntil([&] { return finished; });
}

QDateTime daysAgo(int days) { return QDateTime::currentDateTimeUtc().addDays(-days); }

// A vault holding `withEntries` sample variables; everything lives until the tool exits.
envvault::EnvVaultService* vault(shot::ShotContext& ctx, bool withEntries)
{
    auto* database = new data::HVDatabase(
        data::HVDatabase::Options{QDir(ctx.homeDir).filePath(QStringLiteral("envvault-state")), nullptr, 5000, [](const QString&) {}});
    auto* keychain = new data::KeychainService(data::KeychainService::Options{std::make_shared<data::InMemoryKeychainStore>(),
                                                                              QStringLiteral("app.shot.Pellory"),
                                                                              QStringLiteral("app.shot.Former"), nullptr,
                                                                              [](const QString&) {}});
    envvault::EnvVaultService::Dependencies deps;
    deps.db = database;
    deps.keychain = keychain;
    deps.ownerCheck = new AllowingOwnerCheck;
    deps.inject = [](QMap<QString, QString>) -> QCoro::Task<> { co_return; };
    deps.loginName = [] { return QStringLiteral("ada"); };
    auto* service = new envvault::EnvVaultService(deps);
    if (!withEntries)
        return service;

    struct Sample {
        const char* id;
        const char* name;
        VaultEnvironment environment;
        const char* description;
        bool secret;
        QStringList tags;
        const char* value;
    };
    const QList<Sample> samples{
        {"E1", "DATABASE_URL", VaultEnvironment::development, "Local Postgres for the API", true, {"backend", "db"},
         "postgres://api:dev@localhost:5432/api"},
        {"E2", "STRIPE_SECRET_KEY", VaultEnvironment::production, "Live payments", true, {"payments"}, "sk_live_51Hx"},
        {"E3", "NEXT_PUBLIC_API_BASE", VaultEnvironment::staging, "", false, {}, "https://staging.example.test"},
        {"E4", "OPENAI_API_KEY", VaultEnvironment::development, "Agents and summaries", true, {"ai"}, "sk-proj-abc"},
        {"E5", "SENTRY_DSN", VaultEnvironment::custom, "Error reporting", false, {"monitoring"}, "https://key@o1.ingest.test/1"},
        {"E6", "REDIS_URL", VaultEnvironment::development, "", true, {}, "redis://localhost:6379"},
    };
    database->dbQueue().write([&](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS projects (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                                 "description TEXT NOT NULL DEFAULT '', folder_path TEXT NOT NULL DEFAULT '', "
                                 "git_enabled INTEGER NOT NULL DEFAULT 0, source TEXT NOT NULL DEFAULT 'local', "
                                 "remote_url TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, "
                                 "color_hex TEXT NOT NULL DEFAULT '7C6FF7', status TEXT NOT NULL DEFAULT 'active')"));
        for (const auto& [id, name, folder] : {std::tuple{"P1", "api-server", "~/code/api-server"},
                                               std::tuple{"P2", "web-dashboard", "~/code/web-dashboard"},
                                               std::tuple{"P3", "workers", ""}})
            c.execute(QStringLiteral("INSERT INTO projects (id, name, folder_path, created_at, updated_at) VALUES (?, ?, ?, "
                                     "'2025-01-01T00:00:00.000Z', '2025-01-01T00:00:00.000Z')"),
                      {QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(folder)});
        for (const Sample& s : samples) {
            EnvVaultEntry entry;
            entry.id = QString::fromLatin1(s.id);
            entry.name = QString::fromLatin1(s.name);
            entry.environment = s.environment;
            entry.description = QString::fromLatin1(s.description);
            entry.isSecret = s.secret;
            entry.tags = s.tags;
            entry.createdAt = daysAgo(120);
            entry.updatedAt = daysAgo(3);
            entry.createdBy = QStringLiteral("ada");
            data::insertRecord(c, entry);
        }
        const auto history = [&c](const char* id, int days, data::VaultChangeType type, const char* note) {
            data::insertRecord(c, data::EnvVaultHistory{QString::fromLatin1(id), QStringLiteral("E1"), VaultEnvironment::development,
                                                        daysAgo(days), QStringLiteral("ada"), type, QString::fromLatin1(note)});
        };
        history("H1", 120, data::VaultChangeType::created, "");
        history("H2", 40, data::VaultChangeType::rotated, "Quarterly key rotation");
        history("H3", 3, data::VaultChangeType::updated, "");
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L1"), QStringLiteral("E1"), QStringLiteral("P1"),
                                                        QStringLiteral("api-server"), false, daysAgo(100)});
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L2"), QStringLiteral("E1"), QStringLiteral("P3"),
                                                        QStringLiteral("workers"), true, daysAgo(10)});
    });
    for (const Sample& s : samples)
        keychain->save(QString::fromLatin1(s.value),
                       EnvVaultEntry::keychainKey(QString::fromLatin1(s.id), s.environment));
    return service;
}

struct Screen {
    QObject* view = nullptr;
    envvault::EnvVaultViewModel* vm = nullptr;
    envvault::EnvVaultEntryDetailModel* detail = nullptr;
};

Screen screen(shot::ShotContext& ctx, bool withEntries)
{
    envvault::EnvVaultService* service = vault(ctx, withEntries);
    await(service->reload());
    Screen s;
    s.vm = new envvault::EnvVaultViewModel(service, nullptr);
    s.detail = new envvault::EnvVaultEntryDetailModel(service, new envvault::VaultClipboard, nullptr);
    s.view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/EnvVault/EnvVaultView.qml"),
                             {{"vm", QVariant::fromValue(s.vm)},
                              {"detail", QVariant::fromValue(s.detail)},
                              {"loadOnShow", false}});
    if (s.view) {
        s.vm->setParent(s.view);
        s.detail->setParent(s.view);
    }
    return s;
}

Screen withSelection(shot::ShotContext& ctx)
{
    Screen s = screen(ctx, true);
    if (!s.view)
        return s;
    s.vm->select(QStringLiteral("E1"));
    await(s.detail->load());
    return s;
}

} // namespace

PELLORY_SHOT("envvault", "The env vault with six variables in four environments, none selected")
{
    return screen(ctx, true).view;
}

PELLORY_SHOT("envvault-empty", "The env vault without variables")
{
    return screen(ctx, false).view;
}

PELLORY_SHOT("envvault-detail", "A variable's detail with its value revealed, links, a suggestion and the audit trail")
{
    Screen s = withSelection(ctx);
    if (s.view)
        await(s.detail->revealNow());
    return s.view;
}

PELLORY_SHOT("envvault-detail-edit", "A variable's detail in edit mode with the project grid")
{
    Screen s = withSelection(ctx);
    if (s.view)
        s.detail->startEditing();
    return s.view;
}

PELLORY_SHOT("envvault-add", "The add sheet, partly filled")
{
    Screen s = screen(ctx, true);
    if (!s.view)
        return nullptr;
    auto* model = new envvault::EnvVaultAddSheetModel(&s.vm->service(), s.view);
    model->typeName(QStringLiteral("github token"));
    model->setValue(QStringLiteral("ghp_example"));
    model->setEnvironmentRaw(QStringLiteral("staging"));
    model->setTagInput(QStringLiteral("ci"));
    model->addTag();
    await(model->loadProjectsNow());
    model->setProjectSelected(QStringLiteral("P2"), true);
    QObject* sheet = s.view->property("addSheet").value<QObject*>();
    sheet->setProperty("presetModel", QVariant::fromValue(model));
    s.view->setProperty("showAddSheet", true);
    return s.view;
}

PELLORY_SHOT("envvault-rotate", "The rotate sheet for one variable")
{
    Screen s = withSelection(ctx);
    if (!s.view)
        return nullptr;
    auto* model = new envvault::EnvVaultRotateSheetModel(&s.vm->service(), s.view);
    model->showEntry(QStringLiteral("E1"));
    model->setNote(QStringLiteral("Quarterly key rotation"));
    model->setNewValue(QStringLiteral("postgres://api:new@localhost:5432/api"));
    QObject* detailView = s.view->findChild<QObject*>(QStringLiteral("detailView"));
    if (!detailView)
        return s.view;
    detailView->property("rotateSheet").value<QObject*>()->setProperty("presetModel", QVariant::fromValue(model));
    detailView->setProperty("showRotateSheet", true);
    return s.view;
}
