#include "projects/RepositorySummaryRules.h"

#include "integrations/github/GitHubRecords.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace pellory::projects::summaryrules {

namespace {

struct Prefix {
    QLatin1StringView prefix;
    QLatin1StringView verb;
};

// Tried in this order; the first that starts the line wins.
const std::array<Prefix, 10> kPrefixes{{
    {QLatin1StringView("feat:"), QLatin1StringView("Added")},
    {QLatin1StringView("fix:"), QLatin1StringView("Fixed")},
    {QLatin1StringView("chore:"), QLatin1StringView("Updated")},
    {QLatin1StringView("refactor:"), QLatin1StringView("Refactored")},
    {QLatin1StringView("docs:"), QLatin1StringView("Updated docs for")},
    {QLatin1StringView("style:"), QLatin1StringView("Styled")},
    {QLatin1StringView("test:"), QLatin1StringView("Added tests for")},
    {QLatin1StringView("perf:"), QLatin1StringView("Improved performance of")},
    {QLatin1StringView("ci:"), QLatin1StringView("Updated build for")},
    {QLatin1StringView("build:"), QLatin1StringView("Updated build for")},
}};

struct TechRow {
    const char* name;
    std::initializer_list<const char*> keywords;
};

// Keywords match anywhere, inside words too ("scripts" holds "ts").
const std::array<TechRow, 18> kTech{{
    {"Swift", {"swift", "swiftui", "xcode"}},
    {"React/Next.js", {"react", "nextjs", "next.js"}},
    {"TypeScript", {"typescript", "ts"}},
    {"JavaScript", {"javascript", " js "}},
    {"Python", {"python", "django", "fastapi", "flask"}},
    {"Rust", {"rust"}},
    {"Go", {"go ", "golang"}},
    {"Kotlin", {"kotlin", "android"}},
    {"PostgreSQL", {"postgres", "postgresql"}},
    {"MySQL", {"mysql", "mariadb"}},
    {"MongoDB", {"mongodb", "mongo"}},
    {"Redis", {"redis"}},
    {"Docker", {"docker", "dockerfile"}},
    {"Supabase", {"supabase"}},
    {"Vercel", {"vercel"}},
    {"Tailwind CSS", {"tailwind"}},
    {"GraphQL", {"graphql"}},
    {"Stripe", {"stripe"}},
}};

bool anyContains(const QStringList& stack, std::initializer_list<const char*> parts)
{
    return std::any_of(stack.begin(), stack.end(), [&](const QString& entry) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const char* part) { return entry.contains(QLatin1StringView(part)); });
    });
}

QString trimSpacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start).toString();
}

} // namespace

QString translateCommitMessage(const QString& message)
{
    const qsizetype feed = message.indexOf(u'\n');
    const QString firstLine = feed < 0 ? message : message.left(feed);
    const QString lower = firstLine.toLower();
    for (const Prefix& entry : kPrefixes) {
        if (lower.startsWith(entry.prefix))
            return entry.verb + u' ' + trimSpacesAndTabs(QStringView(firstLine).mid(entry.prefix.size()));
    }
    return firstLine;
}

QStringList detectTechStack(const github::GitHubRepo& repo, const std::optional<QString>& readme)
{
    const QString search = (repo.name + u' ' + repo.description.value_or(QString()) + u' ' + readme.value_or(QString()))
                               .toLower();
    QStringList found;
    for (const TechRow& row : kTech) {
        const bool hit = std::any_of(row.keywords.begin(), row.keywords.end(), [&](const char* keyword) {
            return search.contains(QLatin1StringView(keyword));
        });
        if (hit)
            found.append(QString::fromLatin1(row.name));
    }
    // QString's operator< compares UTF-16 code units: capitals before small letters.
    std::sort(found.begin(), found.end());
    return found;
}

QList<ArchitectureNode> buildArchitecture(const QStringList& techStack, const QString& repoName)
{
    using Type = ArchitectureNode::NodeType;
    QList<ArchitectureNode> nodes;
    const auto add = [&](const QString& name, Type type, const QString& description, const QStringList& files) {
        nodes.append(ArchitectureNode{QString::number(nodes.size() + 1), name, type, description, files});
    };
    if (anyContains(techStack, {"React", "Swift"}))
        add(QStringLiteral("Frontend"), Type::frontend, QStringLiteral("User interface layer"),
            {QStringLiteral("src/"), QStringLiteral("app/"), QStringLiteral("Tollan/")});
    if (anyContains(techStack, {"Next"}))
        add(QStringLiteral("API Routes"), Type::api, QStringLiteral("Server-side API handlers"),
            {QStringLiteral("app/api/"), QStringLiteral("pages/api/")});
    if (anyContains(techStack, {"Postgres", "MySQL", "MongoDB", "Supabase"}))
        add(QStringLiteral("Database"), Type::database, QStringLiteral("Persistent data storage"),
            {QStringLiteral("schema.sql"), QStringLiteral("migrations/"), QStringLiteral("prisma/")});
    if (techStack.contains(QStringLiteral("Redis")))
        add(QStringLiteral("Cache"), Type::storage, QStringLiteral("Fast in-memory caching layer"),
            {QStringLiteral("lib/redis.ts"), QStringLiteral("cache/")});
    if (techStack.contains(QStringLiteral("Docker")))
        add(QStringLiteral("Infrastructure"), Type::service, QStringLiteral("Container orchestration"),
            {QStringLiteral("Dockerfile"), QStringLiteral("docker-compose.yml")});
    if (nodes.isEmpty())
        add(repoName, Type::other, QStringLiteral("Main application codebase"), {});
    return nodes;
}

QString buildSummary(const ProjectBrain& brain, const github::GitHubRepo& repo)
{
    QStringList sentences;
    sentences.append(repo.name + QStringLiteral(" is ") + repo.description.value_or(QStringLiteral("a software project"))
                     + u'.');
    if (!brain.techStack.isEmpty())
        sentences.append(QStringLiteral("It uses ") + brain.techStack.mid(0, 4).join(QStringLiteral(", ")) + u'.');
    if (!brain.recentActivity.isEmpty())
        sentences.append(QStringLiteral("The most recent change: ") + brain.recentActivity.front().plainEnglish + u'.');
    return sentences.join(u' ');
}

} // namespace pellory::projects::summaryrules
