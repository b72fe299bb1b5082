#include "state/SidebarConfig.h"

#include "core/text/UrlText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellory {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

void sortStable(std::vector<SidebarEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SidebarEntry& a, const SidebarEntry& b) { return a.sortOrder() < b.sortOrder(); });
}

// The usual drag-to-reorder move: the entries at `offsets` end up, in their
// previous relative order, before the element that stood at `destination`.
template<typename T>
std::vector<T> movedList(const std::vector<T>& list, const QSet<int>& offsets, int destination)
{
    std::vector<T> moved;
    std::vector<T> rest;
    int before = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (offsets.contains(i)) {
            moved.push_back(list[static_cast<std::size_t>(i)]);
            if (i < destination)
                ++before;
        } else {
            rest.push_back(list[static_cast<std::size_t>(i)]);
        }
    }
    const int insertAt = std::clamp(destination - before, 0, static_cast<int>(rest.size()));
    rest.insert(rest.begin() + insertAt, moved.begin(), moved.end());
    return rest;
}

// --- JSON reading -----------------------------------------------------------

struct Reader {
    bool ok = true;

    QString requiredString(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isString()) {
            ok = false;
            return {};
        }
        return v.toString();
    }

    std::optional<QString> optionalString(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isString()) {
            ok = false;
            return std::nullopt;
        }
        return v.toString();
    }

    bool requiredBool(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isBool()) {
            ok = false;
            return false;
        }
        return v.toBool();
    }

    std::optional<bool> optionalBool(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isBool()) {
            ok = false;
            return std::nullopt;
        }
        return v.toBool();
    }

    // An integer must be a JSON number without a fractional part that fits 64 bits.
    std::optional<qint64> integer(const QJsonValue& v)
    {
        if (!v.isDouble()) {
            ok = false;
            return std::nullopt;
        }
        const qint64 asInt = v.toInteger(std::numeric_limits<qint64>::min());
        if (asInt != std::numeric_limits<qint64>::min())
            return asInt;
        const double d = v.toDouble();
        if (std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) {
            ok = false;
            return std::nullopt;
        }
        return static_cast<qint64>(d);
    }

    qint64 requiredInteger(const QJsonObject& o, const char* key)
    {
        const auto value = integer(o.value(QLatin1String(key)));
        return value.value_or(0);
    }

    std::optional<qint64> optionalInteger(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return integer(v);
    }

    // Missing or null gives an empty array; any other non-array fails.
    QJsonArray optionalArray(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray()) {
            ok = false;
            return {};
        }
        return v.toArray();
    }

    QJsonObject object(const QJsonValue& v)
    {
        if (!v.isObject()) {
            ok = false;
            return {};
        }
        return v.toObject();
    }
};

void putOptional(QJsonObject& o, const char* key, const std::optional<QString>& value)
{
    if (value)
        o.insert(QLatin1String(key), *value);
}

} // namespace

std::optional<RgbComponents> sixDigitRgb(const std::optional<QString>& colorHex)
{
    if (!colorHex)
        return std::nullopt;
    QString text = *colorHex;
    while (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('#')))
        text.chop(1);
    if (text.size() != 6)
        return std::nullopt;
    bool negative = false;
    QString digits = text;
    if (digits.startsWith(QLatin1Char('+'))) {
        digits.remove(0, 1);
    } else if (digits.startsWith(QLatin1Char('-'))) {
        negative = true;
        digits.remove(0, 1);
    }
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    const quint64 value = digits.toULongLong(nullptr, 16);
    if (negative && value != 0)
        return std::nullopt;
    return RgbComponents{static_cast<double>((value >> 16) & 0xFF) / 255.0,
                         static_cast<double>((value >> 8) & 0xFF) / 255.0,
                         static_cast<double>(value & 0xFF) / 255.0};
}

bool CustomMenuItem::isLocalhost() const
{
    const auto url = parseUrlText(urlString);
    if (!url)
        return false;
    const QString host = encodedHost(*url);
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("0.0.0.0");
}

SidebarEntry SidebarEntry::builtIn(SidebarItemConfig item)
{
    SidebarEntry entry;
    entry.kind = Kind::builtIn;
    entry.item = std::move(item);
    return entry;
}

