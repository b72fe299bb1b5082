#include "state/ComponentRegistry.h"
#include "state/HexColor.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>

using namespace pellory;

TEST(HexColor, ReadsTheLengthRules)
{
    struct Case {
        const char* text;
        int r, g, b, a;
    };
    const Case cases[] = {
        {"#7C6FF7", 0x7C, 0x6F, 0xF7, 255},
        {"7C6FF7", 0x7C, 0x6F, 0xF7, 255},
        {" #7C6FF7! ", 0x7C, 0x6F, 0xF7, 255},
        {"#7c6ff7", 0x7C, 0x6F, 0xF7, 255},
        {"F80", 0xFF, 0x88, 0x00, 255},
        {"#80FF0000", 0xFF, 0, 0, 128},
        {"#FF00", 0, 0, 0, 255},
        {"", 0, 0, 0, 255},
        {"12GG34", 0, 0, 18, 255},
        {"0xFF0000", 255, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QColor color = hexcolor::initHex(QString(c.text));
        EXPECT_EQ(color.red(), c.r) << c.text;
        EXPECT_EQ(color.green(), c.g) << c.text;
        EXPECT_EQ(color.blue(), c.b) << c.text;
        EXPECT_EQ(color.alpha(), c.a) << c.text;
        EXPECT_EQ(color.spec(), QColor::Rgb) << c.text;
    }
}

TEST(HexColor, RepositoryPaletteHoldsTheNineKnownColours)
{
    const QRgb known[] = {0x7C6FF7, 0x4CC9F0, 0x3DCA77, 0xFF8C42, 0xFF4D6A, 0xF72585, 0x4361EE, 0x7209B7, 0x06D6A0};
    const auto& palette = hexcolor::repoPalette();
    ASSERT_EQ(palette.size(), qsizetype(std::size(known)));
    QSet<QRgb> knownSet;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        EXPECT_EQ(palette[i].rgba(), qRgba(qRed(known[i]), qGreen(known[i]), qBlue(known[i]), 255)) << "entry " << i;
        knownSet.insert(palette[i].rgba());
    }
    AppStyle style;
    EXPECT_EQ(style.repoPalette(), palette);

    // Names take one of those nine, all nine get used, and a name keeps its
    // colour however many other names were coloured since.
    QHash<QString, QRgb> given;
    QSet<QRgb> used;
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("team-%1/service-%2").arg(i % 7).arg(i);
        const QRgb colour = hexcolor::repoColor(name).rgba();
        EXPECT_TRUE(knownSet.contains(colour)) << name.toStdString();
        given.insert(name, colour);
        used.insert(colour);
    }
    EXPECT_EQ(used, knownSet);
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        EXPECT_EQ(style.repoColor(it.key()).rgba(), it.value()) << it.key().toStdString();
    EXPECT_TRUE(knownSet.contains(hexcolor::repoColor(QString()).rgba()));
}

TEST(ComponentCatalogue, CountsBySizeWithFirstAndLast)
{
    ComponentRegistry registry;
    struct Case {
        ComponentSize size;
        int count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {ComponentSize::stat, 21, "vercel-build-success-rate-stat", "sentry-errors-stat"},
        {ComponentSize::small, 39, "vercel-status-badge", "active-agent-badge"},
        {ComponentSize::medium, 72, "vercel-latest-deploy", "quick-actions-card"},
        {ComponentSize::large, 53, "vercel-deployment-timeline", "engine-status-widget"},
    };
    EXPECT_EQ(registry.allComponents().size(), 185);
    for (const auto& c : cases) {
        const auto list = registry.componentsOfSize(c.size);
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.first().id, c.first);
        EXPECT_EQ(list.last().id, c.last);
    }
    for (const auto& component : registry.componentsOfSize(ComponentSize::stat))
        EXPECT_EQ(component.category, "stats") << component.id.toStdString();
}

