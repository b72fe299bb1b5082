#include "shell/sidebar/SidebarViewModel.h"

#include "core/async/TaskHandle.h"
#include "shell/customitems/FaviconService.h"
#include "state/ShellState.h"

#include <QPointer>

namespace pellory {

namespace {

QString templateImageFor(AppSection section)
{
    switch (section) {
    case AppSection::github:
        return QStringLiteral("icon-github");
    case AppSection::bitbucket:
        return QStringLiteral("icon-bitbucket");
    case AppSection::claudePanel:
        return QStringLiteral("icon-claude");
    default:
        return {};
    }
}

QColor colorOf(const std::optional<RgbComponents>& rgb)
{
    return rgb ? QColor::fromRgbF(static_cast<float>(rgb->red), static_cast<float>(rgb->green),
                                  static_cast<float>(rgb->blue))
               : QColor();
}

} // namespace

// --- SidebarEntryModel ---------------------------------------------------------

SidebarEntryModel::SidebarEntryModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int SidebarEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QHash<int, QByteArray> SidebarEntryModel::roleNames() const
{
    return {{EntryIdRole, "entryId"},         {KindRole, "kind"},
            {KeyRole, "key"},                 {TitleRole, "title"},
            {IconNameRole, "iconName"},       {TemplateImageRole, "templateImage"},
            {IsSelectedRole, "isSelected"},   {IsHighlightedRole, "isHighlighted"},
            {BadgeCountRole, "badgeCount"},   {HasColorDotRole, "hasColorDot"},
            {ColorDotRole, "colorDot"},       {IsLocalhostRole, "isLocalhost"},
            {UseFaviconRole, "useFavicon"},   {MembersRole, "members"}};
}

QVariant SidebarEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const QByteArray name = roleNames().value(role);
    return m_rows[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(name));
}

void SidebarEntryModel::setRows(std::vector<QVariantMap> target)
{
    const auto idOf = [](const QVariantMap& row) { return row.value(QStringLiteral("entryId")).toString(); };
    QSet<QString> targetIds;
    for (const auto& row : target)
        targetIds.insert(idOf(row));
    // Drop rows whose entries left the list.
    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0; --i) {
        if (!targetIds.contains(idOf(m_rows[static_cast<std::size_t>(i)]))) {
            beginRemoveRows({}, i, i);
            m_rows.erase(m_rows.begin() + i);
            endRemoveRows();
        }
    }
    // Move, insert or refresh so that row i is target i.
    for (int i = 0; i < static_cast<int>(target.size()); ++i) {
        const QString id = idOf(target[static_cast<std::size_t>(i)]);
        int found = -1;
        for (int j = i; j < static_cast<int>(m_rows.size()); ++j)
            if (idOf(m_rows[static_cast<std::size_t>(j)]) == id) {
                found = j;
                break;
            }
        if (found < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(m_rows.begin() + i, target[static_cast<std::size_t>(i)]);
            endInsertRows();
            continue;
        }
        if (found != i) {
            beginMoveRows({}, found, found, {}, i);
            auto row = m_rows[static_cast<std::size_t>(found)];
            m_rows.erase(m_rows.begin() + found);
            m_rows.insert(m_rows.begin() + i, row);
            endMoveRows();
        }
        if (m_rows[static_cast<std::size_t>(i)] != target[static_cast<std::size_t>(i)]) {
            m_rows[static_cast<std::size_t>(i)] = target[static_cast<std::size_t>(i)];
            emit dataChanged(index(i), index(i));
        }
    }
}

// --- SidebarViewModel ----------------------------------------------------------

SidebarViewModel::SidebarViewModel(QObject* parent)
    : QObject(parent)
    , m_entries(this)
{
}

void SidebarViewModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        for (auto signal : {&ShellState::sidebarConfigChanged, &ShellState::selectedSectionChanged,
                            &ShellState::selectedCustomItemIDChanged, &ShellState::pendingApprovalCountChanged})
            connect(m_state, signal, this, &SidebarViewModel::rebuild);
        connect(m_state, &ShellState::isEngineConnectedChanged, this, &SidebarViewModel::changed);
        connect(m_state, &ShellState::selectedSectionChanged, this, &SidebarViewModel::changed);
    }
    rebuild();
    emit stateChanged();
    emit changed();
}

void SidebarViewModel::setFaviconService(FaviconService* service)
{
    m_favicons = service;
}

FaviconService& SidebarViewModel::favicons() const
{
    return m_favicons ? *m_favicons : FaviconService::shared();
}

bool SidebarViewModel::isEngineConnected() const
{
    return m_state && m_state->isEngineConnected();
}

QString SidebarViewModel::engineTooltip() const
{
    return isEngineConnected() ? QStringLiteral("Gateway connected") : QStringLiteral("Gateway disconnected");
}

bool SidebarViewModel::settingsSelected() const
{
    return m_state && m_state->selectedSection() == AppSection::settings;
}

QString SidebarViewModel::settingsTitle() const
{
    return appsection::title(AppSection::settings);
}

