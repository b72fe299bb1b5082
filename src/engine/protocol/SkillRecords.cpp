#include "engine/protocol/SkillRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

QString rawValue(SkillRuntime runtime)
{
    switch (runtime) {
    case SkillRuntime::python: return u"python"_s;
    case SkillRuntime::node: return u"node"_s;
    case SkillRuntime::wasm: return u"wasm"_s;
    case SkillRuntime::promptOnly: return u"prompt_only"_s;
    case SkillRuntime::native: return u"native"_s;
    }
    return {};
}

std::optional<SkillRuntime> fromRawValue(std::type_identity<SkillRuntime>, QStringView raw)
{
    if (raw == u"python") return SkillRuntime::python;
    if (raw == u"node") return SkillRuntime::node;
    if (raw == u"wasm") return SkillRuntime::wasm;
    if (raw == u"prompt_only") return SkillRuntime::promptOnly;
    if (raw == u"native") return SkillRuntime::native;
    return std::nullopt;
}

EngineSkill EngineSkill::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineSkill r;
    r.id = o.required<QString>("id"_L1);
    r.key = o.required<QString>("key"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.runtime = o.required<SkillRuntime>("runtime"_L1);
    r.enabled = o.required<bool>("enabled"_L1);
    r.bundled = o.required<bool>("bundled"_L1);
    r.version = o.optional<QString>("version"_L1);
    r.installedAt = o.optional<QDateTime>("installed_at"_L1);
    return r;
}

QJsonObject EngineSkill::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("key"_L1, key);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("runtime"_L1, runtime);
    w.put("enabled"_L1, enabled);
    w.put("bundled"_L1, bundled);
    w.put("version"_L1, version);
    w.put("installed_at"_L1, installedAt);
    return w.take();
}

SkillsListResult SkillsListResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SkillsListResult r;
    r.skills = o.required<QList<EngineSkill>>("skills"_L1);
    r.total = o.required<qint64>("total"_L1);
    return r;
}

QJsonObject SkillsListResult::toJson() const
{
    json::ObjectWriter w;
    w.put("skills"_L1, skills);
    w.put("total"_L1, total);
    return w.take();
}

SkillToolInfo SkillToolInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SkillToolInfo r;
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    return r;
}

QJsonObject SkillToolInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    return w.take();
}

HatchDependency HatchDependency::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchDependency r;
    r.hatchId = o.required<QString>("hatch_id"_L1);
    r.hatchName = o.required<QString>("hatch_name"_L1);
    return r;
}

QJsonObject HatchDependency::toJson() const
{
    json::ObjectWriter w;
    w.put("hatch_id"_L1, hatchId);
    w.put("hatch_name"_L1, hatchName);
    return w.take();
}

EngineSkillDetail EngineSkillDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    EngineSkillDetail r;
    r.id = o.required<QString>("id"_L1);
    r.key = o.required<QString>("key"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.runtime = o.required<SkillRuntime>("runtime"_L1);
    r.enabled = o.required<bool>("enabled"_L1);
    r.bundled = o.required<bool>("bundled"_L1);
    r.version = o.optional<QString>("version"_L1);
    r.toolsCount = o.required<qint64>("tools_count"_L1);
    r.tools = o.required<QList<SkillToolInfo>>("tools"_L1);
    r.tags = o.required<QList<QString>>("tags"_L1);
    r.hasPromptContext = o.required<bool>("has_prompt_context"_L1);
    r.promptContext = o.optional<QString>("prompt_context"_L1);
    r.requiredByHatches = o.required<QList<HatchDependency>>("required_by_hatches"_L1);
    return r;
}

QJsonObject EngineSkillDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("key"_L1, key);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("runtime"_L1, runtime);
    w.put("enabled"_L1, enabled);
    w.put("bundled"_L1, bundled);
    w.put("version"_L1, version);
    w.put("tools_count"_L1, toolsCount);
    w.put("tools"_L1, tools);
    w.put("tags"_L1, tags);
    w.put("has_prompt_context"_L1, hasPromptContext);
    w.put("prompt_context"_L1, promptContext);
    w.put("required_by_hatches"_L1, requiredByHatches);
    return w.take();
}

SkillInstallPayload SkillInstallPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SkillInstallPayload r;
    r.name = o.required<QString>("name"_L1);
    r.source = o.optional<QString>("source"_L1);
    return r;
}

QJsonObject SkillInstallPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("source"_L1, source);
    return w.take();
}

SkillUpdatePatch SkillUpdatePatch::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SkillUpdatePatch r;
    r.enabled = o.required<bool>("enabled"_L1);
    return r;
}

QJsonObject SkillUpdatePatch::toJson() const
{
    json::ObjectWriter w;
    w.put("enabled"_L1, enabled);
    return w.take();
}

SkillsMPItem SkillsMPItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SkillsMPItem r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.author = o.optional<QString>("author"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.githubUrl = o.optional<QString>("githubUrl"_L1);
    r.skillUrl = o.optional<QString>("skillUrl"_L1);
    r.stars = o.optional<qint64>("stars"_L1);
    r.updatedAt = o.optional<QString>("updatedAt"_L1);
    return r;
}

QJsonObject SkillsMPItem::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("author"_L1, author);
    w.put("description"_L1, description);
    w.put("githubUrl"_L1, githubUrl);
    w.put("skillUrl"_L1, skillUrl);
    w.put("stars"_L1, stars);
    w.put("updatedAt"_L1, updatedAt);
    return w.take();
}

} // namespace pellory::engine
