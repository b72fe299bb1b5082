// The sidebar arrangement: default, JSON form, merging, ordering and edits.
#include "state/AppSection.h"
#include "state/SidebarConfig.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;

namespace {

SidebarItemConfig section(const char* raw, qint64 order, std::optional<QString> group = std::nullopt, bool visible = true)
{
    return SidebarItemConfig{QString::fromLatin1(raw), visible, order, std::move(group)};
}

CustomMenuItem custom(const char* id, qint64 order, std::optional<QString> group = std::nullopt, bool visible = true)
{
    CustomMenuItem item;
    item.id = QString::fromLatin1(id);
    item.name = QStringLiteral("Item ") + item.id;
    item.urlString = QStringLiteral("https://example.com");
    item.iconName = QStringLiteral("globe");
    item.sortOrder = order;
    item.groupID = std::move(group);
    item.isVisible = visible;
    return item;
}

SidebarGroup group(const char* id, qint64 order, bool visible = true)
{
    return SidebarGroup{QString::fromLatin1(id), QStringLiteral("Group ") + QString::fromLatin1(id),
                        QStringLiteral("folder"), std::nullopt, visible, order};
}

QStringList ids(const std::vector<SidebarEntry>& entries)
{
    QStringList list;
    for (const auto& entry : entries)
        list << entry.id();
    return list;
}

} // namespace

TEST(AppSection, RawValuesTitlesAndIcons)
{
    ASSERT_EQ(appsection::allCases().size(), 27);
    ASSERT_EQ(appsection::sidebarSections().size(), 26);
    EXPECT_FALSE(appsection::sidebarSections().contains(AppSection::settings));
    EXPECT_EQ(appsection::rawValue(AppSection::projectManagement), QStringLiteral("projectManagement"));
    EXPECT_EQ(appsection::title(AppSection::vuvuzeriHub), QStringLiteral("Agent Hub"));
    EXPECT_EQ(appsection::iconName(AppSection::diffMerge), QStringLiteral("arrow.left.arrow.right.square"));
    EXPECT_EQ(appsection::initRawValue(QStringLiteral("github")), AppSection::github);
    EXPECT_FALSE(appsection::initRawValue(QStringLiteral("GitHub")).has_value());
    EXPECT_FALSE(appsection::initRawValue(QStringLiteral(" github")).has_value());
    for (const AppSection s : appsection::allCases())
        EXPECT_EQ(appsection::initRawValue(appsection::rawValue(s)), s);
}

TEST(SidebarConfig, DefaultHasTwentySixSectionsSevenHidden)
{
    const SidebarConfig config = SidebarConfig::defaultConfig();
    ASSERT_EQ(config.items.size(), 26);
    EXPECT_TRUE(config.customItems.isEmpty());
    EXPECT_TRUE(config.groups.isEmpty());
    QStringList hidden;
    for (int i = 0; i < config.items.size(); ++i) {
        EXPECT_EQ(config.items[i].sortOrder, i);
        EXPECT_EQ(config.items[i].sectionRawValue, appsection::rawValue(appsection::sidebarSections()[i]));
        EXPECT_FALSE(config.items[i].groupID.has_value());
        if (!config.items[i].isVisible)
            hidden << config.items[i].sectionRawValue;
    }
    EXPECT_EQ(hidden, (QStringList{"bitbucket", "focusMode", "teamFeed", "calendarDashboard", "sheetsDashboard",
                                   "docsDashboard", "firebaseDashboard"}));
    EXPECT_EQ(config.visibleEntries().size(), 19u);
}

TEST(SidebarConfig, EmptyConfigurationHasNothing)
{
    const SidebarConfig empty;
    EXPECT_EQ(empty.nextSortOrder(), 0);
    EXPECT_TRUE(empty.allEntries().empty());
    EXPECT_TRUE(empty.visibleEntries().empty());
}

