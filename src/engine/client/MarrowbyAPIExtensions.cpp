// Skills and the marketplace, models, providers, extensions, templates,
// specialists, the notes vault and batch jobs.
#include "engine/client/MarrowbyAPI.h"

#include "engine/client/MarrowbyAPISupport.h"

#include <QJsonObject>

namespace pellory::engine::MarrowbyAPI {

using detail::client;
using detail::segment;
using detail::discard;
using detail::itemsOf;

namespace {

QCoro::Task<QList<EngineSkill>> skillsOf(QCoro::Task<SkillsListResult> task)
{
    const SkillsListResult result = co_await std::move(task);
    co_return result.skills;
}

QCoro::Task<QList<MarketplaceItem>> allItemsOf(QCoro::Task<MarketplaceSearchResult> task)
{
    const MarketplaceSearchResult result = co_await std::move(task);
    co_return result.allItems();
}

QCoro::Task<QList<NoteEntry>> entriesOf(QCoro::Task<VaultIndexEnvelope> task)
{
    const VaultIndexEnvelope envelope = co_await std::move(task);
    co_return envelope.entries;
}

} // namespace

// ---- Skills ----

QCoro::Task<QList<EngineSkill>> Skills::list(Stop stop)
{
    return skillsOf(client().get<SkillsListResult>(QStringLiteral("/api/skills"), std::nullopt, std::move(stop)));
}
QCoro::Task<EngineAPIResult> Skills::install(QString name, std::optional<QString> source, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/api/skills/install"), SkillInstallPayload{name, source}, std::move(stop));
}
QCoro::Task<EngineSkillDetail> Skills::detail(QString skillId, Stop stop)
{
    return client().get<EngineSkillDetail>(QStringLiteral("/api/skills/") + segment(skillId), std::nullopt, std::move(stop));
}
QCoro::Task<EngineSkill> Skills::setEnabled(QString skillId, bool enabled, Stop stop)
{
    return client().patch<EngineSkill>(QStringLiteral("/api/skills/") + segment(skillId), SkillUpdatePatch{enabled}, std::move(stop));
}
QCoro::Task<MarketplaceSearchResult> Skills::browseMarketplace(Stop stop)
{
    return client().get<MarketplaceSearchResult>(QStringLiteral("/api/skillhub/browse"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<MarketplaceItem>> Skills::searchMarketplace(QString query, Stop stop)
{
    return allItemsOf(client().get<MarketplaceSearchResult>(QStringLiteral("/api/marketplace/search"),
                                                            QueryItems{{QStringLiteral("q"), query}}, std::move(stop)));
}
QCoro::Task<MarketplaceItem> Skills::marketplaceSkill(QString slug, Stop stop)
{
    return EngineConnection::shared().skillhubSkill(std::move(slug), std::move(stop));
}
QCoro::Task<EngineAPIResult> Skills::installFromMarketplace(QString slug, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/api/skillhub/install"), QJsonObject{{QStringLiteral("slug"), slug}}, std::move(stop));
}

// ---- Models ----

QCoro::Task<QList<EngineModelChoice>> Models::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<EngineModelChoice, "models">>(QStringLiteral("/api/models"), std::nullopt, std::move(stop)));
}
QCoro::Task<QList<ModelAlias>> Models::aliases(Stop stop)
{
    return itemsOf(client().get<Wrapper<ModelAlias, "aliases">>(QStringLiteral("/api/models/aliases"), std::nullopt, std::move(stop)));
}
QCoro::Task<EngineAPIResult> Models::addCustom(CustomModelPayload model, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/api/models/custom"), model, std::move(stop));
}
QCoro::Task<> Models::deleteCustom(QString modelId, Stop stop)
{
    return client().del(QStringLiteral("/api/models/custom/") + segment(modelId), std::move(stop));
}

// ---- Providers ----

QCoro::Task<QList<EngineProvider>> Providers::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<EngineProvider, "providers">>(QStringLiteral("/api/providers"), std::nullopt, std::move(stop)));
}
QCoro::Task<> Providers::setKey(QString providerId, QString key, Stop stop)
{
    return EngineConnection::shared().setProviderKey(std::move(providerId), std::move(key), std::move(stop));
}
QCoro::Task<> Providers::deleteKey(QString providerId, Stop stop)
{
    return client().del(QStringLiteral("/api/providers/%1/key").arg(segment(providerId)), std::move(stop));
}
QCoro::Task<ProviderTestResult> Providers::test(QString providerId, Stop stop)
{
    return EngineConnection::shared().testProvider(std::move(providerId), std::move(stop));
}
QCoro::Task<> Providers::setURL(QString providerId, QString url, Stop stop)
{
    return EngineConnection::shared().setProviderURL(std::move(providerId), std::move(url), std::move(stop));
}

