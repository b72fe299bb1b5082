#include "agents/mcp/MCPCatalogue.h"

#include "core/text/UrlText.h"

#include <algorithm>

namespace pellory::mcp {

QList<MCPCategory> allCategories()
{
    using C = MCPCategory;
    return {C::databases, C::apis, C::tools, C::ai, C::files, C::devOps, C::productivity};
}

QString rawValue(MCPCategory category)
{
    switch (category) {
    case MCPCategory::databases: return QStringLiteral("Databases");
    case MCPCategory::apis: return QStringLiteral("APIs");
    case MCPCategory::tools: return QStringLiteral("Tools");
    case MCPCategory::ai: return QStringLiteral("AI");
    case MCPCategory::files: return QStringLiteral("Files");
    case MCPCategory::devOps: return QStringLiteral("DevOps");
    case MCPCategory::productivity: return QStringLiteral("Productivity");
    }
    return {};
}

std::optional<MCPCategory> categoryFromRaw(const QString& raw)
{
    for (MCPCategory category : allCategories()) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}

QString icon(MCPCategory category)
{
    switch (category) {
    case MCPCategory::databases: return QStringLiteral("cylinder.split.1x2");
    case MCPCategory::apis: return QStringLiteral("network");
    case MCPCategory::tools: return QStringLiteral("wrench.and.screwdriver");
    case MCPCategory::ai: return QStringLiteral("brain");
    case MCPCategory::files: return QStringLiteral("folder");
    case MCPCategory::devOps: return QStringLiteral("server.rack");
    case MCPCategory::productivity: return QStringLiteral("checkmark.seal");
    }
    return {};
}

QString colorName(MCPCategory category)
{
    switch (category) {
    case MCPCategory::databases: return QColor::fromRgbF(0.3f, 0.6f, 0.9f).name();
    case MCPCategory::apis: return QStringLiteral("hvPrimary");
    case MCPCategory::tools: return QStringLiteral("hvWarning");
    case MCPCategory::ai: return QStringLiteral("hvSecondary");
    case MCPCategory::files: return QStringLiteral("hvSuccess");
    case MCPCategory::devOps: return QColor::fromRgbF(0.6f, 0.4f, 1.0f).name();
    case MCPCategory::productivity: return QColor::fromRgbF(0.9f, 0.5f, 0.1f).name();
    }
    return {};
}

bool MCPRegistryItem::isVerified() const
{
    return publisher == QLatin1String("Anthropic") || publisher == QLatin1String("Official");
}

namespace {

MCPRegistryItem entry(int rank, const char* id, const char* name, MCPCategory category, const char* publisher,
                      const char* package, QStringList extraArgs, QStringList env, const char* description)
{
    MCPRegistryItem item;
    item.popularityRank = rank;
    item.id = QString::fromUtf8(id);
    item.name = QString::fromUtf8(name);
    item.category = category;
    item.publisher = QString::fromUtf8(publisher);
    item.packageName = QString::fromUtf8(package);
    item.command = QStringLiteral("npx");
    item.args = QStringList{QStringLiteral("-y"), item.packageName} + extraArgs;
    item.requiredEnvVars = std::move(env);
    item.description = QString::fromUtf8(description);
    return item;
}

QList<MCPRegistryItem> buildCatalogue()
{
    using C = MCPCategory;
    const char* A = "Anthropic";
    const char* X = "Community";
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        entry(1, "filesystem", "Filesystem", C::files, A, "@modelcontextprotocol/server-filesystem", {s("~/Documents")}, {},
              "Read and write files on your local machine. Perfect for giving Claude access to your project files."),
        entry(2, "github", "GitHub", C::apis, A, "@modelcontextprotocol/server-github", {},
              {s("GITHUB_PERSONAL_ACCESS_TOKEN")},
              "Search repos, read files, manage issues and PRs directly from Claude or Cursor."),
        entry(3, "postgres", "PostgreSQL", C::databases, A, "@modelcontextprotocol/server-postgres",
              {s("postgresql://localhost/mydb")}, {},
              "Query your Postgres database in plain English. No SQL knowledge required."),
        entry(4, "sqlite", "SQLite", C::databases, A, "@modelcontextprotocol/server-sqlite",
              {s("--db-path"), s("~/mydb.sqlite")}, {},
              "Give Claude access to any SQLite database file for querying and analysis."),
        entry(5, "brave-search", "Brave Search", C::tools, A, "@modelcontextprotocol/server-brave-search", {},
              {s("BRAVE_API_KEY")}, "Let Claude search the web using Brave Search API. Free tier available."),
        entry(6, "slack", "Slack", C::apis, A, "@modelcontextprotocol/server-slack", {},
              {s("SLACK_BOT_TOKEN"), s("SLACK_TEAM_ID")},
              "Read channels, send messages, and search conversations through Claude."),
        entry(7, "puppeteer", "Puppeteer", C::tools, A, "@modelcontextprotocol/server-puppeteer", {}, {},
              "Browser automation. Let Claude take screenshots, fill forms, and interact with web pages."),
        entry(8, "memory", "Memory", C::ai, A, "@modelcontextprotocol/server-memory", {}, {},
              "Give Claude a persistent memory across conversations using a local knowledge graph."),
        entry(9, "everything", "Everything Search", C::files, A, "@modelcontextprotocol/server-everything", {}, {},
              "Fast file search across your entire system using the Everything search engine."),
        entry(10, "sequential-thinking", "Sequential Thinking", C::ai, A,
              "@modelcontextprotocol/server-sequential-thinking", {}, {},
              "Enhances Claude's reasoning by enabling structured, step-by-step thinking for complex problems."),
        entry(11, "linear", "Linear", C::apis, X, "@linear/mcp-server", {}, {s("LINEAR_API_KEY")},
              "Manage Linear issues, projects, and cycles. Create and update issues without leaving your AI tool."),
        entry(12, "supabase", "Supabase", C::databases, X, "@supabase/mcp-server-supabase",
              {s("--access-token"), s("YOUR_TOKEN")}, {s("SUPABASE_ACCESS_TOKEN")},
              "Query your Supabase database, manage tables, and access storage through Claude."),
        entry(13, "notion", "Notion", C::productivity, X, "@modelcontextprotocol/server-notion", {},
              {s("NOTION_API_KEY")}, "Read, create, and update Notion pages and databases directly from Claude."),
        entry(14, "stripe", "Stripe", C::apis, X, "stripe-mcp", {}, {s("STRIPE_SECRET_KEY")},
              "Query customers, charges, subscriptions, and revenue analytics through natural language."),
        entry(15, "sentry", "Sentry", C::devOps, X, "@sentry/mcp-server", {}, {s("SENTRY_AUTH_TOKEN"), s("SENTRY_ORG")},
              "Triage errors, view stack traces, and manage Sentry issues without leaving your editor."),
        entry(16, "docker", "Docker", C::devOps, X, "docker-mcp", {}, {},
              "Manage containers, images, and volumes. Run and inspect Docker environments through Claude."),
        entry(17, "vercel", "Vercel", C::devOps, "Official", "@vercel/mcp-adapter", {}, {s("VERCEL_TOKEN")},
              "Deploy projects, view deployment logs, and manage environment variables through Claude."),
        entry(18, "redis", "Redis", C::databases, X, "redis-mcp", {}, {s("REDIS_URL")},
              "Read and write Redis keys, inspect TTLs, and monitor memory usage."),
        entry(19, "mysql", "MySQL", C::databases, X, "@benborla29/mcp-server-mysql", {},
              {s("MYSQL_HOST"), s("MYSQL_USER"), s("MYSQL_PASS"), s("MYSQL_DB")},
              "Run SQL queries against MySQL databases in natural language."),
        entry(20, "jira", "Jira", C::productivity, X, "jira-mcp", {},
              {s("JIRA_HOST"), s("JIRA_EMAIL"), s("JIRA_API_TOKEN")},
              "Search issues, update status, add comments, and create Jira tickets from Claude."),
        entry(21, "google-drive", "Google Drive", C::files, A, "@modelcontextprotocol/server-gdrive", {},
              {s("GDRIVE_CLIENT_ID"), s("GDRIVE_CLIENT_SECRET")}, "Read, search, and export files stored in Google Drive."),
        entry(22, "google-maps", "Google Maps", C::tools, A, "@modelcontextprotocol/server-google-maps", {},
              {s("GOOGLE_MAPS_API_KEY")}, "Geocoding, place search, directions, and map tile generation."),
        entry(23, "aws-kb-retrieval", "AWS Knowledge Base", C::ai, A, "@modelcontextprotocol/server-aws-kb-retrieval", {},
              {s("AWS_ACCESS_KEY_ID"), s("AWS_SECRET_ACCESS_KEY"), s("AWS_REGION")},
              "Query Amazon Bedrock Knowledge Bases for RAG applications."),
        entry(24, "rag-docs", "RAG Docs", C::ai, X, "mcp-rag-docs", {s("--docs-path"), s("./docs")}, {},
              "Build a local vector store from your documentation and query it via Claude."),
        entry(25, "datadog", "Datadog", C::devOps, X, "datadog-mcp", {}, {s("DD_API_KEY"), s("DD_APP_KEY")},
              "Query metrics, alerts, and dashboards from Datadog through natural language."),
        entry(26, "figma", "Figma", C::tools, X, "figma-mcp", {}, {s("FIGMA_ACCESS_TOKEN")},
              "Read Figma files, extract design tokens, and export component specs to Claude."),
        entry(27, "airtable", "Airtable", C::productivity, X, "airtable-mcp", {},
              {s("AIRTABLE_API_KEY"), s("AIRTABLE_BASE_ID")},
              "Read, filter, and update Airtable records through conversational queries."),
        entry(28, "k8s", "Kubernetes", C::devOps, X, "k8s-mcp", {}, {},
              "Inspect pods, deployments, services, and logs from your Kubernetes clusters."),
        entry(29, "openapi", "OpenAPI", C::tools, X, "openapi-mcp", {s("--spec"), s("./openapi.yaml")}, {},
              "Expose any REST API described by an OpenAPI spec as MCP tools automatically."),
        entry(30, "turbopuffer", "Turbopuffer", C::ai, X, "turbopuffer-mcp", {}, {s("TURBOPUFFER_API_KEY")},
              "Fast vector search for Claude \u2014 store embeddings and run semantic queries."),
        entry(31, "github-actions", "GitHub Actions", C::devOps, X, "gh-actions-mcp", {},
              {s("GITHUB_PERSONAL_ACCESS_TOKEN")}, "Trigger workflows, view run status, and inspect CI logs from Claude."),
        entry(32, "posthog", "PostHog", C::tools, X, "posthog-mcp", {}, {s("POSTHOG_API_KEY")},
              "Query events, funnels, cohorts, and feature flags from PostHog analytics."),
        entry(33, "shopify", "Shopify", C::apis, X, "shopify-mcp", {}, {s("SHOPIFY_ACCESS_TOKEN"), s("SHOPIFY_STORE_URL")},
              "Browse products, orders, and customer data from your Shopify store."),
    };
}

} // namespace

