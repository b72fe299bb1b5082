// The Supabase display formats and orders, in two locales.

#include "integrations/supabase/SupabaseFormats.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

using namespace pellory;
using namespace pellory::supabase;

namespace {

// Runs the checks once in en_US and once in de_DE (decimal comma), C and Qt side.
class Locales : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        m_previous = QLocale();
        std::setlocale(LC_ALL, GetParam());
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section(u'.', 0, 0)));
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(m_previous);
    }

private:
    QLocale m_previous;
};

} // namespace

TEST_P(Locales, CompactCountsAndSizes)
{
    for (const auto& [n, text] : {std::pair{999LL, "999"}, std::pair{1000LL, "1.0K"}, std::pair{1234LL, "1.2K"},
                                  std::pair{999999LL, "1000.0K"}, std::pair{1000000LL, "1.0M"}, std::pair{2500000LL, "2.5M"}})
        EXPECT_EQ(compactUserCount(n), QString::fromLatin1(text)) << n;
    for (const auto& [n, text] : {std::pair{1000LL, "1000"}, std::pair{1001LL, "1.0K"}, std::pair{1000000LL, "1000.0K"},
                                  std::pair{1000001LL, "1.0M"}})
        EXPECT_EQ(compactRowCount(n), QString::fromLatin1(text)) << n;
    for (const auto& [n, text] : {std::pair{0LL, "0 B"}, std::pair{1000LL, "1000 B"}, std::pair{1001LL, "1 KB"}, std::pair{1234LL, "1 KB"},
                                  std::pair{1500000LL, "1.5 MB"},
                                  std::pair{999999LL, "1000 KB"}, std::pair{2500000LL, "2.5 MB"}})
        EXPECT_EQ(compactByteSize(n), QString::fromLatin1(text)) << n;
    for (const auto& [n, text] : {std::pair{0LL, "\u2014"}, std::pair{512LL, "512 B"}, std::pair{1023LL, "1023 B"},
                                  std::pair{1024LL, "1 KB"}, std::pair{1536LL, "1 KB"}, std::pair{1048575LL, "1023 KB"},
                                  std::pair{1048576LL, "1.0 MB"}, std::pair{1572864LL, "1.5 MB"}})
        EXPECT_EQ(databaseSizeText(n), QString::fromUtf8(text)) << n;
}

INSTANTIATE_TEST_SUITE_P(Both, Locales, ::testing::Values("en_US.UTF-8", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param).substr(0, 5); });

TEST(SupabaseFormats, ProviderSymbolsAndOrders)
{
    EXPECT_EQ(providerIconName("GitHub"), QStringLiteral("chevron.left.forwardslash.chevron.right"));
    EXPECT_EQ(providerIconName("github"), QStringLiteral("chevron.left.forwardslash.chevron.right"));
    EXPECT_EQ(providerIconName("Google"), QStringLiteral("globe"));
    EXPECT_EQ(providerIconName("apple"), QStringLiteral("apple.logo"));
    for (const char* other : {"email", "phone", ""})
        EXPECT_EQ(providerIconName(QString::fromLatin1(other)), QStringLiteral("envelope.fill")) << other;

    const auto providers = orderedProviderBreakdown({{"email", 12}, {"google", 30}, {"github", 5}, {"phone", 12}});
    QStringList names;
    for (const auto& [name, count] : providers)
        names.append(name);
    EXPECT_EQ(names, (QStringList{"google", "email", "phone", "github"}));

    const QDateTime t(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    QList<data::SupabaseAuthUser> users(4);
    users[0].id = "old";
    users[0].createdAt = t;
    users[1].id = "tieA";
    users[1].createdAt = t.addDays(1);
    users[2].id = "newest";
    users[2].createdAt = t.addDays(2);
    users[3].id = "tieB";
    users[3].createdAt = t.addDays(1);
    QStringList order;
    for (const auto& user : orderedSignUps(users))
        order.append(user.id);
    EXPECT_EQ(order, (QStringList{"newest", "tieA", "tieB", "old"}));
}

TEST(SupabaseFormats, HealthWordsChipsAndTableSizes)
{
    EXPECT_EQ(healthStatusText("ACTIVE_HEALTHY"), QStringLiteral("Healthy"));
    EXPECT_EQ(healthStatusText("COMING_UP"), QStringLiteral("Coming Up"));
    EXPECT_EQ(healthStatusText("INIT_FAILED"), QStringLiteral("Init Failed"));
    EXPECT_EQ(capitalizedWords("realtime"), QStringLiteral("Realtime"));
    EXPECT_TRUE(allHealthy({}));
    EXPECT_FALSE(allHealthy({{"auth", "ACTIVE_HEALTHY"}, {"rest", "active_healthy"}}));
    EXPECT_EQ(mimeChipText("image/*"), QStringLiteral("*"));
    EXPECT_EQ(mimeChipText("plain"), QStringLiteral("plain"));

    for (const auto& [bytes, text] : {std::pair{1023LL, "1023 B"}, std::pair{1024LL, "1 KB"}, std::pair{1048575LL, "1023 KB"},
                                      std::pair{1048576LL, "1 MB"}, std::pair{1572864LL, "1 MB"}})
        EXPECT_EQ(formattedTotalSize(bytes), QString::fromLatin1(text)) << bytes;

    QList<data::SupabaseTable> tables;
    for (const auto& [name, size] : {std::pair{"a", 10}, std::pair{"b", 30}, std::pair{"c", 20}, std::pair{"d", 30}, std::pair{"e", 5}})
        tables.append({QString::fromLatin1(name), 0, size, {}});
    QStringList largest;
    for (const auto& table : largestTables(tables))
        largest.append(table.name);
    EXPECT_EQ(largest, (QStringList{"b", "d", "c"}));
    EXPECT_EQ(totalSizeBytes(tables), 95);
    EXPECT_EQ(formattedTotalSize(totalSizeBytes(tables)), QStringLiteral("95 B"));

    data::SupabaseEdgeFunction unnamed;
    unnamed.slug = "hello";
    EXPECT_EQ(functionDisplayName(unnamed), QStringLiteral("hello"));
    unnamed.name = QString();
    EXPECT_EQ(functionDisplayName(unnamed), QString());
}