SidebarEntry SidebarEntry::customItem(CustomMenuItem item)
{
    SidebarEntry entry;
    entry.kind = Kind::custom;
    entry.custom = std::move(item);
    return entry;
}

SidebarEntry SidebarEntry::groupEntry(SidebarGroup group, std::vector<SidebarEntry> members)
{
    SidebarEntry entry;
    entry.kind = Kind::group;
    entry.group = std::move(group);
    entry.members = std::move(members);
    return entry;
}

QString SidebarEntry::id() const
{
    switch (kind) {
    case Kind::builtIn:
        return QStringLiteral("section:") + item.sectionRawValue;
    case Kind::custom:
        return QStringLiteral("custom:") + custom.id;
    case Kind::group:
        return QStringLiteral("group:") + group.id;
    }
    return {};
}

qint64 SidebarEntry::sortOrder() const
{
    switch (kind) {
    case Kind::builtIn:
        return item.sortOrder;
    case Kind::custom:
        return custom.sortOrder;
    case Kind::group:
        return group.sortOrder;
    }
    return 0;
}

bool SidebarEntry::isVisible() const
{
    switch (kind) {
    case Kind::builtIn:
        return item.isVisible;
    case Kind::custom:
        return custom.isVisible;
    case Kind::group:
        return group.isVisible;
    }
    return false;
}

const QSet<QString>& SidebarConfig::hiddenByDefault()
{
    static const QSet<QString> hidden{
        QStringLiteral("focusMode"),         QStringLiteral("teamFeed"),        QStringLiteral("bitbucket"),
        QStringLiteral("calendarDashboard"), QStringLiteral("sheetsDashboard"), QStringLiteral("docsDashboard"),
        QStringLiteral("firebaseDashboard"),
    };
    return hidden;
}

SidebarConfig SidebarConfig::defaultConfig()
{
    SidebarConfig config;
    const auto& sections = appsection::sidebarSections();
    for (int i = 0; i < sections.size(); ++i) {
        const QString raw = appsection::rawValue(sections[i]);
        config.items.append(SidebarItemConfig{raw, !hiddenByDefault().contains(raw), i, std::nullopt});
    }
    return config;
}

void SidebarConfig::addMissingSections(const QList<AppSection>& sections)
{
    QSet<QString> present;
    for (const auto& item : std::as_const(items))
        present.insert(item.sectionRawValue);
    qint64 counter = nextSortOrder();
    for (const AppSection section : sections) {
        const QString raw = appsection::rawValue(section);
        if (present.contains(raw))
            continue;
        items.append(SidebarItemConfig{raw, true, counter, std::nullopt});
        present.insert(raw);
        ++counter;
    }
}

qint64 SidebarConfig::nextSortOrder() const
{
    qint64 largest = -1;
    for (const auto& item : items)
        largest = std::max(largest, item.sortOrder);
    for (const auto& item : customItems)
        largest = std::max(largest, item.sortOrder);
    for (const auto& group : groups)
        largest = std::max(largest, group.sortOrder);
    return largest + 1;
}

std::vector<SidebarEntry> SidebarConfig::allEntries() const
{
    std::vector<SidebarEntry> entries;
    for (const auto& item : items)
        if (!item.groupID)
            entries.push_back(SidebarEntry::builtIn(item));
    for (const auto& item : customItems)
        if (!item.groupID)
            entries.push_back(SidebarEntry::customItem(item));
    for (const auto& group : groups)
        entries.push_back(SidebarEntry::groupEntry(group, groupMembers(group.id)));
    sortStable(entries);
    return entries;
}

std::vector<SidebarEntry> SidebarConfig::visibleEntries() const
{
    std::vector<SidebarEntry> entries = allEntries();
    std::erase_if(entries, [](const SidebarEntry& entry) { return !entry.isVisible(); });
    return entries;
}

std::vector<SidebarEntry> SidebarConfig::groupMembers(const QString& groupID) const
{
    std::vector<SidebarEntry> members;
    for (const auto& item : items)
        if (item.groupID == groupID)
            members.push_back(SidebarEntry::builtIn(item));
    for (const auto& item : customItems)
        if (item.groupID == groupID)
            members.push_back(SidebarEntry::customItem(item));
    sortStable(members);
    return members;
}