const QList<MCPRegistryItem>& catalogue()
{
    static const QList<MCPRegistryItem> items = buildCatalogue();
    return items;
}

std::optional<MCPRegistryItem> catalogueItem(const QString& id)
{
    for (const MCPRegistryItem& item : catalogue()) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

QList<RegistrySortMode> allSortModes()
{
    return {RegistrySortMode::popularity, RegistrySortMode::trending, RegistrySortMode::name};
}

QString rawValue(RegistrySortMode mode)
{
    switch (mode) {
    case RegistrySortMode::popularity: return QStringLiteral("Popular");
    case RegistrySortMode::trending: return QStringLiteral("Trending");
    case RegistrySortMode::name: return QStringLiteral("A\u2013Z");
    }
    return {};
}

std::optional<RegistrySortMode> sortModeFromRaw(const QString& raw)
{
    for (RegistrySortMode mode : allSortModes()) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

QString icon(RegistrySortMode mode)
{
    switch (mode) {
    case RegistrySortMode::popularity: return QStringLiteral("flame");
    case RegistrySortMode::trending: return QStringLiteral("chart.line.uptrend.xyaxis");
    case RegistrySortMode::name: return QStringLiteral("textformat.abc");
    }
    return {};
}

QList<MCPRegistryItem> filteredItems(const QString& searchText, std::optional<MCPCategory> category,
                                     RegistrySortMode mode)
{
    QList<MCPRegistryItem> items;
    for (const MCPRegistryItem& item : catalogue()) {
        const bool searched = searchText.isEmpty() || item.name.contains(searchText, Qt::CaseInsensitive)
            || item.description.contains(searchText, Qt::CaseInsensitive)
            || item.publisher.contains(searchText, Qt::CaseInsensitive);
        if (searched && (!category || item.category == *category))
            items.append(item);
    }
    switch (mode) {
    case RegistrySortMode::popularity:
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.popularityRank < b.popularityRank; });
        break;
    case RegistrySortMode::trending:
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return a.popularityRank > b.popularityRank; });
        break;
    case RegistrySortMode::name:
        // Code point order: upper case before lower case, no locale rules.
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a.name.toStdU32String() < b.name.toStdU32String();
        });
        break;
    }
    return items;
}

