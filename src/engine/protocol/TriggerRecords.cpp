#include "engine/protocol/TriggerRecords.h"

#include "core/json/Json.h"
#include "engine/protocol/HashSupport.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

// ---- TriggerPattern ----

TriggerPattern::AgentSpawnedPayload TriggerPattern::AgentSpawnedPayload::fromJson(const json::Value& value)
{
    return {json::Object(value).required<QString>("name_pattern"_L1)};
}

QJsonObject TriggerPattern::AgentSpawnedPayload::toJson() const
{
    return json::ObjectWriter().put("name_pattern"_L1, namePattern).take();
}

TriggerPattern::SystemKeywordPayload TriggerPattern::SystemKeywordPayload::fromJson(const json::Value& value)
{
    return {json::Object(value).required<QString>("keyword"_L1)};
}

QJsonObject TriggerPattern::SystemKeywordPayload::toJson() const
{
    return json::ObjectWriter().put("keyword"_L1, keyword).take();
}

TriggerPattern::MemoryKeyPayload TriggerPattern::MemoryKeyPayload::fromJson(const json::Value& value)
{
    return {json::Object(value).required<QString>("key_pattern"_L1)};
}

QJsonObject TriggerPattern::MemoryKeyPayload::toJson() const
{
    return json::ObjectWriter().put("key_pattern"_L1, keyPattern).take();
}

TriggerPattern::ContentMatchPayload TriggerPattern::ContentMatchPayload::fromJson(const json::Value& value)
{
    return {json::Object(value).required<QString>("substring"_L1)};
}

QJsonObject TriggerPattern::ContentMatchPayload::toJson() const
{
    return json::ObjectWriter().put("substring"_L1, substring).take();
}

TriggerPattern::RepoFilterPayload TriggerPattern::RepoFilterPayload::fromJson(const json::Value& value)
{
    return {json::Object(value).optional<QString>("repo_filter"_L1)};
}

QJsonObject TriggerPattern::RepoFilterPayload::toJson() const
{
    return json::ObjectWriter().put("repo_filter"_L1, repoFilter).take();
}

TriggerPattern TriggerPattern::agentSpawned(const QString& namePattern)
{
    TriggerPattern p(Case::agentSpawned);
    p.m_text = namePattern;
    return p;
}

TriggerPattern TriggerPattern::systemKeyword(const QString& keyword)
{
    TriggerPattern p(Case::systemKeyword);
    p.m_text = keyword;
    return p;
}

TriggerPattern TriggerPattern::memoryKeyPattern(const QString& keyPattern)
{
    TriggerPattern p(Case::memoryKeyPattern);
    p.m_text = keyPattern;
    return p;
}

TriggerPattern TriggerPattern::contentMatch(const QString& substring)
{
    TriggerPattern p(Case::contentMatch);
    p.m_text = substring;
    return p;
}

TriggerPattern TriggerPattern::gitHubPullRequest(std::optional<QString> repoFilter)
{
    TriggerPattern p(Case::gitHubPullRequest);
    p.m_repoFilter = std::move(repoFilter);
    return p;
}

TriggerPattern TriggerPattern::gitHubIssue(std::optional<QString> repoFilter)
{
    TriggerPattern p(Case::gitHubIssue);
    p.m_repoFilter = std::move(repoFilter);
    return p;
}

QString TriggerPattern::displayName() const
{
    const auto quotedText = [this] { return u'"' + m_text + u'"'; };
    switch (m_case) {
    case Case::lifecycle: return u"Agent Lifecycle"_s;
    case Case::agentSpawned:
        if (m_text.isEmpty() || m_text == u"*")
            return u"Agent Spawned (any)"_s;
        return u"Agent Spawned ("_s + m_text + u')';
    case Case::agentTerminated: return u"Agent Terminated"_s;
    case Case::system: return u"System Event"_s;
    case Case::systemKeyword: return u"System: "_s + quotedText();
    case Case::memoryUpdate: return u"Memory Update"_s;
    case Case::memoryKeyPattern: return u"Memory Key: "_s + quotedText();
    case Case::all: return u"All Events"_s;
    case Case::contentMatch: return u"Contains "_s + quotedText();
    case Case::gitHubPullRequest:
        return m_repoFilter ? u"GitHub PR ("_s + *m_repoFilter + u')' : u"GitHub PR (any repo)"_s;
    case Case::gitHubIssue:
        return m_repoFilter ? u"GitHub Issue ("_s + *m_repoFilter + u')' : u"GitHub Issue (any repo)"_s;
    case Case::projectCreated: return u"Project Created"_s;
    }
    return {};
}