namespace {

// Writes `order` into the first stored record that the entry stands for.
void renumber(SidebarConfig& config, const SidebarEntry& entry, qint64 order)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::builtIn:
        for (auto& item : config.items)
            if (item.sectionRawValue == entry.item.sectionRawValue) {
                item.sortOrder = order;
                return;
            }
        return;
    case SidebarEntry::Kind::custom:
        for (auto& item : config.customItems)
            if (item.id == entry.custom.id) {
                item.sortOrder = order;
                return;
            }
        return;
    case SidebarEntry::Kind::group:
        for (auto& group : config.groups)
            if (group.id == entry.group.id) {
                group.sortOrder = order;
                return;
            }
        return;
    }
}

} // namespace

void SidebarConfig::moveEntries(const QSet<int>& sourceOffsets, int destination)
{
    const auto moved = movedList(allEntries(), sourceOffsets, destination);
    for (std::size_t k = 0; k < moved.size(); ++k)
        renumber(*this, moved[k], static_cast<qint64>(k));
}

void SidebarConfig::moveGroupMembers(const QString& groupID, const QSet<int>& sourceOffsets, int destination)
{
    const auto moved = movedList(groupMembers(groupID), sourceOffsets, destination);
    for (std::size_t k = 0; k < moved.size(); ++k)
        renumber(*this, moved[k], static_cast<qint64>(k));
}

void SidebarConfig::assignGroup(const QString& key, const std::optional<QString>& groupID)
{
    const auto placeLast = [this, &groupID]() -> qint64 {
        if (!groupID)
            return nextSortOrder();
        qint64 largest = -1;
        for (const auto& member : groupMembers(*groupID))
            largest = std::max(largest, member.sortOrder());
        return largest + 1;
    };
    for (auto& item : customItems) {
        if (item.id == key) {
            item.groupID = groupID;
            item.sortOrder = placeLast();
            return;
        }
    }
    for (auto& item : items) {
        if (item.sectionRawValue == key) {
            item.groupID = groupID;
            item.sortOrder = placeLast();
            return;
        }
    }
}

void SidebarConfig::addCustomItem(CustomMenuItem item)
{
    if (item.groupID) {
        qint64 largest = -1;
        for (const auto& member : groupMembers(*item.groupID))
            largest = std::max(largest, member.sortOrder());
        item.sortOrder = largest + 1;
    } else {
        item.sortOrder = nextSortOrder();
    }
    customItems.append(std::move(item));
}

void SidebarConfig::updateCustomItem(const CustomMenuItem& item)
{
    for (auto& stored : customItems) {
        if (stored.id == item.id) {
            const qint64 keep = stored.sortOrder;
            stored = item;
            stored.sortOrder = keep;
            return;
        }
    }
}

void SidebarConfig::updateGroup(const SidebarGroup& group)
{
    for (auto& stored : groups) {
        if (stored.id == group.id) {
            const qint64 keep = stored.sortOrder;
            stored = group;
            stored.sortOrder = keep;
            return;
        }
    }
}

void SidebarConfig::removeGroup(const QString& groupID)
{
    for (auto& item : items) {
        if (item.groupID == groupID) {
            item.groupID.reset();
            item.sortOrder = nextSortOrder();
        }
    }
    for (auto& item : customItems) {
        if (item.groupID == groupID) {
            item.groupID.reset();
            item.sortOrder = nextSortOrder();
        }
    }
    groups.removeIf([&groupID](const SidebarGroup& group) { return group.id == groupID; });
}

void SidebarConfig::toggleSectionVisibility(const QString& rawValue)
{
    for (auto& item : items)
        if (item.sectionRawValue == rawValue) {
            item.isVisible = !item.isVisible;
            return;
        }
}

void SidebarConfig::toggleCustomItemVisibility(const QString& id)
{
    for (auto& item : customItems)
        if (item.id == id) {
            item.isVisible = !item.isVisible;
            return;
        }
}

void SidebarConfig::toggleGroupVisibility(const QString& id)
{
    for (auto& group : groups)
        if (group.id == id) {
            group.isVisible = !group.isVisible;
            return;
        }
}

