#pragma once

#include "state/AppSection.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace pellory {

// Red, green and blue as fractions from 0 to 1.
struct RgbComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RgbComponents&) const = default;
};

// Reads a colour written as exactly six hexadecimal digits, with any "#"
// characters around them; none for every other form.
[[nodiscard]] std::optional<RgbComponents> sixDigitRgb(const std::optional<QString>& colorHex);

// The place of one built-in section in the sidebar.
struct SidebarItemConfig {
    QString sectionRawValue;
    bool isVisible = true;
    qint64 sortOrder = 0;
    std::optional<QString> groupID;

    bool operator==(const SidebarItemConfig&) const = default;
};

// A web page the user added to the sidebar.
struct CustomMenuItem {
    QString id;
    QString name;
    QString urlString;
    QString iconName;
    bool useFavicon = true;
    std::optional<QString> colorHex;
    std::optional<QString> groupID;
    std::optional<qint64> autoRefreshSeconds;
    bool isVisible = true;
    qint64 sortOrder = 0;

    [[nodiscard]] std::optional<RgbComponents> rgbComponents() const { return sixDigitRgb(colorHex); }
    // The host is "localhost", "127.0.0.1" or "0.0.0.0".
    [[nodiscard]] bool isLocalhost() const;
    bool operator==(const CustomMenuItem&) const = default;
};

// A named collection of sections and custom items behind one sidebar tile.
struct SidebarGroup {
    QString id;
    QString name;
    QString iconName;
    std::optional<QString> colorHex;
    bool isVisible = true;
    qint64 sortOrder = 0;

    [[nodiscard]] std::optional<RgbComponents> rgbComponents() const { return sixDigitRgb(colorHex); }
    bool operator==(const SidebarGroup&) const = default;
};

// One node of the derived sidebar tree; computed on demand, never stored.
struct SidebarEntry {
    enum class Kind { builtIn, custom, group };

    Kind kind = Kind::builtIn;
    SidebarItemConfig item;            // builtIn
    CustomMenuItem custom;             // custom
    SidebarGroup group;                // group
    std::vector<SidebarEntry> members; // group: its builtIn and custom members

    static SidebarEntry builtIn(SidebarItemConfig item);
    static SidebarEntry customItem(CustomMenuItem item);
    static SidebarEntry groupEntry(SidebarGroup group, std::vector<SidebarEntry> members);

    // "section:<raw>", "custom:<id>" or "group:<id>".
    [[nodiscard]] QString id() const;
    [[nodiscard]] qint64 sortOrder() const;
    [[nodiscard]] bool isVisible() const;
};

// The whole sidebar arrangement: sections, custom items and groups.
struct SidebarConfig {
    QList<SidebarItemConfig> items;
    QList<CustomMenuItem> customItems;
    QList<SidebarGroup> groups;

    bool operator==(const SidebarConfig&) const = default;

    [[nodiscard]] static SidebarConfig defaultConfig();
    [[nodiscard]] static const QSet<QString>& hiddenByDefault();

    void addMissingSections(const QList<AppSection>& sections);
    [[nodiscard]] qint64 nextSortOrder() const;
    [[nodiscard]] std::vector<SidebarEntry> allEntries() const;
    [[nodiscard]] std::vector<SidebarEntry> visibleEntries() const;
    [[nodiscard]] std::vector<SidebarEntry> groupMembers(const QString& groupID) const;

    void moveEntries(const QSet<int>& sourceOffsets, int destination);
    void moveGroupMembers(const QString& groupID, const QSet<int>& sourceOffsets, int destination);
    void assignGroup(const QString& key, const std::optional<QString>& groupID);
    void addCustomItem(CustomMenuItem item);
    void updateCustomItem(const CustomMenuItem& item);
    void updateGroup(const SidebarGroup& group);
    void removeGroup(const QString& groupID);
    void toggleSectionVisibility(const QString& rawValue);
    void toggleCustomItemVisibility(const QString& id);
    void toggleGroupVisibility(const QString& id);

    // The stored JSON form. Decoding fails (none) when a required key is missing
    // or any known key has the wrong type.
    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] QByteArray toJsonBytes() const;
    [[nodiscard]] static std::optional<SidebarConfig> fromJson(const QJsonObject& object);
    [[nodiscard]] static std::optional<SidebarConfig> fromJsonBytes(const QByteArray& bytes);
};

} // namespace pellory