QString configFragment(const MCPRegistryItem& item)
{
    QStringList quoted;
    for (const QString& arg : item.args)
        quoted.append(QLatin1Char('"') + arg + QLatin1Char('"'));
    QString env;
    if (!item.requiredEnvVars.isEmpty()) {
        QStringList lines;
        for (const QString& name : item.requiredEnvVars)
            lines.append(QStringLiteral("        \"%1\": \"YOUR_VALUE\"").arg(name));
        env = QStringLiteral(",\n      \"env\": {\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n      }");
    }
    return QStringLiteral("{\n  \"mcpServers\": {\n    \"") + item.id + QStringLiteral("\": {\n      \"command\": \"")
        + item.command + QStringLiteral("\",\n      \"args\": [") + quoted.join(QStringLiteral(", ")) + QLatin1Char(']')
        + env + QStringLiteral("\n    }\n  }\n}");
}

MCPServer installedServer(const MCPRegistryItem& item, MCPConfigTarget target, const QMap<QString, QString>& envValues)
{
    MCPServer server;
    server.id = newUuidText();
    server.name = item.id;
    server.command = item.command;
    server.args = item.args;
    for (auto it = envValues.cbegin(); it != envValues.cend(); ++it) {
        if (!it.value().isEmpty())
            server.env.insert(it.key(), it.value());
    }
    server.transport = MCPTransport::stdio;
    server.enabled = true;
    server.configTarget = target;
    server.notes = item.description;
    return server;
}

} // namespace pellory::mcp