QJsonObject SidebarConfig::toJson() const
{
    QJsonArray itemArray;
    for (const auto& item : items) {
        QJsonObject o{{QStringLiteral("sectionRawValue"), item.sectionRawValue},
                      {QStringLiteral("isVisible"), item.isVisible},
                      {QStringLiteral("sortOrder"), item.sortOrder}};
        putOptional(o, "groupID", item.groupID);
        itemArray.append(o);
    }
    QJsonArray customArray;
    for (const auto& item : customItems) {
        QJsonObject o{{QStringLiteral("id"), item.id},
                      {QStringLiteral("name"), item.name},
                      {QStringLiteral("urlString"), item.urlString},
                      {QStringLiteral("iconName"), item.iconName},
                      {QStringLiteral("useFavicon"), item.useFavicon},
                      {QStringLiteral("isVisible"), item.isVisible},
                      {QStringLiteral("sortOrder"), item.sortOrder}};
        putOptional(o, "colorHex", item.colorHex);
        putOptional(o, "groupID", item.groupID);
        if (item.autoRefreshSeconds)
            o.insert(QStringLiteral("autoRefreshSeconds"), *item.autoRefreshSeconds);
        customArray.append(o);
    }
    QJsonArray groupArray;
    for (const auto& group : groups) {
        QJsonObject o{{QStringLiteral("id"), group.id},
                      {QStringLiteral("name"), group.name},
                      {QStringLiteral("iconName"), group.iconName},
                      {QStringLiteral("isVisible"), group.isVisible},
                      {QStringLiteral("sortOrder"), group.sortOrder}};
        putOptional(o, "colorHex", group.colorHex);
        groupArray.append(o);
    }
    return QJsonObject{{QStringLiteral("items"), itemArray},
                       {QStringLiteral("customItems"), customArray},
                       {QStringLiteral("groups"), groupArray}};
}

QByteArray SidebarConfig::toJsonBytes() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

std::optional<SidebarConfig> SidebarConfig::fromJson(const QJsonObject& object)
{
    Reader r;
    SidebarConfig config;
    const QJsonValue itemsValue = object.value(QStringLiteral("items"));
    if (!itemsValue.isArray())
        return std::nullopt;
    for (const QJsonValue& v : itemsValue.toArray()) {
        const QJsonObject o = r.object(v);
        SidebarItemConfig item;
        item.sectionRawValue = r.requiredString(o, "sectionRawValue");
        item.isVisible = r.requiredBool(o, "isVisible");
        item.sortOrder = r.requiredInteger(o, "sortOrder");
        item.groupID = r.optionalString(o, "groupID");
        config.items.append(item);
    }
    for (const QJsonValue& v : r.optionalArray(object, "customItems")) {
        const QJsonObject o = r.object(v);
        CustomMenuItem item;
        item.id = r.requiredString(o, "id");
        item.name = r.requiredString(o, "name");
        item.urlString = r.requiredString(o, "urlString");
        item.iconName = r.requiredString(o, "iconName");
        item.useFavicon = r.optionalBool(o, "useFavicon").value_or(true);
        item.colorHex = r.optionalString(o, "colorHex");
        item.groupID = r.optionalString(o, "groupID");
        item.autoRefreshSeconds = r.optionalInteger(o, "autoRefreshSeconds");
        item.isVisible = r.requiredBool(o, "isVisible");
        item.sortOrder = r.requiredInteger(o, "sortOrder");
        config.customItems.append(item);
    }
    for (const QJsonValue& v : r.optionalArray(object, "groups")) {
        const QJsonObject o = r.object(v);
        SidebarGroup group;
        group.id = r.requiredString(o, "id");
        group.name = r.requiredString(o, "name");
        group.iconName = r.requiredString(o, "iconName");
        group.colorHex = r.optionalString(o, "colorHex");
        group.isVisible = r.requiredBool(o, "isVisible");
        group.sortOrder = r.requiredInteger(o, "sortOrder");
        config.groups.append(group);
    }
    if (!r.ok)
        return std::nullopt;
    return config;
}

std::optional<SidebarConfig> SidebarConfig::fromJsonBytes(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

} // namespace pellory
