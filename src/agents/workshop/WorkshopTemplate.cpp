#include "WorkshopTemplate.h"

#include <QVariantList>

#include <array>

namespace pellory::agents {

namespace WorkshopTemplateTiers {

const QList<WorkshopTemplateTier>& allCases()
{
    using T = WorkshopTemplateTier;
    static const QList<T> cases{T::bundled, T::frontier, T::smart, T::balanced, T::fast, T::unknown};
    return cases;
}

QString rawValue(WorkshopTemplateTier tier)
{
    switch (tier) {
    case WorkshopTemplateTier::bundled: return QStringLiteral("bundled");
    case WorkshopTemplateTier::frontier: return QStringLiteral("frontier");
    case WorkshopTemplateTier::smart: return QStringLiteral("smart");
    case WorkshopTemplateTier::balanced: return QStringLiteral("balanced");
    case WorkshopTemplateTier::fast: return QStringLiteral("fast");
    case WorkshopTemplateTier::unknown: break;
    }
    return QStringLiteral("unknown");
}

std::optional<WorkshopTemplateTier> initRawValue(const QString& raw)
{
    for (WorkshopTemplateTier tier : allCases())
        if (rawValue(tier) == raw)
            return tier;
    return std::nullopt;
}

QString label(WorkshopTemplateTier tier)
{
    switch (tier) {
    case WorkshopTemplateTier::bundled: return QStringLiteral("Bundled");
    case WorkshopTemplateTier::frontier: return QStringLiteral("Frontier");
    case WorkshopTemplateTier::smart: return QStringLiteral("Smart");
    case WorkshopTemplateTier::balanced: return QStringLiteral("Balanced");
    case WorkshopTemplateTier::fast: return QStringLiteral("Fast");
    case WorkshopTemplateTier::unknown: break;
    }
    return QStringLiteral("Engine");
}

QString color(WorkshopTemplateTier tier)
{
    switch (tier) {
    case WorkshopTemplateTier::bundled: return QStringLiteral("orange");
    case WorkshopTemplateTier::frontier: return QStringLiteral("purple");
    case WorkshopTemplateTier::smart: return QStringLiteral("blue");
    case WorkshopTemplateTier::balanced: return QStringLiteral("green");
    case WorkshopTemplateTier::fast: return QStringLiteral("gray");
    case WorkshopTemplateTier::unknown: break;
    }
    return QStringLiteral("secondary");
}

WorkshopTemplateTier forModel(const std::optional<QString>& model)
{
    if (!model)
        return WorkshopTemplateTier::unknown;
    const QString m = model->toLower();
    const auto has = [&m](const char* part) { return m.contains(QLatin1String(part)); };
    if (has("opus") || (has("gpt-4") && !has("gpt-4o")) || has("gemini-ultra"))
        return WorkshopTemplateTier::frontier;
    if (has("sonnet") || (has("gpt-4o") && !has("gpt-4o-mini")))
        return WorkshopTemplateTier::smart;
    if (has("haiku") || has("gpt-4o-mini") || has("flash"))
        return WorkshopTemplateTier::fast;
    return WorkshopTemplateTier::balanced;
}

} // namespace WorkshopTemplateTiers

QString capitalizedWords(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool atWordStart = true;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            result += c;
            atWordStart = true;
        } else {
            result += atWordStart ? c.toUpper() : c.toLower();
            atWordStart = false;
        }
    }
    return result;
}

QString WorkshopTemplate::emojiForRole(const QString& role)
{
    struct Row {
        std::array<const char*, 2> keywords;
        const char* emoji;
    };
    static const Row rows[] = {
        {{"coder", "code"}, "\U0001F468\u200D\U0001F4BB"},
        {{"analyst", "data"}, "\U0001F4CA"},
        {{"architect", nullptr}, "\U0001F3D7\uFE0F"},
        {{"assistant", nullptr}, "\U0001F916"},
        {{"researcher", "research"}, "\U0001F52C"},
        {{"reviewer", "review"}, "\U0001F50D"},
        {{"devops", "deploy"}, "\U0001F680"},
        {{"security", "audit"}, "\U0001F510"},
        {{"test", nullptr}, "\U0001F9EA"},
        {{"writer", "doc"}, "\u270D\uFE0F"},
        {{"planner", "plan"}, "\U0001F4CB"},
        {{"creative", nullptr}, "\U0001F3A8"},
        {{"debug", nullptr}, "\U0001F41B"},
    };
    const QString lower = role.toLower();
    for (const Row& row : rows)
        for (const char* keyword : row.keywords)
            if (keyword && lower.contains(QLatin1String(keyword)))
                return QString::fromUtf8(row.emoji);
    return QStringLiteral("\u26A1");
}

WorkshopTemplate WorkshopTemplate::fromEngineTemplate(const engine::AgentTemplate& engineTemplate)
{
    WorkshopTemplate entry;
    entry.id = QStringLiteral("engine-") + engineTemplate.name;
    QString display = engineTemplate.name;
    display.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    entry.name = capitalizedWords(display);
    entry.emoji = emojiForRole(engineTemplate.name);
    entry.description = engineTemplate.description.value_or(QStringLiteral("Engine template"));
    entry.tier = WorkshopTemplateTiers::forModel(engineTemplate.model);
    entry.modelLabel = engineTemplate.model;
    entry.tags = engineTemplate.skills.value_or(QList<QString>{});
    entry.source = EngineSource{engineTemplate.name};
    return entry;
}

WorkshopTemplate WorkshopTemplate::fromBundled(const BundledTemplate& bundled)
{
    WorkshopTemplate entry;
    entry.id = QStringLiteral("bundled-") + bundled.id;
    QString display = bundled.name;
    entry.name = capitalizedWords(display.replace(QLatin1Char('-'), QLatin1Char(' ')));
    entry.emoji = emojiForRole(bundled.name);
    entry.description = bundled.description;
    entry.tier = WorkshopTemplateTier::bundled;
    if (bundled.model.model != QLatin1String("default"))
        entry.modelLabel = bundled.model.model;
    entry.tags = bundled.tags;
    entry.source = bundled;
    return entry;
}

QVariantMap WorkshopTemplate::toVariant() const
{
    QVariantList tagList;
    for (const QString& tag : tags)
        tagList.append(tag);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("emoji"), emoji},
            {QStringLiteral("description"), description},
            {QStringLiteral("tier"), WorkshopTemplateTiers::rawValue(tier)},
            {QStringLiteral("tierLabel"), WorkshopTemplateTiers::label(tier)},
            {QStringLiteral("tierColor"), WorkshopTemplateTiers::color(tier)},
            {QStringLiteral("modelLabel"), modelLabel.value_or(QString())},
            {QStringLiteral("tags"), tagList}};
}

} // namespace pellory::agents
