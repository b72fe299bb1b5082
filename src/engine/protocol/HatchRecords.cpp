#include "engine/protocol/HatchRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

HatchInstallInfo HatchInstallInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchInstallInfo r;
    r.macos = o.lenient<QString>("macos"_L1);
    r.windows = o.lenient<QString>("windows"_L1);
    r.linuxApt = o.lenient<QString>("linux_apt"_L1);
    r.linuxDnf = o.lenient<QString>("linux_dnf"_L1);
    r.linuxPacman = o.lenient<QString>("linux_pacman"_L1);
    r.pip = o.lenient<QString>("pip"_L1);
    r.signupUrl = o.lenient<QString>("signup_url"_L1);
    r.docsUrl = o.lenient<QString>("docs_url"_L1);
    r.envExample = o.lenient<QString>("env_example"_L1);
    r.manualUrl = o.lenient<QString>("manual_url"_L1);
    r.estimatedTime = o.lenient<QString>("estimated_time"_L1);
    r.steps = o.lenientOr<QList<QString>>("steps"_L1, {});
    return r;
}

QJsonObject HatchInstallInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("macos"_L1, macos);
    w.put("windows"_L1, windows);
    w.put("linux_apt"_L1, linuxApt);
    w.put("linux_dnf"_L1, linuxDnf);
    w.put("linux_pacman"_L1, linuxPacman);
    w.put("pip"_L1, pip);
    w.put("signup_url"_L1, signupUrl);
    w.put("docs_url"_L1, docsUrl);
    w.put("env_example"_L1, envExample);
    w.put("manual_url"_L1, manualUrl);
    w.put("estimated_time"_L1, estimatedTime);
    w.put("steps"_L1, steps);
    return w.take();
}

HatchRequirement HatchRequirement::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchRequirement r;
    r.key = o.required<QString>("key"_L1);
    r.label = o.lenientOr<QString>("label"_L1, r.key);
    r.satisfied = o.lenientOr<bool>("satisfied"_L1, false);
    r.optional = o.lenientOr<bool>("optional"_L1, false);
    r.type = o.lenient<QString>("type"_L1);
    r.checkValue = o.lenient<QString>("check_value"_L1);
    r.description = o.lenient<QString>("description"_L1);
    r.install = o.lenient<HatchInstallInfo>("install"_L1);
    return r;
}

QJsonObject HatchRequirement::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key);
    w.put("label"_L1, label);
    w.put("satisfied"_L1, satisfied);
    w.put("optional"_L1, optional);
    w.put("type"_L1, type);
    w.put("check_value"_L1, checkValue);
    w.put("description"_L1, description);
    w.put("install"_L1, install);
    return w.take();
}

HatchPackage HatchPackage::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchPackage r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.lenientOr<QString>("description"_L1, QString());
    r.category = o.lenientOr<QString>("category"_L1, u"unknown"_s);
    r.icon = o.lenientOr<QString>("icon"_L1, u"📦"_s);
    r.tools = o.lenientOr<QList<QString>>("tools"_L1, {});
    r.requirementsMet = o.lenientOr<bool>("requirements_met"_L1, false);
    r.active = o.lenientOr<bool>("active"_L1, false);
    r.degraded = o.lenientOr<bool>("degraded"_L1, false);
    r.requirements = o.lenientOr<QList<HatchRequirement>>("requirements"_L1, {});
    r.dashboardMetrics = o.lenientOr<qint64>("dashboard_metrics"_L1, 0);
    r.hasSettings = o.lenientOr<bool>("has_settings"_L1, false);
    r.settingsCount = o.lenientOr<qint64>("settings_count"_L1, 0);
    return r;
}

QJsonObject HatchPackage::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("category"_L1, category);
    w.put("icon"_L1, icon);
    w.put("tools"_L1, tools);
    w.put("requirements_met"_L1, requirementsMet);
    w.put("active"_L1, active);
    w.put("degraded"_L1, degraded);
    w.put("requirements"_L1, requirements);
    w.put("dashboard_metrics"_L1, dashboardMetrics);
    w.put("has_settings"_L1, hasSettings);
    w.put("settings_count"_L1, settingsCount);
    return w.take();
}

