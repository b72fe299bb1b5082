// Skills and their marketplace, models, providers, extensions, templates,
// profiles, commands and specialists (hatches).
#include "RouteSupport.h"

#include "engine/protocol/AgentRecords.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/ConfigRecords.h"
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"
#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/ProviderRecords.h"
#include "engine/protocol/SkillRecords.h"

#include <toml++/toml.h>

using namespace pellory::engine;

namespace marrowby {

namespace {

EngineAPIResult done(const QString& message)
{
    return EngineAPIResult{true, message, std::nullopt};
}

// The providers, each key-needing one "configured" once a key was stored.
QList<EngineProvider> providers(const Store& store)
{
    EngineProvider ollama;
    ollama.id = QStringLiteral("ollama");
    ollama.displayName = QStringLiteral("Ollama (Local)");
    ollama.keyRequired = false;
    ollama.authStatus = QStringLiteral("not_required");
    ollama.baseUrl = QStringLiteral("http://localhost:11434/v1");
    ollama.isLocal = true;
    EngineProvider anthropic;
    anthropic.id = QStringLiteral("anthropic");
    anthropic.displayName = QStringLiteral("Anthropic");
    anthropic.apiKeyEnv = QStringLiteral("ANTHROPIC_API_KEY");
    anthropic.modelCount = 3;
    QList<EngineProvider> list{ollama, anthropic};
    for (auto& provider : list)
        if (provider.authStatus != QLatin1String("not_required"))
            provider.authStatus = store.get(QStringLiteral("provider-keys"), provider.id) ? QStringLiteral("configured")
                                                                                          : QStringLiteral("missing");
    return list;
}

MarketplaceItem marketItem(const QString& slug)
{
    MarketplaceItem item;
    item.slug = slug;
    item.name = slug;
    item.version = QStringLiteral("1.0.0");
    return item;
}

HatchPackage hatch(const QString& id)
{
    HatchPackage package;
    package.id = id;
    package.name = QStringLiteral("Researcher");
    package.description = QStringLiteral("Finds and summarises sources");
    package.requirementsMet = true;
    return package;
}

} // namespace

MARROWBY_ROUTE_GROUP(ExtensionRoutes)
{
    Store& store = engine.store();

    // Skills.
    routes.get(QStringLiteral("/api/skills"), [&store](const HttpRequest&) {
        const QList<QJsonObject> skills = store.list(QStringLiteral("skills"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("skills"), arrayOf(skills)}, {QStringLiteral("total"), qint64(skills.size())}});
    });
    routes.post(QStringLiteral("/api/skills/install"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<SkillInstallPayload>(request);
        EngineSkill skill;
        skill.id = payload.name;
        skill.key = payload.name;
        skill.name = payload.name;
        skill.enabled = true;
        skill.runtime = SkillRuntime::promptOnly;
        store.put(QStringLiteral("skills"), skill.id, skill.toJson());
        return record(done(QStringLiteral("Installed ") + payload.name));
    });
    routes.get(QStringLiteral("/api/skills/:id"), [&store](const HttpRequest& request) {
        const auto skill = store.get(QStringLiteral("skills"), request.param(QStringLiteral("id")));
        if (!skill)
            return notFound(QStringLiteral("Skill"));
        // The detail adds its own members to the skill's.
        return HttpResponse::json(merged(EngineSkillDetail{}.toJson(), *skill));
    });
    routes.patch(QStringLiteral("/api/skills/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        auto skill = store.get(QStringLiteral("skills"), id);
        if (!skill)
            return notFound(QStringLiteral("Skill"));
        skill->insert(QStringLiteral("enabled"), decodeBody<SkillUpdatePatch>(request).enabled);
        store.put(QStringLiteral("skills"), id, *skill);
        return HttpResponse::json(*skill);
    });
    // Tests place a skill record as sent (tools, prompt context, requiring
    // hatches, even a runtime the client does not know).
    routes.put(QStringLiteral("/api/test/skills/:id"), [&store](const HttpRequest& request) {
        bool ok = false;
        const QJsonValue body = request.json(&ok);
        if (!ok || !body.isObject())
            return HttpResponse::error(400, QStringLiteral("the skill must be an object"));
        store.put(QStringLiteral("skills"), request.param(QStringLiteral("id")), body.toObject());
        return HttpResponse::noContent();
    });
    routes.get(QStringLiteral("/api/skillhub/browse"), [](const HttpRequest&) {
        MarketplaceSearchResult result;
        result.items = QList<MarketplaceItem>{marketItem(QStringLiteral("web-search")), marketItem(QStringLiteral("git-helper"))};
        return record(result);
    });
    routes.get(QStringLiteral("/api/marketplace/search"), [](const HttpRequest& request) {
        const QString query = request.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        MarketplaceSearchResult result;
        result.results = QList<MarketplaceItem>{};
        for (const QString& slug : {QStringLiteral("web-search"), QStringLiteral("git-helper")}) {
            if (slug.contains(query, Qt::CaseInsensitive))
                result.results->append(marketItem(slug));
        }
        return record(result);
    });
    routes.get(QStringLiteral("/api/skillhub/skill/:slug"), [](const HttpRequest& request) {
        return record(marketItem(request.param(QStringLiteral("slug"))));
    });
    routes.post(QStringLiteral("/api/skillhub/install"), [](const HttpRequest& request) {
        const QString slug = bodyObject(request).value(QStringLiteral("slug")).toString();
        if (slug.isEmpty())
            throw HttpError(400, QStringLiteral("\"slug\" is missing"));
        return record(done(QStringLiteral("Installed ") + slug));
    });