QString TriggerPattern::category() const
{
    switch (m_case) {
    case Case::lifecycle:
    case Case::agentSpawned:
    case Case::agentTerminated:
        return u"Agent"_s;
    case Case::system:
    case Case::systemKeyword:
        return u"System"_s;
    case Case::memoryUpdate:
    case Case::memoryKeyPattern:
        return u"Memory"_s;
    case Case::contentMatch: return u"Content"_s;
    case Case::gitHubPullRequest:
    case Case::gitHubIssue:
        return u"GitHub"_s;
    case Case::all: return u"All"_s;
    case Case::projectCreated: return u"Project"_s;
    }
    return {};
}

TriggerPattern TriggerPattern::fromJson(const json::Value& value)
{
    // A bare text names one of the six cases without payload; any other text
    // falls through to the object form and fails there as "not an object".
    if (value.isText()) {
        const QString name = value.textValue();
        if (name == u"lifecycle") return lifecycle();
        if (name == u"agent_terminated") return agentTerminated();
        if (name == u"system") return system();
        if (name == u"memory_update") return memoryUpdate();
        if (name == u"all") return all();
        if (name == u"project_created") return projectCreated();
    }
    const json::Object object(value);
    if (object.size() != 1)
        value.dataCorrupted(u"Cannot decode TriggerPattern"_s);
    std::optional<TriggerPattern> pattern;
    value.forEachMember([&pattern](const QString& name, const json::Value& payload) {
        pattern = fromOneKeyObject(DynamicKey{name}, payload);
    });
    return *pattern;
}

TriggerPattern TriggerPattern::fromOneKeyObject(const DynamicKey& key, const json::Value& payload)
{
    const QString& k = key.stringValue;
    if (k == u"agent_spawned")
        return agentSpawned(AgentSpawnedPayload::fromJson(payload).namePattern);
    if (k == u"system_keyword")
        return systemKeyword(SystemKeywordPayload::fromJson(payload).keyword);
    if (k == u"memory_key_pattern")
        return memoryKeyPattern(MemoryKeyPayload::fromJson(payload).keyPattern);
    if (k == u"content_match")
        return contentMatch(ContentMatchPayload::fromJson(payload).substring);
    if (k == u"git_hub_pull_request")
        return gitHubPullRequest(RepoFilterPayload::fromJson(payload).repoFilter);
    if (k == u"git_hub_issue")
        return gitHubIssue(RepoFilterPayload::fromJson(payload).repoFilter);
    payload.dataCorrupted(u"Unknown TriggerPattern key: "_s + k);
}

QJsonValue TriggerPattern::toJson() const
{
    const auto oneKey = [](const QString& key, const QJsonObject& payload) {
        QJsonObject object;
        object.insert(DynamicKey{key}.stringValue, payload);
        return QJsonValue(object);
    };
    switch (m_case) {
    case Case::lifecycle: return u"lifecycle"_s;
    case Case::agentSpawned: return oneKey(u"agent_spawned"_s, AgentSpawnedPayload{m_text}.toJson());
    case Case::agentTerminated: return u"agent_terminated"_s;
    case Case::system: return u"system"_s;
    case Case::systemKeyword: return oneKey(u"system_keyword"_s, SystemKeywordPayload{m_text}.toJson());
    case Case::memoryUpdate: return u"memory_update"_s;
    case Case::memoryKeyPattern: return oneKey(u"memory_key_pattern"_s, MemoryKeyPayload{m_text}.toJson());
    case Case::all: return u"all"_s;
    case Case::contentMatch: return oneKey(u"content_match"_s, ContentMatchPayload{m_text}.toJson());
    case Case::gitHubPullRequest: return oneKey(u"git_hub_pull_request"_s, RepoFilterPayload{m_repoFilter}.toJson());
    case Case::gitHubIssue: return oneKey(u"git_hub_issue"_s, RepoFilterPayload{m_repoFilter}.toJson());
    case Case::projectCreated: return u"project_created"_s;
    }
    return {};
}

size_t qHash(const TriggerPattern& pattern, size_t seed) noexcept
{
    seed = qHashMulti(seed, static_cast<int>(pattern.kind()), pattern.namePattern().value_or(QString()),
        pattern.keyword().value_or(QString()), pattern.keyPattern().value_or(QString()),
        pattern.substring().value_or(QString()));
    return detail::hashOptional(pattern.repoFilter(), seed);
}

// ---- TriggerTarget ----

std::optional<TriggerTarget::TypeKey> TriggerTarget::typeKey(QStringView text)
{
    if (text == u"type") return TypeKey::type;
    if (text == u"agent_id") return TypeKey::agent_id;
    if (text == u"workflow_id") return TypeKey::workflow_id;
    if (text == u"input_template") return TypeKey::input_template;
    return std::nullopt;
}

