#include "integrations/netlify/NetlifyRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::netlify {

json::DateRule netlifyDates()
{
    return json::DateRule::internetDateTime(time::FractionalSeconds::Optional);
}

NetlifyDeploy NetlifyDeploy::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetlifyDeploy d;
    d.id = o.required<QString>("id"_L1);
    d.state = o.required<QString>("state"_L1);
    d.name = o.optional<QString>("name"_L1);
    d.branch = o.optional<QString>("branch"_L1);
    d.commitRef = o.optional<QString>("commit_ref"_L1);
    d.commitUrl = o.optional<QString>("commit_url"_L1);
    d.title = o.optional<QString>("title"_L1);
    d.context = o.optional<QString>("context"_L1);
    d.errorMessage = o.optional<QString>("error_message"_L1);
    d.deployTime = o.optional<qint64>("deploy_time"_L1);
    d.deploySslUrl = o.optional<QString>("deploy_ssl_url"_L1);
    d.createdAt = o.required<QDateTime>("created_at"_L1);
    d.publishedAt = o.optional<QDateTime>("published_at"_L1);
    d.framework = o.optional<QString>("framework"_L1);
    d.locked = o.optional<bool>("locked"_L1);
    d.draft = o.optional<bool>("draft"_L1);
    return d;
}

QJsonObject NetlifyDeploy::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("state"_L1, state).put("name"_L1, name).put("branch"_L1, branch);
    w.put("commit_ref"_L1, commitRef).put("commit_url"_L1, commitUrl).put("title"_L1, title);
    w.put("context"_L1, context).put("error_message"_L1, errorMessage).put("deploy_time"_L1, deployTime);
    w.put("deploy_ssl_url"_L1, deploySslUrl).put("created_at"_L1, createdAt).put("published_at"_L1, publishedAt);
    w.put("framework"_L1, framework).put("locked"_L1, locked).put("draft"_L1, draft);
    return w.take();
}

NetlifyBuildSettings NetlifyBuildSettings::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("provider"_L1), o.optional<QString>("repo_path"_L1),
            o.optional<QString>("repo_branch"_L1), o.optional<QString>("cmd"_L1), o.optional<QString>("dir"_L1)};
}

QJsonObject NetlifyBuildSettings::toJson() const
{
    json::ObjectWriter w;
    w.put("provider"_L1, provider).put("repo_path"_L1, repoPath).put("repo_branch"_L1, repoBranch);
    w.put("cmd"_L1, cmd).put("dir"_L1, dir);
    return w.take();
}

NetlifySite NetlifySite::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetlifySite s;
    s.id = o.required<QString>("id"_L1);
    s.name = o.required<QString>("name"_L1);
    s.customDomain = o.optional<QString>("custom_domain"_L1);
    s.url = o.required<QString>("url"_L1);
    s.sslUrl = o.optional<QString>("ssl_url"_L1);
    s.adminUrl = o.optional<QString>("admin_url"_L1);
    s.state = o.required<QString>("state"_L1);
    s.createdAt = o.required<QDateTime>("created_at"_L1);
    s.updatedAt = o.optional<QDateTime>("updated_at"_L1);
    s.ssl = o.optional<bool>("ssl"_L1);
    s.forceSsl = o.optional<bool>("force_ssl"_L1);
    s.managedDns = o.optional<bool>("managed_dns"_L1);
    s.accountName = o.optional<QString>("account_name"_L1);
    s.accountSlug = o.optional<QString>("account_slug"_L1);
    s.buildImage = o.optional<QString>("build_image"_L1);
    s.publishedDeploy = o.optional<NetlifyDeploy>("published_deploy"_L1);
    s.buildSettings = o.optional<NetlifyBuildSettings>("build_settings"_L1);
    return s;
}

QJsonObject NetlifySite::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("custom_domain"_L1, customDomain).put("url"_L1, url);
    w.put("ssl_url"_L1, sslUrl).put("admin_url"_L1, adminUrl).put("state"_L1, state);
    w.put("created_at"_L1, createdAt).put("updated_at"_L1, updatedAt).put("ssl"_L1, ssl);
    w.put("force_ssl"_L1, forceSsl).put("managed_dns"_L1, managedDns).put("account_name"_L1, accountName);
    w.put("account_slug"_L1, accountSlug).put("build_image"_L1, buildImage);
    w.put("published_deploy"_L1, publishedDeploy).put("build_settings"_L1, buildSettings);
    return w.take();
}

NetlifyBuildMinutes NetlifyBuildMinutes::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<qint64>("current"_L1), o.optional<qint64>("included_minutes"_L1),
            o.optional<QString>("period_start_date"_L1), o.optional<QString>("period_end_date"_L1)};
}

QJsonObject NetlifyBuildMinutes::toJson() const
{
    json::ObjectWriter w;
    w.put("current"_L1, current).put("included_minutes"_L1, includedMinutes);
    w.put("period_start_date"_L1, periodStartDate).put("period_end_date"_L1, periodEndDate);
    return w.take();
}

NetlifyBuildStatus NetlifyBuildStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetlifyBuildStatus b;
    b.active = o.required<qint64>("active"_L1);
    b.pendingConcurrency = o.required<qint64>("pending_concurrency"_L1);
    b.enqueued = o.required<qint64>("enqueued"_L1);
    b.buildCount = o.required<qint64>("build_count"_L1);
    b.minutes = o.optional<NetlifyBuildMinutes>("minutes"_L1);
    return b;
}

QJsonObject NetlifyBuildStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("active"_L1, active).put("pending_concurrency"_L1, pendingConcurrency).put("enqueued"_L1, enqueued);
    w.put("build_count"_L1, buildCount).put("minutes"_L1, minutes);
    return w.take();
}

NetlifyBandwidth NetlifyBandwidth::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetlifyBandwidth b;
    b.used = o.required<qint64>("used"_L1);
    b.included = o.required<qint64>("included"_L1);
    b.lastUpdatedAt = o.optional<QString>("last_updated_at"_L1);
    b.periodStartDate = o.optional<QString>("period_start_date"_L1);
    b.periodEndDate = o.optional<QString>("period_end_date"_L1);
    return b;
}

QJsonObject NetlifyBandwidth::toJson() const
{
    json::ObjectWriter w;
    w.put("used"_L1, used).put("included"_L1, included).put("last_updated_at"_L1, lastUpdatedAt);
    w.put("period_start_date"_L1, periodStartDate).put("period_end_date"_L1, periodEndDate);
    return w.take();
}

NetlifyForm NetlifyForm::fromJson(const json::Value& value)
{
    const json::Object o(value);
    NetlifyForm f;
    f.id = o.required<QString>("id"_L1);
    f.name = o.required<QString>("name"_L1);
    f.submissionCount = o.required<qint64>("submission_count"_L1);
    f.fields = o.optional<QList<QString>>("fields"_L1);
    f.createdAt = o.optional<QDateTime>("created_at"_L1);
    return f;
}

QJsonObject NetlifyForm::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("submission_count"_L1, submissionCount);
    w.put("fields"_L1, fields).put("created_at"_L1, createdAt);
    return w.take();
}

} // namespace pellory::netlify