// ---- Extensions ----

QCoro::Task<QList<EngineExtension>> Extensions::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<EngineExtension, "extensions">>(QStringLiteral("/api/extensions"), std::nullopt, std::move(stop)));
}
QCoro::Task<EngineAPIResult> Extensions::install(QString extensionId, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/api/extensions/install"), QJsonObject{{QStringLiteral("id"), extensionId}},
                                           std::move(stop));
}

// ---- Templates ----

QCoro::Task<QList<AgentTemplate>> Templates::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentTemplate, "templates">>(QStringLiteral("/api/templates"), std::nullopt, std::move(stop)));
}
QCoro::Task<QString> Templates::get(QString name, Stop stop)
{
    return EngineConnection::shared().getTemplate(std::move(name), std::move(stop));
}
QCoro::Task<QList<AgentProfile>> Templates::profiles(Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentProfile, "profiles">>(QStringLiteral("/api/profiles"), std::nullopt, std::move(stop)));
}
QCoro::Task<QList<EngineCommand>> Templates::commands(Stop stop)
{
    return itemsOf(client().get<Wrapper<EngineCommand, "commands">>(QStringLiteral("/api/commands"), std::nullopt, std::move(stop)));
}

// ---- Hatch ----

QCoro::Task<QList<HatchPackage>> Hatch::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<HatchPackage, "hatches">>(QStringLiteral("/api/hatches"), std::nullopt, std::move(stop)));
}
QCoro::Task<QList<HatchInstance>> Hatch::activeInstances(Stop stop)
{
    return itemsOf(client().get<Wrapper<HatchInstance, "instances">>(QStringLiteral("/api/hatches/active"), std::nullopt, std::move(stop)));
}
QCoro::Task<HatchDetail> Hatch::detail(QString hatchId, Stop stop)
{
    return client().get<HatchDetail>(QStringLiteral("/api/hatches/") + segment(hatchId), std::nullopt, std::move(stop));
}
QCoro::Task<HatchActivateResult> Hatch::activate(QString hatchId, QMap<QString, QString> config, Stop stop)
{
    return EngineConnection::shared().activateHatch(std::move(hatchId), std::move(config), std::move(stop));
}
QCoro::Task<HatchCheckDepsResult> Hatch::checkDeps(QString hatchId, Stop stop)
{
    return EngineConnection::shared().checkHatchDeps(std::move(hatchId), std::move(stop));
}
QCoro::Task<HatchInstallDepsResult> Hatch::installDeps(QString hatchId, Stop stop)
{
    return client().postEmpty<HatchInstallDepsResult>(QStringLiteral("/api/hatches/%1/install-deps").arg(segment(hatchId)), std::move(stop));
}
QCoro::Task<> Hatch::pauseInstance(QString instanceId, Stop stop)
{
    return EngineConnection::shared().pauseHatchInstance(std::move(instanceId), std::move(stop));
}
QCoro::Task<> Hatch::resumeInstance(QString instanceId, Stop stop)
{
    return EngineConnection::shared().resumeHatchInstance(std::move(instanceId), std::move(stop));
}
QCoro::Task<> Hatch::removeInstance(QString instanceId, Stop stop)
{
    return client().del(QStringLiteral("/api/hatches/instances/") + segment(instanceId), std::move(stop));
}
QCoro::Task<HatchStats> Hatch::instanceStats(QString instanceId, Stop stop)
{
    return EngineConnection::shared().hatchInstanceStats(std::move(instanceId), std::move(stop));
}
QCoro::Task<HatchSettingsResponse> Hatch::settings(QString hatchId, Stop stop)
{
    return client().get<HatchSettingsResponse>(QStringLiteral("/api/hatches/%1/settings").arg(segment(hatchId)), std::nullopt, std::move(stop));
}
QCoro::Task<> Hatch::updateSettings(QString hatchId, QMap<QString, QString> values, Stop stop)
{
    return EngineConnection::shared().updateHatchSettings(std::move(hatchId), std::move(values), std::move(stop));
}
QCoro::Task<HatchInstallResult> Hatch::install(QString tomlContent, QString skillContent, Stop stop)
{
    return client().post<HatchInstallResult>(QStringLiteral("/api/hatches/install"),
                                             QJsonObject{{QStringLiteral("toml_content"), tomlContent},
                                                         {QStringLiteral("skill_content"), skillContent}},
                                             std::move(stop));
}

// ---- Vault ----