QLatin1StringView TriggerTarget::keyText(TypeKey key)
{
    switch (key) {
    case TypeKey::type: return "type"_L1;
    case TypeKey::agent_id: return "agent_id"_L1;
    case TypeKey::workflow_id: return "workflow_id"_L1;
    case TypeKey::input_template: return "input_template"_L1;
    }
    return {};
}

TriggerTarget TriggerTarget::agent(const QString& agentId)
{
    TriggerTarget t;
    t.m_case = Case::agent;
    t.m_id = agentId;
    return t;
}

TriggerTarget TriggerTarget::workflow(const QString& workflowId, std::optional<QString> inputTemplate)
{
    TriggerTarget t;
    t.m_case = Case::workflow;
    t.m_id = workflowId;
    t.m_inputTemplate = std::move(inputTemplate);
    return t;
}

std::optional<QString> TriggerTarget::agentId() const
{
    return m_case == Case::agent ? std::optional<QString>(m_id) : std::nullopt;
}

std::optional<QString> TriggerTarget::workflowId() const
{
    return m_case == Case::workflow ? std::optional<QString>(m_id) : std::nullopt;
}

TriggerTarget TriggerTarget::fromJson(const json::Value& value)
{
    const json::Object o(value);
    const QString type = o.required<QString>(keyText(TypeKey::type));
    if (type == u"agent")
        return agent(o.required<QString>(keyText(TypeKey::agent_id)));
    if (type == u"workflow")
        return workflow(o.required<QString>(keyText(TypeKey::workflow_id)),
            o.optional<QString>(keyText(TypeKey::input_template)));
    o.at(keyText(TypeKey::type)).dataCorrupted(u"Unknown TriggerTarget type: "_s + type);
}

QJsonObject TriggerTarget::toJson() const
{
    json::ObjectWriter w;
    if (m_case == Case::agent) {
        w.put(keyText(TypeKey::type), u"agent"_s);
        w.put(keyText(TypeKey::agent_id), m_id);
    } else {
        w.put(keyText(TypeKey::type), u"workflow"_s);
        w.put(keyText(TypeKey::workflow_id), m_id);
        w.put(keyText(TypeKey::input_template), m_inputTemplate);
    }
    return w.take();
}

size_t qHash(const TriggerTarget& target, size_t seed) noexcept
{
    seed = qHashMulti(seed, static_cast<int>(target.kind()), target.agentId().value_or(QString()),
        target.workflowId().value_or(QString()));
    return detail::hashOptional(target.inputTemplate(), seed);
}

TriggerSummary TriggerSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TriggerSummary r;
    r.id = o.required<QString>("id"_L1);
    r.pattern = o.optional<TriggerPattern>("pattern"_L1);
    r.agentId = o.optional<QString>("agent_id"_L1);
    r.target = o.optional<TriggerTarget>("target"_L1);
    r.enabled = o.required<bool>("enabled"_L1);
    r.promptTemplate = o.optional<QString>("prompt_template"_L1);
    r.fireCount = o.optional<qint64>("fire_count"_L1);
    r.maxFires = o.optional<qint64>("max_fires"_L1);
    r.createdAt = o.optional<QString>("created_at"_L1);
    return r;
}

QJsonObject TriggerSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("pattern"_L1, pattern);
    w.put("agent_id"_L1, agentId);
    w.put("target"_L1, target);
    w.put("enabled"_L1, enabled);
    w.put("prompt_template"_L1, promptTemplate);
    w.put("fire_count"_L1, fireCount);
    w.put("max_fires"_L1, maxFires);
    w.put("created_at"_L1, createdAt);
    return w.take();
}

bool TriggerSummary::isExhausted() const
{
    return maxFires && *maxFires > 0 && fireCount && *fireCount >= *maxFires;
}

TriggerCreatePayload TriggerCreatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TriggerCreatePayload r;
    r.agentId = o.required<QString>("agent_id"_L1);
    r.pattern = o.required<TriggerPattern>("pattern"_L1);
    r.promptTemplate = o.optional<QString>("prompt_template"_L1);
    r.maxFires = o.optional<qint64>("max_fires"_L1);
    r.target = o.optional<TriggerTarget>("target"_L1);
    r.enabled = o.required<bool>("enabled"_L1);
    return r;
}

QJsonObject TriggerCreatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, agentId);
    w.put("pattern"_L1, pattern);
    w.put("prompt_template"_L1, promptTemplate);
    w.put("max_fires"_L1, maxFires);
    w.put("target"_L1, target);
    w.put("enabled"_L1, enabled);
    return w.take();
}

TriggerTogglePayload TriggerTogglePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TriggerTogglePayload r;
    r.enabled = o.required<bool>("enabled"_L1);
    return r;
}

QJsonObject TriggerTogglePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("enabled"_L1, enabled);
    return w.take();
}

} // namespace pellory::engine
