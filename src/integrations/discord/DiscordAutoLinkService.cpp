#include "integrations/discord/DiscordAutoLinkService.h"

#include "state/AppState.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace pellory::discord {

namespace {

bool keeps(QStringView character)
{
    if (character == u"-")
        return true;
    const char32_t first = QStringView(character).toUcs4().value(0);
    const QChar::Category category = QChar::category(first);
    switch (category) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

QString DiscordAutoLinkService::projectSlug(const QString& projectName)
{
    const QString lowered = projectName.toLower().replace(u' ', u'-');
    QString slug;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, lowered);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QStringView character = QStringView(lowered).mid(start, end - start);
        if (!character.isEmpty() && keeps(character))
            slug.append(character);
        start = end;
    }
    return slug;
}

QString DiscordAutoLinkService::channelName(const QString& pattern, const QString& projectName)
{
    return QString(pattern).replace(placeholder, projectSlug(projectName), Qt::CaseSensitive);
}

QString DiscordAutoLinkService::channelDisplayName(const QString& pattern, const QString& projectName)
{
    const QString name = channelName(pattern, projectName);
    return name.isEmpty() ? u"#my-project"_s : u"#"_s + name;
}

QString DiscordAutoLinkService::namingPattern(const AppState& appState)
{
    const auto defaults = appState.discordAutoLinkDefaults();
    return defaults ? defaults->namingPattern : placeholder;
}

QCoro::Task<std::optional<DiscordAutoLinkService::AutoLinkResult>> DiscordAutoLinkService::autoLink(AutoLinkRequest)
{
    co_return std::nullopt;
}

} // namespace pellory::discord
