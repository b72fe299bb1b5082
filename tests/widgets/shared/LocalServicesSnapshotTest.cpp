#include "core/time/Clock.h"
#include "widgets/shared/LocalServicesSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace pellory;
using namespace pellory::widgets;

namespace {

std::optional<LocalServicesSnapshot> read(const char* text)
{
    return decodeSnapshot<LocalServicesSnapshot>(QByteArrayView(text));
}

const QDateTime pinned = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07Z"), Qt::ISODate);

} // namespace

TEST(LocalServicesSnapshot, EmptyObjectTakesEveryDefaultAndTheMomentOfReading)
{
    time::ManualClock clock(pinned);
    time::ClockOverride use(clock);
    const auto snapshot = read("{}");
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->activePorts.isEmpty());
    EXPECT_FALSE(snapshot->hasConflicts);
    EXPECT_EQ(snapshot->memoryPressure, "normal");
    EXPECT_EQ(snapshot->generatedAt, pinned);
}

TEST(LocalServicesSnapshot, PortDefaultsAndFreeMemoryPressureText)
{
    const auto snapshot = read(R"({"activePorts":[{"port":5432}],"memoryPressure":"unknown","generatedAt":null})");
    ASSERT_TRUE(snapshot);
    ASSERT_EQ(snapshot->activePorts.size(), 1);
    const auto& port = snapshot->activePorts.first();
    EXPECT_EQ(port.port, 5432);
    EXPECT_EQ(port.serviceName, "");
    EXPECT_EQ(port.pid, 0);
    EXPECT_EQ(port.protocolType, "TCP");
    EXPECT_EQ(snapshot->memoryPressure, "unknown");
}

struct BadSnapshot {
    const char* name;
    const char* json;
};

class LocalServicesSnapshotFails : public ::testing::TestWithParam<BadSnapshot> { };

TEST_P(LocalServicesSnapshotFails, NothingOfItIsTaken)
{
    EXPECT_FALSE(read(GetParam().json)) << GetParam().json;
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalServicesSnapshotFails,
    ::testing::Values(BadSnapshot{"portMissing", R"({"activePorts":[{"port":80,"pid":1},{"pid":2}]})"},
                      BadSnapshot{"flagAsText", R"({"hasConflicts":"no"})"},
                      BadSnapshot{"pressureAsNumber", R"({"memoryPressure":2})"},
                      BadSnapshot{"dateAsText", R"({"generatedAt":"2026-01-01T00:00:00Z"})"},
                      BadSnapshot{"pidAsText", R"({"activePorts":[{"port":80,"pid":"1"}]})"},
                      BadSnapshot{"portsNotAList", R"({"activePorts":{}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalServicesSnapshot, WritesEveryKeyAndReadsBack)
{
    LocalServicesSnapshot snapshot{{{5173, QStringLiteral("Vite"), 4123, QStringLiteral("TCP")},
                                    {6379, QStringLiteral("Redis"), 88, QStringLiteral("UDP")}},
                                   false,
                                   QStringLiteral("warning"),
                                   QDateTime::fromMSecsSinceEpoch(1767225600123, Qt::UTC)};
    const auto bytes = encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes);
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(object.keys(), (QStringList{"activePorts", "generatedAt", "hasConflicts", "memoryPressure"}));
    EXPECT_TRUE(object.value("generatedAt").isDouble());
    EXPECT_EQ(object.value("activePorts").toArray().first().toObject().keys(),
              (QStringList{"pid", "port", "protocolType", "serviceName"}));
    const auto back = decodeSnapshot<LocalServicesSnapshot>(QByteArrayView(*bytes));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->activePorts, snapshot.activePorts);
    EXPECT_EQ(back->memoryPressure, "warning");
    EXPECT_LE(std::abs(back->generatedAt.msecsTo(snapshot.generatedAt)), 1);
    EXPECT_FALSE(LocalServicesSnapshot::placeholder().generatedAt.isNull());
}