TEST(SidebarConfig, DecodingTable)
{
    struct Case {
        const char* name;
        const char* json;
        bool decodes;
    };
    const Case cases[] = {
        {"only items", R"({"items":[{"sectionRawValue":"vault","isVisible":true,"sortOrder":0}]})", true},
        {"null lists", R"({"items":[],"customItems":null,"groups":null})", true},
        {"no items", R"({"customItems":[],"groups":[]})", false},
        {"items not an array", R"({"items":{}})", false},
        {"not json", "{items: [", false},
        {"array at top", "[]", false},
        {"wrong type of visibility", R"({"items":[{"sectionRawValue":"vault","isVisible":"yes","sortOrder":0}]})", false},
        {"fractional order", R"({"items":[{"sectionRawValue":"vault","isVisible":true,"sortOrder":1.5}]})", false},
        {"missing custom id",
         R"({"items":[],"customItems":[{"name":"a","urlString":"u","iconName":"","isVisible":true,"sortOrder":0}]})",
         false},
        {"optional of wrong type",
         R"({"items":[],"customItems":[{"id":"a","name":"a","urlString":"u","iconName":"","isVisible":true,"sortOrder":0,"colorHex":5}]})",
         false},
        {"unknown keys ignored", R"({"items":[],"extra":1,"groups":[{"id":"g","name":"G","iconName":"","isVisible":true,"sortOrder":2,"more":true}]})",
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SidebarConfig::fromJsonBytes(QByteArray(c.json)).has_value(), c.decodes) << c.name;
}

TEST(SidebarConfig, OptionalFieldsReadAndWriteBack)
{
    const auto config = SidebarConfig::fromJsonBytes(
        R"({"items":[],"customItems":[{"id":"A","name":"n","urlString":"u","iconName":"i","isVisible":true,"sortOrder":3}]})");
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->customItems.size(), 1);
    const CustomMenuItem& item = config->customItems.first();
    EXPECT_TRUE(item.useFavicon);
    EXPECT_FALSE(item.autoRefreshSeconds.has_value());
    EXPECT_FALSE(item.colorHex.has_value());
    EXPECT_FALSE(item.groupID.has_value());
    const QJsonObject written = config->toJson();
    const QJsonObject writtenItem = written.value(QStringLiteral("customItems")).toArray().first().toObject();
    EXPECT_FALSE(writtenItem.contains(QStringLiteral("autoRefreshSeconds")));
    EXPECT_FALSE(writtenItem.contains(QStringLiteral("colorHex")));
    EXPECT_FALSE(writtenItem.contains(QStringLiteral("groupID")));
    EXPECT_TRUE(writtenItem.value(QStringLiteral("useFavicon")).toBool());
    EXPECT_TRUE(written.value(QStringLiteral("groups")).isArray());
    // Round trip keeps everything.
    SidebarConfig full = SidebarConfig::defaultConfig();
    CustomMenuItem rich = custom("B", 0, QStringLiteral("G"));
    rich.colorHex = QStringLiteral("#FF5733");
    rich.autoRefreshSeconds = 45;
    rich.useFavicon = false;
    full.customItems.append(rich);
    full.groups.append(group("G", 30));
    EXPECT_EQ(SidebarConfig::fromJsonBytes(full.toJsonBytes()), full);
}

TEST(SidebarConfig, AddMissingSectionsAppendsVisibleAfterTheLargestOrder)
{
    SidebarConfig config = SidebarConfig::defaultConfig();
    config.items.removeIf([](const SidebarItemConfig& item) {
        return item.sectionRawValue == QLatin1String("teamFeed") || item.sectionRawValue == QLatin1String("vault");
    });
    config.items.append(section("droppedSection", 40));
    config.addMissingSections(appsection::sidebarSections());
    ASSERT_EQ(config.items.size(), 27);
    EXPECT_EQ(config.items[25].sectionRawValue, QStringLiteral("teamFeed"));
    EXPECT_EQ(config.items[25].sortOrder, 41);
    EXPECT_TRUE(config.items[25].isVisible); // even though hidden by default
    EXPECT_EQ(config.items[26].sectionRawValue, QStringLiteral("vault"));
    EXPECT_EQ(config.items[26].sortOrder, 42);
    EXPECT_EQ(config.items[24].sectionRawValue, QStringLiteral("droppedSection")); // kept
}

TEST(SidebarConfig, TiesKeepSectionsBeforeCustomItemsBeforeGroups)
{
    SidebarConfig config;
    config.groups = {group("G2", 3), group("G1", 3)};
    config.customItems = {custom("C", 3)};
    config.items = {section("vault", 3)};
    EXPECT_EQ(ids(config.allEntries()),
              (QStringList{"section:vault", "custom:C", "group:G2", "group:G1"}));
}

TEST(SidebarConfig, EntriesGroupsAndVisibility)
{
    SidebarConfig config;
    config.items = {section("vault", 0), section("github", 1, QStringLiteral("G")),
                    section("envVault", 2, QStringLiteral("G"), false), section("browser", 3, QStringLiteral("nowhere"))};
    config.customItems = {custom("C", 0, QStringLiteral("G"))};
    config.groups = {group("G", 5), group("Empty", 6), group("Hidden", 7, false)};

    EXPECT_EQ(ids(config.allEntries()), (QStringList{"section:vault", "group:G", "group:Empty", "group:Hidden"}));
    EXPECT_EQ(ids(config.visibleEntries()), (QStringList{"section:vault", "group:G", "group:Empty"}));
    const auto entries = config.allEntries();
    EXPECT_EQ(ids(entries[1].members), (QStringList{"custom:C", "section:github", "section:envVault"}));
    EXPECT_TRUE(entries[2].members.empty());
    EXPECT_EQ(config.nextSortOrder(), 8);
}