QVariantMap SidebarViewModel::entryMap(const SidebarEntry& entry, ShellState& state) const
{
    QVariantMap map;
    map.insert(QStringLiteral("entryId"), entry.id());
    const auto& selectedID = state.selectedCustomItemID();
    const auto isMemberSelected = [&](const SidebarEntry& member) {
        if (member.kind == SidebarEntry::Kind::builtIn) {
            const auto section = appsection::initRawValue(member.item.sectionRawValue);
            return section && *section == state.selectedSection() && !selectedID;
        }
        if (member.kind == SidebarEntry::Kind::custom)
            return selectedID && *selectedID == member.custom.id;
        return false;
    };
    switch (entry.kind) {
    case SidebarEntry::Kind::builtIn: {
        const auto section = appsection::initRawValue(entry.item.sectionRawValue);
        map.insert(QStringLiteral("kind"), QStringLiteral("section"));
        map.insert(QStringLiteral("key"), entry.item.sectionRawValue);
        map.insert(QStringLiteral("known"), section.has_value());
        map.insert(QStringLiteral("title"), section ? appsection::title(*section) : entry.item.sectionRawValue);
        map.insert(QStringLiteral("iconName"), section ? appsection::iconName(*section) : QString());
        map.insert(QStringLiteral("templateImage"), section ? templateImageFor(*section) : QString());
        map.insert(QStringLiteral("isSelected"), isMemberSelected(entry));
        map.insert(QStringLiteral("badgeCount"),
                   section == AppSection::vuvuzeriHub ? state.pendingApprovalCount() : 0);
        break;
    }
    case SidebarEntry::Kind::custom: {
        const auto rgb = entry.custom.rgbComponents();
        map.insert(QStringLiteral("kind"), QStringLiteral("custom"));
        map.insert(QStringLiteral("key"), entry.custom.id);
        map.insert(QStringLiteral("known"), true);
        map.insert(QStringLiteral("title"), entry.custom.name);
        map.insert(QStringLiteral("iconName"),
                   entry.custom.iconName.isEmpty() ? QStringLiteral("globe") : entry.custom.iconName);
        map.insert(QStringLiteral("isSelected"), isMemberSelected(entry));
        map.insert(QStringLiteral("hasColorDot"), rgb.has_value());
        map.insert(QStringLiteral("colorDot"), colorOf(rgb));
        map.insert(QStringLiteral("isLocalhost"), entry.custom.isLocalhost());
        map.insert(QStringLiteral("useFavicon"), entry.custom.useFavicon);
        break;
    }
    case SidebarEntry::Kind::group: {
        const auto rgb = entry.group.rgbComponents();
        map.insert(QStringLiteral("kind"), QStringLiteral("group"));
        map.insert(QStringLiteral("key"), entry.group.id);
        map.insert(QStringLiteral("known"), true);
        map.insert(QStringLiteral("title"), entry.group.name);
        map.insert(QStringLiteral("iconName"),
                   entry.group.iconName.isEmpty() ? QStringLiteral("folder") : entry.group.iconName);
        map.insert(QStringLiteral("hasColorDot"), rgb.has_value());
        map.insert(QStringLiteral("colorDot"), colorOf(rgb));
        bool anySelected = false;
        QVariantList members;
        for (const auto& member : entry.members) {
            anySelected = anySelected || isMemberSelected(member);
            members.append(entryMap(member, state));
        }
        map.insert(QStringLiteral("isHighlighted"), anySelected);
        map.insert(QStringLiteral("members"), members);
        break;
    }
    }
    return map;
}

void SidebarViewModel::rebuild()
{
    std::vector<QVariantMap> rows;
    if (m_state) {
        for (const auto& entry : m_state->sidebarConfig().visibleEntries()) {
            if (entry.kind == SidebarEntry::Kind::builtIn && !appsection::initRawValue(entry.item.sectionRawValue))
                continue; // a section this version does not know
            rows.push_back(entryMap(entry, *m_state));
        }
    }
    int selected = -1;
    for (std::size_t row = 0; row < rows.size() && selected < 0; ++row)
        if (rows[row].value(QStringLiteral("isSelected")).toBool() || rows[row].value(QStringLiteral("isHighlighted")).toBool())
            selected = static_cast<int>(row);
    m_entries.setRows(std::move(rows));
    if (selected != m_selectedRow) {
        m_selectedRow = selected;
        emit selectedRowChanged();
    }
}

void SidebarViewModel::selectSection(const QString& rawValue)
{
    const auto section = appsection::initRawValue(rawValue);
    if (!m_state || !section)
        return;
    if (m_state->selectedCustomItemID())
        m_state->setSelectedCustomItemID(std::nullopt);
    m_state->setSelectedSection(*section);
}

void SidebarViewModel::selectCustomItem(const QString& itemID)
{
    if (!m_state)
        return;
    m_state->setSelectedCustomItemID(itemID);
    m_state->setSelectedSection(AppSection::browser);
}

void SidebarViewModel::selectEntry(const QString& entryID)
{
    if (entryID.startsWith(QLatin1String("section:")))
        selectSection(entryID.mid(8));
    else if (entryID.startsWith(QLatin1String("custom:")))
        selectCustomItem(entryID.mid(7));
}

void SidebarViewModel::selectSettings()
{
    if (m_state)
        m_state->setSelectedSection(AppSection::settings);
}

QString SidebarViewModel::cachedFavicon(const QString& itemID) const
{
    return FaviconService::dataUrl(favicons().cachedFavicon(itemID));
}

QString SidebarViewModel::loadFavicon(const QString& itemID)
{
    const QString cached = cachedFavicon(itemID);
    if (!cached.isEmpty() || !m_state)
        return cached;
    QString urlString;
    for (const auto& item : m_state->sidebarConfig().customItems)
        if (item.id == itemID) {
            if (!item.useFavicon)
                return {};
            urlString = item.urlString;
        }
    if (urlString.isEmpty())
        return {};
    QPointer<SidebarViewModel> self(this);
    FaviconService* service = &favicons();
    startDetached("sidebar favicon", [self, service, urlString, itemID]() -> QCoro::Task<> {
        const QImage image = co_await service->fetchFavicon(urlString, itemID);
        if (self && !image.isNull())
            emit self->faviconLoaded(itemID, FaviconService::dataUrl(image));
    });
    return {};
}

} // namespace pellory