    // Models and providers.
    routes.get(QStringLiteral("/api/models"), [&store](const HttpRequest&) {
        // A list set by a test replaces the built-in one.
        if (const auto fixture = store.get(QStringLiteral("test-models"), QStringLiteral("fixture")))
            return listOf("models", fixture->value(QStringLiteral("models")).toArray());
        EngineModelChoice model;
        model.id = QStringLiteral("llama3.2");
        model.name = QStringLiteral("Llama 3.2");
        model.provider = QStringLiteral("ollama");
        QJsonArray models{model.toJson()};
        // Registered custom models follow the built-in one.
        for (const QJsonObject& custom : store.list(QStringLiteral("custom-models"))) {
            EngineModelChoice added;
            added.name = custom.value(QStringLiteral("name")).toString();
            added.id = added.name;
            added.provider = QStringLiteral("custom");
            if (custom.value(QStringLiteral("context_window")).isDouble())
                added.contextWindow = qint64(custom.value(QStringLiteral("context_window")).toDouble());
            models.append(added.toJson());
        }
        return listOf("models", models);
    });
    routes.get(QStringLiteral("/api/models/aliases"), [](const HttpRequest&) {
        return listOf("aliases", QJsonArray{ModelAlias{QStringLiteral("default"), QStringLiteral("llama3.2")}.toJson()});
    });
    routes.post(QStringLiteral("/api/models/custom"), [&store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString name = body.value(QStringLiteral("name")).toString(body.value(QStringLiteral("id")).toString());
        if (name.isEmpty())
            throw HttpError(400, QStringLiteral("A custom model needs a name"));
        store.put(QStringLiteral("custom-models"), name, body);
        return record(done(QStringLiteral("Added ") + name));
    });
    routes.del(QStringLiteral("/api/models/custom/:id"), [&store](const HttpRequest& request) {
        return store.remove(QStringLiteral("custom-models"), request.param(QStringLiteral("id"))) ? HttpResponse::noContent()
                                                                                                : notFound(QStringLiteral("Model"));
    });
    routes.get(QStringLiteral("/api/providers"),
               [&store](const HttpRequest&) { return listOf("providers", records(providers(store))); });
    routes.post(QStringLiteral("/api/providers/:id/key"), [&store](const HttpRequest& request) {
        const QJsonValue key = bodyObject(request).value(QStringLiteral("key"));
        if (!key.isString())
            throw HttpError(400, QStringLiteral("\"key\" must be text"));
        // Only that a key exists is kept; the key itself is not stored in the clear.
        store.put(QStringLiteral("provider-keys"), request.param(QStringLiteral("id")), {{QStringLiteral("set"), true}});
        return ok();
    });
    routes.del(QStringLiteral("/api/providers/:id/key"), [&store](const HttpRequest& request) {
        store.remove(QStringLiteral("provider-keys"), request.param(QStringLiteral("id")));
        return HttpResponse::noContent();
    });
    routes.post(QStringLiteral("/api/providers/:id/test"), [](const HttpRequest& request) {
        return record(ProviderTestResult{QStringLiteral("ok"), request.param(QStringLiteral("id")), 1.0, std::nullopt});
    });
    routes.put(QStringLiteral("/api/providers/:id/url"), [](const HttpRequest& request) {
        if (!bodyObject(request).value(QStringLiteral("url")).isString())
            throw HttpError(400, QStringLiteral("\"url\" must be text"));
        return ok();
    });