TEST(SidebarConfig, MoveEntriesRenumbersEveryTopLevelEntry)
{
    SidebarConfig config;
    config.items = {section("a", 0), section("b", 1, std::nullopt, false), section("c", 2), section("d", 3),
                    section("e", 4)};
    config.moveEntries({0}, 5);
    EXPECT_EQ(ids(config.allEntries()),
              (QStringList{"section:b", "section:c", "section:d", "section:e", "section:a"}));
    QList<qint64> orders;
    for (const auto& entry : config.allEntries())
        orders << entry.sortOrder();
    EXPECT_EQ(orders, (QList<qint64>{0, 1, 2, 3, 4}));

    config.moveEntries({3, 4}, 1);
    EXPECT_EQ(ids(config.allEntries()),
              (QStringList{"section:b", "section:e", "section:a", "section:c", "section:d"}));
}

TEST(SidebarConfig, MoveGroupMembersRenumbersWithinTheGroup)
{
    SidebarConfig config;
    config.items = {section("a", 0, QStringLiteral("G")), section("top", 9)};
    config.customItems = {custom("X", 1, QStringLiteral("G")), custom("Y", 2, QStringLiteral("G"))};
    config.groups = {group("G", 3)};
    config.moveGroupMembers(QStringLiteral("G"), {2}, 0);
    EXPECT_EQ(ids(config.groupMembers(QStringLiteral("G"))), (QStringList{"custom:Y", "section:a", "custom:X"}));
    EXPECT_EQ(config.customItems[1].sortOrder, 0);
    EXPECT_EQ(config.items[1].sortOrder, 9); // the top level is untouched
}

TEST(SidebarConfig, AssignGroupPlacesLastAmongNewSiblings)
{
    SidebarConfig config;
    config.items = {section("a", 0, QStringLiteral("G")), section("b", 5, QStringLiteral("G")), section("c", 2)};
    config.customItems = {custom("X", 7)};
    config.groups = {group("G", 1)};

    // Into a group: one past the group's largest member.
    config.assignGroup(QStringLiteral("X"), QStringLiteral("G"));
    EXPECT_EQ(config.customItems[0].groupID, QStringLiteral("G"));
    EXPECT_EQ(config.customItems[0].sortOrder, 8); // its own old 7 took part
    // Again into the same group: moves to its end.
    config.assignGroup(QStringLiteral("a"), QStringLiteral("G"));
    EXPECT_EQ(config.items[0].sortOrder, 9);
    EXPECT_EQ(ids(config.groupMembers(QStringLiteral("G"))).last(), QStringLiteral("section:a"));
    // Out to the top level: after everything.
    config.assignGroup(QStringLiteral("b"), std::nullopt);
    EXPECT_FALSE(config.items[1].groupID.has_value());
    EXPECT_EQ(config.items[1].sortOrder, 10);
    EXPECT_EQ(ids(config.allEntries()).last(), QStringLiteral("section:b"));
    // Unknown keys change nothing.
    const SidebarConfig before = config;
    config.assignGroup(QStringLiteral("nope"), QStringLiteral("G"));
    EXPECT_EQ(config, before);
}

TEST(SidebarConfig, AddAndUpdateCustomItems)
{
    SidebarConfig config;
    config.items = {section("a", 4), section("g1", 2, QStringLiteral("G"))};
    config.groups = {group("G", 1), group("Empty", 0)};
    config.addCustomItem(custom("top", 99));
    EXPECT_EQ(config.customItems.last().sortOrder, 5);
    config.addCustomItem(custom("inG", 99, QStringLiteral("G")));
    EXPECT_EQ(config.customItems.last().sortOrder, 3);
    config.addCustomItem(custom("inEmpty", 99, QStringLiteral("Empty")));
    EXPECT_EQ(config.customItems.last().sortOrder, 0);

    CustomMenuItem changed = custom("top", 50, QStringLiteral("G"));
    changed.name = QStringLiteral("Renamed");
    config.updateCustomItem(changed);
    EXPECT_EQ(config.customItems[0].name, QStringLiteral("Renamed"));
    EXPECT_EQ(config.customItems[0].sortOrder, 5); // keeps its stored place
    EXPECT_EQ(config.customItems[0].groupID, QStringLiteral("G")); // stored, not re-placed

    const SidebarConfig before = config;
    config.updateCustomItem(custom("missing", 0));
    config.updateGroup(group("missing", 0));
    EXPECT_EQ(config, before);

    SidebarGroup renamed = group("G", 77);
    renamed.name = QStringLiteral("Work");
    config.updateGroup(renamed);
    EXPECT_EQ(config.groups[0].name, QStringLiteral("Work"));
    EXPECT_EQ(config.groups[0].sortOrder, 1);
}

