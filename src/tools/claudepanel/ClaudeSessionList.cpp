#include "tools/claudepanel/ClaudeSessionList.h"

#include "core/format/CFormat.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::claude {

QList<SessionSortOrder> allSortOrders()
{
    return {SessionSortOrder::dateDesc, SessionSortOrder::dateAsc, SessionSortOrder::tokensDesc,
            SessionSortOrder::messagesDesc};
}

QString rawValue(SessionSortOrder order)
{
    switch (order) {
    case SessionSortOrder::dateDesc: return u"Newest"_s;
    case SessionSortOrder::dateAsc: return u"Oldest"_s;
    case SessionSortOrder::tokensDesc: return u"Most Tokens"_s;
    case SessionSortOrder::messagesDesc: return u"Most Messages"_s;
    }
    return {};
}

std::optional<SessionSortOrder> sortOrderFromRawValue(QStringView raw)
{
    for (SessionSortOrder order : allSortOrders()) {
        if (raw == rawValue(order))
            return order;
    }
    return std::nullopt;
}

bool sessionMatches(const ClaudeSessionSummary& session, const QString& lowerQuery)
{
    if (session.slug && session.slug->toLower().contains(lowerQuery))
        return true;
    if (session.gitBranch && session.gitBranch->toLower().contains(lowerQuery))
        return true;
    return std::any_of(session.agentDescriptions.cbegin(), session.agentDescriptions.cend(),
                       [&lowerQuery](const QString& d) { return d.toLower().contains(lowerQuery); });
}

QList<ClaudeSessionSummary> filteredSessions(const QList<ClaudeSessionSummary>& sessions, const QString& searchText,
                                             SessionSortOrder order)
{
    QList<ClaudeSessionSummary> result;
    if (searchText.isEmpty()) {
        result = sessions;
    } else {
        const QString query = searchText.toLower();
        for (const ClaudeSessionSummary& s : sessions) {
            if (sessionMatches(s, query))
                result.append(s);
        }
    }
    // An absent timestamp is the distant past.
    const auto earlier = [](const ClaudeSessionSummary& a, const ClaudeSessionSummary& b) {
        if (!b.timestamp)
            return false;
        return !a.timestamp || *a.timestamp < *b.timestamp;
    };
    switch (order) {
    case SessionSortOrder::dateDesc:
        std::stable_sort(result.begin(), result.end(), [&](const auto& a, const auto& b) { return earlier(b, a); });
        break;
    case SessionSortOrder::dateAsc:
        std::stable_sort(result.begin(), result.end(), earlier);
        break;
    case SessionSortOrder::tokensDesc:
        std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
            return a.inputTokens + a.outputTokens > b.inputTokens + b.outputTokens;
        });
        break;
    case SessionSortOrder::messagesDesc:
        std::stable_sort(result.begin(), result.end(),
                         [](const auto& a, const auto& b) { return a.messageCount > b.messageCount; });
        break;
    }
    return result;
}

QString agentAbbreviation(const QString& agentType)
{
    const QString lower = agentType.toLower();
    if (lower == "explore"_L1)
        return u"EXP"_s;
    if (lower == "plan"_L1)
        return u"PLN"_s;
    if (lower == "general-purpose"_L1)
        return u"GEN"_s;
    if (lower == "file-creator"_L1)
        return u"FIL"_s;
    return agentType.left(3).toUpper();
}

QString agentColor(const QString& agentType)
{
    const QString lower = agentType.toLower();
    if (lower == "explore"_L1)
        return u"hvPrimary"_s;
    if (lower == "plan"_L1)
        return u"hvWarning"_s;
    if (lower == "general-purpose"_L1)
        return u"hvSuccess"_s;
    if (lower == "file-creator"_L1)
        return u"hvSecondary"_s;
    return u"gray"_s;
}

QStringList badgeTypes(const QStringList& agentTypes)
{
    QStringList types;
    for (const QString& type : agentTypes) {
        if (!types.contains(type))
            types.append(type);
        if (types.size() == 3)
            break;
    }
    return types;
}

ClaudeSessionListModel::ClaudeSessionListModel(QObject* parent)
    : QObject(parent)
{
}

void ClaudeSessionListModel::setService(ClaudePanelService* service)
{
    if (m_service == service)
        return;
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (m_service)
        connect(m_service, &ClaudePanelService::projectsChanged, this, &ClaudeSessionListModel::refresh);
    emit serviceChanged();
    refresh();
}

void ClaudeSessionListModel::setFolderName(const QString& folderName)
{
    if (m_folderName == folderName)
        return;
    m_folderName = folderName;
    emit folderNameChanged();
    refresh();
}

void ClaudeSessionListModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    refresh();
}

void ClaudeSessionListModel::setSortOrder(const QString& order)
{
    const auto parsed = sortOrderFromRawValue(order);
    if (!parsed || *parsed == m_sortOrder)
        return;
    m_sortOrder = *parsed;
    emit sortOrderChanged();
    refresh();
}

QStringList ClaudeSessionListModel::sortOptions() const
{
    QStringList options;
    for (SessionSortOrder order : allSortOrders())
        options.append(rawValue(order));
    return options;
}

QString ClaudeSessionListModel::countText() const
{
    return format::integerText(m_rows.size()) + " sessions"_L1;
}

void ClaudeSessionListModel::refresh()
{
    m_rows.clear();
    const auto project = m_service ? m_service->project(m_folderName) : std::nullopt;
    if (project) {
        const QLocale locale;
        for (const ClaudeSessionSummary& s : filteredSessions(project->sessions, m_searchText, m_sortOrder)) {
            QVariantList badges;
            for (const QString& type : badgeTypes(s.agentTypes))
                badges.append(QVariantMap{{u"label"_s, agentAbbreviation(type)}, {u"color"_s, agentColor(type)}});
            m_rows.append(QVariantMap{
                {u"sessionId"_s, s.sessionId},
                {u"title"_s, s.slug.value_or(s.sessionId.left(8))},
                {u"branch"_s, s.gitBranch.value_or(QString())},
                {u"dateText"_s, s.timestamp ? locale.toString(s.timestamp->toLocalTime().date(), u"MMMM d, yyyy"_s)
                                            : QString()},
                {u"messagesText"_s, format::integerText(s.messageCount) + " msgs"_L1},
                {u"tokensText"_s, ClaudeHomeDashboardModel::formatTokens(s.inputTokens + s.outputTokens)},
                {u"badges"_s, badges}});
        }
    }
    emit rowsChanged();
}

} // namespace pellory::claude