    // Extensions, templates, profiles, commands.
    routes.get(QStringLiteral("/api/extensions"), [](const HttpRequest&) {
        EngineExtension extension;
        extension.id = QStringLiteral("github");
        extension.name = QStringLiteral("GitHub");
        return listOf("extensions", QJsonArray{extension.toJson()});
    });
    routes.post(QStringLiteral("/api/extensions/install"), [](const HttpRequest& request) {
        const QString id = bodyObject(request).value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            throw HttpError(400, QStringLiteral("\"id\" is missing"));
        return record(done(QStringLiteral("Installed ") + id));
    });
    routes.get(QStringLiteral("/api/templates"), [](const HttpRequest&) {
        AgentTemplate assistant;
        assistant.name = QStringLiteral("assistant");
        assistant.description = QStringLiteral("A general assistant");
        return listOf("templates", QJsonArray{assistant.toJson()});
    });
    routes.get(QStringLiteral("/api/templates/:name"), [](const HttpRequest& request) {
        const QString name = request.param(QStringLiteral("name"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("toml"), QStringLiteral("name = \"%1\"\n").arg(name)}});
    });
    routes.get(QStringLiteral("/api/profiles"), [](const HttpRequest&) {
        AgentProfile profile;
        profile.id = QStringLiteral("coder");
        profile.name = QStringLiteral("Coder");
        return listOf("profiles", QJsonArray{profile.toJson()});
    });
    routes.get(QStringLiteral("/api/commands"), [](const HttpRequest&) {
        EngineCommand command;
        command.command = QStringLiteral("/help");
        command.description = QStringLiteral("List the commands");
        return listOf("commands", QJsonArray{command.toJson()});
    });

    // Specialists.
    // Packages that tests place replace the one built-in package.
    routes.get(QStringLiteral("/api/hatches"), [&store](const HttpRequest&) {
        const QList<QJsonObject> placed = store.list(QStringLiteral("hatches"));
        if (!placed.isEmpty())
            return listOf("hatches", arrayOf(placed));
        return listOf("hatches", QJsonArray{hatch(QStringLiteral("researcher")).toJson()});
    });
    routes.put(QStringLiteral("/api/test/hatches/:id"), [&store](const HttpRequest& request) {
        store.put(QStringLiteral("hatches"), request.param(QStringLiteral("id")), bodyObject(request));
        return HttpResponse::noContent();
    });
    routes.put(QStringLiteral("/api/test/hatch-instances/:id"), [&store](const HttpRequest& request) {
        store.put(QStringLiteral("hatch-instances"), request.param(QStringLiteral("id")), bodyObject(request));
        return HttpResponse::noContent();
    });
    // An instance's metrics as the stats route sends them.
    routes.put(QStringLiteral("/api/test/hatch-stats/:id"), [&store](const HttpRequest& request) {
        store.put(QStringLiteral("hatch-metrics"), request.param(QStringLiteral("id")), bodyObject(request));
        return HttpResponse::noContent();
    });
    // Every activation's body, in order.
    routes.get(QStringLiteral("/api/test/hatch-activations"), [&store](const HttpRequest&) {
        return listOf("activations", arrayOf(store.list(QStringLiteral("hatch-activations"))));
    });
    routes.get(QStringLiteral("/api/hatches/active"), [&store](const HttpRequest&) {
        return listOf("instances", arrayOf(store.list(QStringLiteral("hatch-instances"))));
    });
    routes.get(QStringLiteral("/api/hatches/:id"), [&store](const HttpRequest& request) {
        if (const auto placed = store.get(QStringLiteral("hatches"), request.param(QStringLiteral("id"))))
            return HttpResponse::json(merged(HatchDetail{}.toJson(), *placed));
        HatchDetail detail;
        detail.id = request.param(QStringLiteral("id"));
        detail.name = QStringLiteral("Researcher");
        return record(detail);
    });
    routes.post(QStringLiteral("/api/hatches/:id/activate"), [&engine, &store](const HttpRequest& request) {
        const QJsonValue config = bodyObject(request).value(QStringLiteral("config"));
        if (!config.isObject())
            throw HttpError(400, QStringLiteral("\"config\" must be an object"));
        HatchInstance instance;
        instance.instanceId = newId(QStringLiteral("instance"));
        instance.hatchId = request.param(QStringLiteral("id"));
        instance.status = QStringLiteral("Active");
        instance.agentName = QStringLiteral("Researcher");
        instance.agentId = newId(QStringLiteral("agent"));
        instance.activatedAt = nowText();
        instance.updatedAt = instance.activatedAt;
        if (auto placed = store.get(QStringLiteral("hatches"), instance.hatchId)) {
            instance.agentName = placed->value(QStringLiteral("name")).toString();
            placed->insert(QStringLiteral("active"), true);
            store.put(QStringLiteral("hatches"), instance.hatchId, *placed);
        }
        store.put(QStringLiteral("hatch-instances"), instance.instanceId, instance.toJson());
        store.put(QStringLiteral("hatch-activations"), instance.instanceId,
                  QJsonObject{{QStringLiteral("hatch_id"), instance.hatchId}, {QStringLiteral("config"), config}});
        engine.events().publish(QStringLiteral("hatch.activated"), QJsonObject{{QStringLiteral("instance_id"), instance.instanceId}});
        HatchActivateResult result;
        result.instanceId = instance.instanceId;
        result.hatchId = instance.hatchId;
        result.status = instance.status;
        result.activatedAt = instance.activatedAt;
        result.agentId = instance.agentId;
        result.agentName = instance.agentName;
        return record(result);
    });
    routes.post(QStringLiteral("/api/hatches/:id/check-deps"), [](const HttpRequest& request) {
        HatchCheckDepsResult result;
        result.hatchId = request.param(QStringLiteral("id"));
        result.requirementsMet = true;
        return record(result);
    });
    // Marks every requirement met and runs nothing.
    routes.post(QStringLiteral("/api/hatches/:id/install-deps"), [&store](const HttpRequest& request) {
        HatchInstallDepsResult result;
        result.hatchId = request.param(QStringLiteral("id"));
        result.requirementsMet = true;
        if (auto placed = store.get(QStringLiteral("hatches"), result.hatchId)) {
            QJsonArray requirements = placed->value(QStringLiteral("requirements")).toArray();
            for (qsizetype i = 0; i < requirements.size(); ++i) {
                QJsonObject requirement = requirements.at(i).toObject();
                requirement.insert(QStringLiteral("satisfied"), true);
                requirements.replace(i, requirement);
                result.results.append(HatchDepInstallResult{requirement.value(QStringLiteral("key")).toString(),
                                                            QStringLiteral("installed"), QStringLiteral("Installed"), std::nullopt});
            }
            placed->insert(QStringLiteral("requirements"), requirements);
            placed->insert(QStringLiteral("requirements_met"), true);
            store.put(QStringLiteral("hatches"), result.hatchId, *placed);
        }
        return record(result);
    });
    auto setInstanceStatus = [&store](const QString& status) {
        return [&store, status](const HttpRequest& request) {
            const QString id = request.param(QStringLiteral("id"));
            auto instance = store.get(QStringLiteral("hatch-instances"), id);
            if (!instance)
                return notFound(QStringLiteral("Instance"));
            instance->insert(QStringLiteral("status"), status);
            store.put(QStringLiteral("hatch-instances"), id, *instance);
            return ok();
        };
    };
    routes.post(QStringLiteral("/api/hatches/instances/:id/pause"), setInstanceStatus(QStringLiteral("Paused")));
    routes.post(QStringLiteral("/api/hatches/instances/:id/resume"), setInstanceStatus(QStringLiteral("Active")));
    routes.del(QStringLiteral("/api/hatches/instances/:id"), [&store](const HttpRequest& request) {
        return store.remove(QStringLiteral("hatch-instances"), request.param(QStringLiteral("id"))) ? HttpResponse::noContent()
                                                                                                    : notFound(QStringLiteral("Instance"));
    });
    routes.get(QStringLiteral("/api/hatches/instances/:id/stats"), [&store](const HttpRequest& request) {
        const auto instance = store.get(QStringLiteral("hatch-instances"), request.param(QStringLiteral("id")));
        if (!instance)
            return notFound(QStringLiteral("Instance"));
        HatchStats stats;
        stats.instanceId = request.param(QStringLiteral("id"));
        stats.hatchId = instance->value(QStringLiteral("hatch_id")).toString();
        stats.status = instance->value(QStringLiteral("status")).toString();
        QJsonObject answer = stats.toJson();
        if (const auto metrics = store.get(QStringLiteral("hatch-metrics"), stats.instanceId))
            answer.insert(QStringLiteral("metrics"), *metrics);
        return HttpResponse::json(answer);
    });
    routes.get(QStringLiteral("/api/hatches/:id/settings"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        HatchSettingsResponse settings;
        settings.hatchId = id;
        const QJsonObject saved = store.get(QStringLiteral("hatch-settings"), id).value_or(QJsonObject{});
        for (auto it = saved.constBegin(); it != saved.constEnd(); ++it)
            settings.currentValues.insert(it.key(), AnyCodable(it.value().toString()));
        QJsonObject answer = settings.toJson();
        // A placed package's setting schemas are sent as placed.
        if (const auto placed = store.get(QStringLiteral("hatches"), id))
            answer.insert(QStringLiteral("settings"), placed->value(QStringLiteral("settings")).toArray());
        return HttpResponse::json(answer);
    });
    routes.put(QStringLiteral("/api/hatches/:id/settings"), [&store](const HttpRequest& request) {
        const QJsonObject values = bodyObject(request);
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            if (!it.value().isString())
                throw HttpError(400, QStringLiteral("Setting \"%1\" must be text").arg(it.key()));
        }
        store.put(QStringLiteral("hatch-settings"), request.param(QStringLiteral("id")), values);
        return ok();
    });
    routes.post(QStringLiteral("/api/hatches/install"), [](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (!body.value(QStringLiteral("toml_content")).isString() || !body.value(QStringLiteral("skill_content")).isString())
            throw HttpError(400, QStringLiteral("\"toml_content\" and \"skill_content\" are needed"));
        QString name = QStringLiteral("Custom specialist");
        QString id = newId(QStringLiteral("hatch"));
        try {
            const toml::table manifest = toml::parse(body.value(QStringLiteral("toml_content")).toString().toStdString());
            const toml::node_view<const toml::node> section = manifest[std::string_view("hatch")];
            if (auto named = section[std::string_view("name")].value<std::string>())
                name = QString::fromStdString(*named);
            if (auto given = section[std::string_view("id")].value<std::string>())
                id = QString::fromStdString(*given);
        } catch (const toml::parse_error& error) {
            throw HttpError(400, QStringLiteral("Invalid manifest: %1").arg(QString::fromUtf8(error.description().data(), qsizetype(error.description().size()))));
        }
        return record(HatchInstallResult{id, name, std::nullopt, std::nullopt});
    });
}

} // namespace marrowby