QCoro::Task<VaultStatus> Vault::status(Stop stop)
{
    return client().get<VaultStatus>(QStringLiteral("/api/vault/status"), std::nullopt, std::move(stop));
}
QCoro::Task<VaultTree> Vault::tree(Stop stop)
{
    return client().get<VaultTree>(QStringLiteral("/api/vault/tree"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<NoteEntry>> Vault::index(Stop stop)
{
    return entriesOf(client().get<VaultIndexEnvelope>(QStringLiteral("/api/vault/index"), std::nullopt, std::move(stop)));
}
QCoro::Task<RescanResult> Vault::rescan(Stop stop)
{
    return client().post<RescanResult>(QStringLiteral("/api/vault/rescan"), EmptyBody{}, std::move(stop));
}
QCoro::Task<VaultStats> Vault::stats(Stop stop)
{
    return client().get<VaultStats>(QStringLiteral("/api/vault/stats"), std::nullopt, std::move(stop));
}
QCoro::Task<VaultNotesPage> Vault::listNotes(std::optional<QString> folder, std::optional<QString> tag, qint64 limit, qint64 offset,
                                             Stop stop)
{
    return EngineConnection::shared().listVaultNotes(std::move(folder), std::move(tag), limit, offset, std::move(stop));
}
QCoro::Task<NoteCreateResult> Vault::createNote(NoteCreatePayload note, Stop stop)
{
    return client().post<NoteCreateResult>(QStringLiteral("/api/vault/notes"), note, std::move(stop));
}
QCoro::Task<NoteDetail> Vault::getNote(QString path, Stop stop)
{
    return EngineConnection::shared().getVaultNote(std::move(path), std::move(stop));
}
QCoro::Task<NoteDetail> Vault::updateNote(QString path, NoteUpdatePayload change, Stop stop)
{
    return EngineConnection::shared().updateVaultNote(std::move(path), std::move(change), std::move(stop));
}
QCoro::Task<> Vault::deleteNote(QString path, Stop stop)
{
    return EngineConnection::shared().deleteVaultNote(std::move(path), std::move(stop));
}
QCoro::Task<QList<VaultSearchResult>> Vault::search(QString query, qint64 limit, std::optional<QString> folder, Stop stop)
{
    return EngineConnection::shared().searchVault(std::move(query), std::move(folder), limit, std::move(stop));
}
QCoro::Task<VaultGraph> Vault::graph(Stop stop)
{
    return client().get<VaultGraph>(QStringLiteral("/api/vault/graph"), std::nullopt, std::move(stop));
}
QCoro::Task<DailyNoteResult> Vault::daily(Stop stop)
{
    return client().get<DailyNoteResult>(QStringLiteral("/api/vault/daily"), std::nullopt, std::move(stop));
}
QCoro::Task<VaultSetupResult> Vault::setup(QString vaultPath, bool activateCurator, Stop stop)
{
    return client().post<VaultSetupResult>(QStringLiteral("/api/vault/setup"), VaultSetupPayload{vaultPath, activateCurator}, std::move(stop));
}
QCoro::Task<VaultDisconnectResult> Vault::disconnect(Stop stop)
{
    return client().post<VaultDisconnectResult>(QStringLiteral("/api/vault/disconnect"), EmptyBody{}, std::move(stop));
}

// ---- Batch ----

QCoro::Task<BatchEstimateResponse> Batch::estimate(QList<QString> taskIds, BatchOptions options, Stop stop)
{
    return client().post<BatchEstimateResponse>(QStringLiteral("/api/batch/estimate"), BatchEstimateRequest{taskIds, options}, std::move(stop));
}
QCoro::Task<BatchSubmitResponse> Batch::submit(QList<QString> taskIds, BatchOptions options, Stop stop)
{
    return client().post<BatchSubmitResponse>(QStringLiteral("/api/batch"), BatchSubmitRequest{taskIds, options}, std::move(stop));
}
QCoro::Task<BatchStatusResponse> Batch::status(QString batchId, Stop stop)
{
    return client().get<BatchStatusResponse>(QStringLiteral("/api/batch/") + segment(batchId), std::nullopt, std::move(stop));
}
QCoro::Task<BatchResultsResponse> Batch::results(QString batchId, Stop stop)
{
    return client().get<BatchResultsResponse>(QStringLiteral("/api/batch/%1/results").arg(segment(batchId)), std::nullopt, std::move(stop));
}
QCoro::Task<BatchCancelResponse> Batch::cancel(QString batchId, Stop stop)
{
    return client().post<BatchCancelResponse>(QStringLiteral("/api/batch/%1/cancel").arg(segment(batchId)), QJsonObject{}, std::move(stop));
}
QCoro::Task<BatchListResponse> Batch::list(qint64 limit, std::optional<QString> status, Stop stop)
{
    return EngineConnection::shared().listBatches(limit, std::move(status), std::move(stop));
}

} // namespace pellory::engine::MarrowbyAPI