HatchAgentConfig HatchAgentConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchAgentConfig r;
    r.name = o.lenientOr<QString>("name"_L1, QString());
    r.description = o.lenientOr<QString>("description"_L1, QString());
    r.provider = o.lenientOr<QString>("provider"_L1, QString());
    r.model = o.lenientOr<QString>("model"_L1, QString());
    return r;
}

QJsonObject HatchAgentConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("provider"_L1, provider);
    w.put("model"_L1, model);
    return w.take();
}

HatchDashboardMetric HatchDashboardMetric::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchDashboardMetric r;
    r.label = o.required<QString>("label"_L1);
    r.memoryKey = o.required<QString>("memory_key"_L1);
    r.format = o.required<QString>("format"_L1);
    return r;
}

QJsonObject HatchDashboardMetric::toJson() const
{
    json::ObjectWriter w;
    w.put("label"_L1, label);
    w.put("memory_key"_L1, memoryKey);
    w.put("format"_L1, format);
    return w.take();
}

HatchSettingOption HatchSettingOption::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchSettingOption r;
    r.value = o.required<QString>("value"_L1);
    r.label = o.lenientOr<QString>("label"_L1, r.value);
    r.providerEnv = o.lenient<QString>("provider_env"_L1);
    r.binary = o.lenient<QString>("binary"_L1);
    r.available = o.lenientOr<bool>("available"_L1, true);
    return r;
}

QJsonObject HatchSettingOption::toJson() const
{
    json::ObjectWriter w;
    w.put("value"_L1, value);
    w.put("label"_L1, label);
    w.put("provider_env"_L1, providerEnv);
    w.put("binary"_L1, binary);
    w.put("available"_L1, available);
    return w.take();
}

HatchSettingSchema HatchSettingSchema::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchSettingSchema r;
    r.key = o.required<QString>("key"_L1);
    r.label = o.lenientOr<QString>("label"_L1, r.key);
    r.description = o.lenientOr<QString>("description"_L1, QString());
    r.settingType = o.lenientOr<QString>("setting_type"_L1, u"text"_s);
    r.defaultValue = o.lenientOr<QString>("default"_L1, QString());
    r.options = o.lenientOr<QList<HatchSettingOption>>("options"_L1, {});
    return r;
}

QJsonObject HatchSettingSchema::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key);
    w.put("label"_L1, label);
    w.put("description"_L1, description);
    w.put("setting_type"_L1, settingType);
    w.put("default"_L1, defaultValue);
    w.put("options"_L1, options);
    return w.take();
}

HatchDetail HatchDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    HatchDetail r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.description = o.lenientOr<QString>("description"_L1, QString());
    r.category = o.lenientOr<QString>("category"_L1, u"unknown"_s);
    r.icon = o.lenientOr<QString>("icon"_L1, u"📦"_s);
    r.tools = o.lenientOr<QList<QString>>("tools"_L1, {});
    r.requirementsMet = o.lenientOr<bool>("requirements_met"_L1, false);
    r.active = o.lenientOr<bool>("active"_L1, false);
    r.degraded = o.lenientOr<bool>("degraded"_L1, false);
    r.requirements = o.lenientOr<QList<HatchRequirement>>("requirements"_L1, {});
    r.serverPlatform = o.lenient<QString>("server_platform"_L1);
    r.agent = o.lenient<HatchAgentConfig>("agent"_L1);
    r.dashboard = o.lenientOr<QList<HatchDashboardMetric>>("dashboard"_L1, {});
    r.settings = o.lenientOr<QList<HatchSettingSchema>>("settings"_L1, {});
    return r;
}

QJsonObject HatchDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("category"_L1, category);
    w.put("icon"_L1, icon);
    w.put("tools"_L1, tools);
    w.put("requirements_met"_L1, requirementsMet);
    w.put("active"_L1, active);
    w.put("degraded"_L1, degraded);
    w.put("requirements"_L1, requirements);
    w.put("server_platform"_L1, serverPlatform);
    w.put("agent"_L1, agent);
    w.put("dashboard"_L1, dashboard);
    w.put("settings"_L1, settings);
    return w.take();
}

} // namespace pellory::engine