TEST(SidebarConfig, RemoveGroupUngroupsSectionsThenCustomItems)
{
    SidebarConfig config;
    config.items = {section("s1", 0, QStringLiteral("G")), section("top", 3), section("s2", 1, QStringLiteral("G"))};
    config.customItems = {custom("C", 2, QStringLiteral("G"))};
    config.groups = {group("G", 8), group("Other", 4)};
    config.removeGroup(QStringLiteral("G"));
    EXPECT_EQ(config.groups.size(), 1);
    EXPECT_EQ(config.groups[0].id, QStringLiteral("Other"));
    // The deleted group's 8 still counts: the members follow it.
    EXPECT_EQ(config.items[0].sortOrder, 9);
    EXPECT_EQ(config.items[2].sortOrder, 10);
    EXPECT_EQ(config.customItems[0].sortOrder, 11);
    EXPECT_EQ(ids(config.allEntries()),
              (QStringList{"section:top", "group:Other", "section:s1", "section:s2", "custom:C"}));
}

TEST(SidebarConfig, TogglesFlipTheFirstMatchOnly)
{
    SidebarConfig config;
    config.items = {section("vault", 0), section("vault", 1)};
    config.customItems = {custom("C", 2)};
    config.groups = {group("G", 3)};
    config.toggleSectionVisibility(QStringLiteral("vault"));
    config.toggleCustomItemVisibility(QStringLiteral("C"));
    config.toggleGroupVisibility(QStringLiteral("G"));
    EXPECT_FALSE(config.items[0].isVisible);
    EXPECT_TRUE(config.items[1].isVisible);
    EXPECT_FALSE(config.customItems[0].isVisible);
    EXPECT_FALSE(config.groups[0].isVisible);
    const SidebarConfig before = config;
    config.toggleSectionVisibility(QStringLiteral("Vault"));
    EXPECT_EQ(config, before);
}

TEST(SidebarEntry, IdentitiesByKind)
{
    EXPECT_EQ(SidebarEntry::builtIn(section("vault", 0)).id(), QStringLiteral("section:vault"));
    EXPECT_EQ(SidebarEntry::groupEntry(group("G1", 0), {}).id(), QStringLiteral("group:G1"));
    EXPECT_EQ(SidebarEntry::customItem(custom("X", 0)).id(), QStringLiteral("custom:X"));
}

TEST(SidebarConfig, RgbComponentsReadsOnlySixDigits)
{
    const RgbComponents orange{1.0, 128.0 / 255.0, 0.0};
    const std::pair<std::optional<QString>, std::optional<RgbComponents>> cases[] = {
        {QStringLiteral("ff8000"), orange},
        {QStringLiteral("#ff8000"), orange},
        {QStringLiteral("##FF8000#"), orange},
        {QStringLiteral("+f8000"), RgbComponents{15.0 / 255.0, 128.0 / 255.0, 0.0}},
        {QStringLiteral("-00000"), RgbComponents{0, 0, 0}},
        {QStringLiteral("-00001"), std::nullopt},
        {QStringLiteral("f80"), std::nullopt},
        {QStringLiteral("ff8000cc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("zzzzzz"), std::nullopt},
        {QStringLiteral("ff#800"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [hex, expected] : cases) {
        CustomMenuItem item;
        item.colorHex = hex;
        SidebarGroup g;
        g.colorHex = hex;
        EXPECT_EQ(item.rgbComponents(), expected) << hex.value_or(QStringLiteral("<none>")).toStdString();
        EXPECT_EQ(g.rgbComponents(), expected) << hex.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(SidebarConfig, IsLocalhostByHost)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://localhost:3000", true},      {"https://127.0.0.1:8443/app", true}, {"http://0.0.0.0", true},
        {"https://example.com", false},       {"http://localhost.example.com", false},
        {"localhost:3000", false}, // a scheme, not a host
        {"not a url", false},                 {"", false},                          {"file:///tmp/x", false},
    };
    for (const auto& [url, local] : cases) {
        CustomMenuItem item;
        item.urlString = QString::fromLatin1(url);
        EXPECT_EQ(item.isLocalhost(), local) << url;
    }
}
