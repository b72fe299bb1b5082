#include "data/integrations/IntegrationCatalog.h"

#include <array>

namespace pellory::data {

namespace {

struct CatalogEntry {
    IntegrationType type;
    QLatin1StringView raw;
    const char* displayName;
    const char* iconName;
    std::optional<std::array<double, 3>> rgb; // none: adaptive primary foreground
    const char* summary;
};

const std::array<CatalogEntry, 14>& catalog()
{
    static const std::array<CatalogEntry, 14> entries{{
        {IntegrationType::supabase, QLatin1StringView("supabase"), "Supabase", "cylinder.split.1x2.fill",
         std::array<double, 3>{0.2, 0.7, 0.45}, "Browse tables, view row counts, check database health"},
        {IntegrationType::linear, QLatin1StringView("linear"), "Linear", "arrow.triangle.pull",
         std::array<double, 3>{0.36, 0.35, 0.9}, "Sync issues, manage cycles, track project progress"},
        {IntegrationType::slack, QLatin1StringView("slack"), "Slack", "message.badge.filled.fill",
         std::array<double, 3>{0.7, 0.2, 0.6}, "Route notifications to channels, view team activity"},
        {IntegrationType::stripe, QLatin1StringView("stripe"), "Stripe", "creditcard.fill",
         std::array<double, 3>{0.4, 0.3, 0.9}, "View MRR, recent transactions, subscription health"},
        {IntegrationType::postHog, QLatin1StringView("postHog"), "PostHog", "chart.line.uptrend.xyaxis",
         std::array<double, 3>{0.9, 0.5, 0.1}, "Track events, funnels, feature flags"},
        {IntegrationType::sentry, QLatin1StringView("sentry"), "Sentry", "exclamationmark.shield.fill",
         std::array<double, 3>{0.7, 0.1, 0.3}, "Monitor errors, performance issues, releases"},
        {IntegrationType::notion, QLatin1StringView("notion"), "Notion", "doc.text.fill", std::nullopt,
         "Link pages to tasks, sync docs to Project Brain"},
        {IntegrationType::vercel, QLatin1StringView("vercel"), "Vercel", "triangle.fill", std::nullopt,
         "Monitor deployments, view projects, track build status"},
        {IntegrationType::railway, QLatin1StringView("railway"), "Railway", "train.side.front.car",
         std::array<double, 3>{0.5, 0.2, 0.9}, "Track deployments, monitor service health"},
        {IntegrationType::render, QLatin1StringView("render"), "Render", "cloud.fill",
         std::array<double, 3>{0.3, 0.7, 0.7}, "Monitor services, view deploy logs"},
        {IntegrationType::netlify, QLatin1StringView("netlify"), "Netlify", "network",
         std::array<double, 3>{0.1, 0.7, 0.7}, "Track sites, view deploy status and logs"},
        {IntegrationType::firebase, QLatin1StringView("firebase"), "Firebase", "flame.fill",
         std::array<double, 3>{1.0, 0.6, 0.0}, "Browse Firestore collections, monitor project health"},
        {IntegrationType::googleWorkspace, QLatin1StringView("googleWorkspace"), "Google Workspace", "envelope.fill",
         std::array<double, 3>{0.26, 0.52, 0.96}, "Gmail, Calendar, Drive, Sheets, and Docs \u2014 all in one place"},
        {IntegrationType::obsidian, QLatin1StringView("obsidian"), "Obsidian", "book.closed.fill",
         std::array<double, 3>{0.5, 0.3, 0.8}, "Link vault notes to projects and tasks"},
    }};
    return entries;
}

const CatalogEntry& entry(IntegrationType type)
{
    return catalog()[static_cast<std::size_t>(type)];
}

IntegrationSetupField field(const char* key, const char* label, const char* placeholder, bool secret, bool required,
                            bool filePicker = false)
{
    return {QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(placeholder), secret, required, filePicker};
}

} // namespace

QColor BrandColor::resolved(bool darkAppearance) const
{
    if (fixed)
        return *fixed;
    return darkAppearance ? QColor(Qt::white) : QColor(Qt::black);
}

QString rawValue(IntegrationType type) { return entry(type).raw; }

std::optional<IntegrationType> integrationTypeFromRaw(QStringView raw)
{
    for (const CatalogEntry& candidate : catalog()) {
        if (raw == candidate.raw)
            return candidate.type;
    }
    return std::nullopt;
}

const QList<IntegrationType>& allIntegrationTypes()
{
    static const QList<IntegrationType> all = [] {
        QList<IntegrationType> list;
        for (const CatalogEntry& candidate : catalog())
            list.append(candidate.type);
        return list;
    }();
    return all;
}

QString displayName(IntegrationType type) { return QString::fromUtf8(entry(type).displayName); }
QString iconName(IntegrationType type) { return QString::fromUtf8(entry(type).iconName); }
QString summary(IntegrationType type) { return QString::fromUtf8(entry(type).summary); }

BrandColor brandColor(IntegrationType type)
{
    const auto& rgb = entry(type).rgb;
    if (!rgb)
        return BrandColor{};
    return BrandColor{QColor::fromRgbF(static_cast<float>((*rgb)[0]), static_cast<float>((*rgb)[1]),
                                       static_cast<float>((*rgb)[2]), 1.0f)};
}

QList<IntegrationSetupField> setupFields(IntegrationType type)
{
    switch (type) {
    case IntegrationType::supabase:
        return {field("projectUrl", "Project URL", "https://your-project.supabase.co", false, true),
                field("anonKey", "Anon/Public Key", "eyJ...", true, true),
                field("serviceRoleKey", "Service Role Key (optional)", "eyJ...", true, false),
                field("managementToken", "Management API Token (optional)", "sbp_...", true, false)};
    case IntegrationType::linear:
        return {field("apiKey", "API Key", "lin_api_...", true, true)};
    case IntegrationType::slack:
        return {field("botToken", "Bot Token", "xoxb-...", true, true),
                field("teamId", "Team ID (optional)", "T...", false, false)};
    case IntegrationType::stripe:
        return {field("secretKey", "Secret Key", "sk_live_...", true, true),
                field("webhookSecret", "Webhook Secret (optional)", "whsec_...", true, false)};
    case IntegrationType::postHog:
        return {field("apiKey", "API Key", "phc_...", true, true),
                field("host", "Host (optional)", "https://app.posthog.com", false, false)};
    case IntegrationType::sentry:
        return {field("authToken", "Auth Token", "sntrys_...", true, true),
                field("org", "Organization Slug", "my-org", false, true),
                field("project", "Project Slug (optional)", "my-project", false, false),
                field("host", "Host (self-hosted, optional)", "https://sentry.example.com", false, false)};
    case IntegrationType::notion:
        return {field("apiKey", "Integration Token", "secret_...", true, true)};
    case IntegrationType::vercel:
        return {field("apiToken", "API Token", "vercel_...", true, true)};
    case IntegrationType::railway:
        return {field("apiToken", "API Token", "railway_...", true, true)};
    case IntegrationType::render:
        return {field("apiToken", "API Key", "rnd_...", true, true)};
    case IntegrationType::netlify:
        return {field("apiToken", "Personal Access Token", "nfp_...", true, true)};
    case IntegrationType::firebase:
        return {field("projectId", "Project ID", "my-firebase-project", false, true),
                field("serviceAccountKey", "Service Account Key (JSON)", "Paste JSON key...", true, true)};
    case IntegrationType::googleWorkspace:
        return {};
    case IntegrationType::obsidian:
        return {field("vaultPath", "Vault Folder", "Select your vault...", false, true, true),
                field("marrowbyApiKey", "Marrowby API Key (optional)", "Bearer token if auth is enabled", true, false)};
    }
    return {};
}

QString setupHelpText(IntegrationType type)
{
    switch (type) {
    case IntegrationType::supabase:
        return QStringLiteral("Find your Project URL and anon key in Supabase \u2192 Settings \u2192 API. For auth/storage "
                              "features add the service_role key. For health/functions add a Management API token "
                              "(Account \u2192 Access Tokens).");
    case IntegrationType::linear:
        return QStringLiteral("Create an API key in Linear \u2192 Settings \u2192 API \u2192 Personal API Keys.");
    case IntegrationType::slack:
        return QStringLiteral("Create a Slack app at ") + QStringLiteral("api.slack.com")
            + QStringLiteral(", add 'channels:read' scope, and install it to your workspace.");
    case IntegrationType::stripe:
        return QStringLiteral("Find your secret key in Stripe Dashboard \u2192 Developers \u2192 API keys. Use a "
                              "restricted key with read-only permissions.");
    case IntegrationType::postHog:
        return QStringLiteral("Find your API key in PostHog \u2192 Project Settings \u2192 Project API Key.");
    case IntegrationType::sentry:
        return QStringLiteral("Create an auth token in Sentry \u2192 User Settings \u2192 Auth Tokens with project:read "
                              "scope.");
    case IntegrationType::notion:
        return QStringLiteral("Create an integration at ") + QStringLiteral("www.notion.so/my-integrations")
            + QStringLiteral(", copy the Internal Integration Token.");
    case IntegrationType::vercel:
        return QStringLiteral("Create a token at ") + QStringLiteral("vercel.com/account/tokens")
            + QStringLiteral(" with Full Account scope.");
    case IntegrationType::railway:
        return QStringLiteral("Generate a token at ") + QStringLiteral("railway.app")
            + QStringLiteral(" \u2192 Account Settings \u2192 Tokens.");
    case IntegrationType::render:
        return QStringLiteral("Create an API key at ") + QStringLiteral("dashboard.render.com")
            + QStringLiteral(" \u2192 Account Settings \u2192 API Keys.");
    case IntegrationType::netlify:
        return QStringLiteral("Generate a personal access token at ") + QStringLiteral("app.netlify.com")
            + QStringLiteral(" \u2192 User Settings \u2192 Applications.");
    case IntegrationType::firebase:
        return QStringLiteral("Download a service account key from Firebase Console \u2192 Project Settings \u2192 "
                              "Service Accounts.");
    case IntegrationType::googleWorkspace:
        return QStringLiteral("Click Connect to sign in with your Google account. No setup required.");
    case IntegrationType::obsidian:
        return QStringLiteral("Select the root folder of your Obsidian vault on this Mac.");
    }
    return {};
}

QString rawValue(IntegrationStatus status)
{
    switch (status) {
    case IntegrationStatus::disconnected: return QStringLiteral("disconnected");
    case IntegrationStatus::connecting: return QStringLiteral("connecting");
    case IntegrationStatus::connected: return QStringLiteral("connected");
    case IntegrationStatus::error: return QStringLiteral("error");
    }
    return {};
}

std::optional<IntegrationStatus> integrationStatusFromRaw(QStringView raw)
{
    for (IntegrationStatus status : {IntegrationStatus::disconnected, IntegrationStatus::connecting,
                                     IntegrationStatus::connected, IntegrationStatus::error}) {
        if (raw == rawValue(status))
            return status;
    }
    return std::nullopt;
}

std::optional<IntegrationType> fromRawValue(std::type_identity<IntegrationType>, QStringView raw)
{
    return integrationTypeFromRaw(raw);
}

QLatin1StringView typeName(std::type_identity<IntegrationType>) { return QLatin1StringView("IntegrationType"); }

std::optional<IntegrationStatus> fromRawValue(std::type_identity<IntegrationStatus>, QStringView raw)
{
    return integrationStatusFromRaw(raw);
}

QLatin1StringView typeName(std::type_identity<IntegrationStatus>) { return QLatin1StringView("IntegrationStatus"); }

} // namespace pellory::data