TEST(ComponentCatalogue, CategoriesAndIntegrationsCount)
{
    ComponentRegistry registry;
    EXPECT_EQ(registry.categories(),
              (QStringList{"Google Workspace", "analytics", "communication", "database", "deployment", "github",
                           "infrastructure", "insight", "monitoring", "payments", "productivity", "projectMgmt",
                           "stats", "system"}));
    QHash<QString, int> perCategory;
    QHash<QString, int> perIntegration;
    QSet<QString> ids;
    int none = 0;
    for (const auto& c : registry.allComponents()) {
        ++perCategory[c.category];
        ids.insert(c.id);
        if (c.integrationTypes.isEmpty())
            ++none;
        if (c.integrationTypes.size() == 1)
            ++perIntegration[data::rawValue(c.integrationTypes.first())];
    }
    EXPECT_EQ(ids.size(), 185);
    const QHash<QString, int> expectedCategories{
        {"deployment", 26}, {"database", 23}, {"stats", 21}, {"productivity", 17}, {"github", 14},
        {"payments", 13}, {"analytics", 12}, {"projectMgmt", 12}, {"system", 11}, {"Google Workspace", 10},
        {"insight", 9}, {"monitoring", 8}, {"communication", 5}, {"infrastructure", 4}};
    EXPECT_EQ(perCategory, expectedCategories);
    EXPECT_EQ(none, 38);
    // Entries of one integration each; the two cross-platform cards list four hosts.
    const QHash<QString, int> expectedIntegrations{
        {"vercel", 30}, {"stripe", 20}, {"googleWorkspace", 20}, {"firebase", 16}, {"linear", 10}, {"postHog", 9},
        {"sentry", 9}, {"supabase", 7}, {"obsidian", 7}, {"slack", 5}, {"railway", 3}, {"render", 3},
        {"netlify", 3}, {"notion", 3}};
    EXPECT_EQ(perIntegration, expectedIntegrations);
    for (int row : {165, 168})
        EXPECT_EQ(registry.allComponents()[row - 1].integrationTypes,
                  (QList<data::IntegrationType>{data::IntegrationType::vercel, data::IntegrationType::railway,
                                                data::IntegrationType::render, data::IntegrationType::netlify}));
    for (int row = 140; row <= 153; ++row)
        EXPECT_TRUE(registry.allComponents()[row - 1].integrationTypes.isEmpty()) << row;
    EXPECT_TRUE(componentcatalogue::entry("github-prs-stat").integrationTypes.isEmpty());
}

TEST(ComponentCatalogue, SharedTitlesAreToldApartById)
{
    const auto& badge = componentcatalogue::entry("active-agent-badge");
    const auto& stat = componentcatalogue::entry("active-agents-stat");
    EXPECT_EQ(badge.displayName, "Active Agents");
    EXPECT_EQ(stat.displayName, "Active Agents");
    EXPECT_FALSE(badge == stat);
    ComponentMetadata renamed = badge;
    renamed.displayName = "Other";
    EXPECT_TRUE(renamed == badge);
    EXPECT_EQ(componentcatalogue::entry("connected-integrations-stat").size, ComponentSize::stat);
    EXPECT_EQ(componentcatalogue::entry("engine-status-widget").description, "Marrowby engine connection and health status");
}

TEST(ComponentCatalogue, ReplacingTheListNotifiesOnlyWhenIdsChange)
{
    ComponentRegistry registry;
    QSignalSpy changed(&registry, &ComponentRegistry::allComponentsChanged);
    auto retitled = registry.allComponents();
    for (auto& c : retitled)
        c.displayName = "x";
    registry.setAllComponents(retitled);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(registry.allComponents()[0].displayName, "x");
    auto moved = retitled;
    moved.swapItemsAt(0, 1);
    registry.setAllComponents(moved);
    EXPECT_EQ(changed.count(), 1);
    registry.setAllComponents(moved.mid(1));
    EXPECT_EQ(changed.count(), 2);
}
