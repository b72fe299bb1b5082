// The review-queue widget's record: every key written, dates as seconds since
// 2001, strict decoding of keys and status texts, the colours and the sample.
#include "widgets/shared/PRReviewQueueSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace pellory;
using namespace Qt::StringLiterals;
using widgets::PRReviewQueueSnapshot;
using CIStatus = PRReviewQueueSnapshot::CIStatus;
using ReviewStatus = PRReviewQueueSnapshot::ReviewStatus;

namespace {

const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 30, 15, 250), Qt::UTC);

PRReviewQueueSnapshot sample()
{
    return {
        {{41, u"Fix \"quotes\" <b>"_s, u"api"_s, u"Octo-Cat"_s, 119, CIStatus::failing, ReviewStatus::approved, false, 7}},
        {{42, u"Mine"_s, QString(), u"me"_s, -1, CIStatus::none, ReviewStatus::changesRequested, true, 8}},
        true,
        kMoment,
    };
}

QJsonObject objectOf(const QByteArray& bytes) { return QJsonDocument::fromJson(bytes).object(); }

} // namespace

TEST(PRReviewQueueSnapshot, RoundTripsWithEveryKeyAndTheDateInSecondsSince2001)
{
    const auto bytes = widgets::encodeSnapshot(sample());
    ASSERT_TRUE(bytes);
    const QJsonObject json = objectOf(*bytes);
    EXPECT_EQ(json.keys(), (QStringList{"generatedAt", "isConnected", "myOpenPRs", "reviewRequested"}));
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(json.value("generatedAt").toDouble(), double(reference.msecsTo(kMoment)) / 1000.0);
    const QJsonObject item = json.value("reviewRequested").toArray().first().toObject();
    EXPECT_EQ(item.keys(), (QStringList{"ageHours", "author", "ciStatus", "id", "isMine", "number", "repoName",
                                        "reviewStatus", "title"}));
    EXPECT_EQ(item.value("ciStatus").toString(), u"failing"_s);
    EXPECT_EQ(item.value("reviewStatus").toString(), u"approved"_s);
    EXPECT_EQ(json.value("myOpenPRs").toArray().first().toObject().value("reviewStatus").toString(),
              u"changesRequested"_s);

    const auto decoded = widgets::decodeSnapshot<PRReviewQueueSnapshot>(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, sample());
    EXPECT_EQ(decoded->generatedAt, kMoment);
}

TEST(PRReviewQueueSnapshot, EveryStatusTextRoundTripsAndNothingElseDecodes)
{
    for (const CIStatus status : {CIStatus::passing, CIStatus::failing, CIStatus::pending, CIStatus::none}) {
        PRReviewQueueSnapshot snapshot = sample();
        snapshot.reviewRequested[0].ciStatus = status;
        const auto decoded = widgets::decodeSnapshot<PRReviewQueueSnapshot>(*widgets::encodeSnapshot(snapshot));
        ASSERT_TRUE(decoded) << widgets::rawValue(status).toStdString();
        EXPECT_EQ(decoded->reviewRequested[0].ciStatus, status);
    }
    for (const ReviewStatus status : {ReviewStatus::approved, ReviewStatus::changesRequested, ReviewStatus::pending}) {
        PRReviewQueueSnapshot snapshot = sample();
        snapshot.reviewRequested[0].reviewStatus = status;
        const auto decoded = widgets::decodeSnapshot<PRReviewQueueSnapshot>(*widgets::encodeSnapshot(snapshot));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->reviewRequested[0].reviewStatus, status);
    }
    EXPECT_EQ(widgets::fromRawValue(std::type_identity<CIStatus>{}, u"Passing"), std::nullopt);
    EXPECT_EQ(widgets::fromRawValue(std::type_identity<ReviewStatus>{}, u"changes_requested"), std::nullopt);
}

TEST(PRReviewQueueSnapshot, AnyMissingKeyOrUnknownTextFailsTheWholeSnapshot)
{
    const QJsonObject good = objectOf(*widgets::encodeSnapshot(sample()));
    struct Case {
        const char* name;
        std::function<void(QJsonObject& item)> spoil;
    };
    const Case itemCases[] = {
        {"ciStatus unknown", [](QJsonObject& item) { item["ciStatus"] = u"unknown"_s; }},
        {"reviewStatus unknown", [](QJsonObject& item) { item["reviewStatus"] = u"PENDING"_s; }},
        {"isMine missing", [](QJsonObject& item) { item.remove("isMine"); }},
        {"repoName missing", [](QJsonObject& item) { item.remove("repoName"); }},
        {"id as text", [](QJsonObject& item) { item["id"] = u"41"_s; }},
        {"isMine as number", [](QJsonObject& item) { item["isMine"] = 0; }},
    };
    for (const Case& c : itemCases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = good;
        QJsonArray list = json.value("reviewRequested").toArray();
        QJsonObject item = list.first().toObject();
        c.spoil(item);
        list[0] = item;
        json["reviewRequested"] = list;
        EXPECT_FALSE(widgets::decodeSnapshot<PRReviewQueueSnapshot>(QJsonDocument(json).toJson()));
    }
    for (const char* key : {"reviewRequested", "myOpenPRs", "isConnected", "generatedAt"}) {
        SCOPED_TRACE(key);
        QJsonObject json = good;
        json.remove(QLatin1String(key));
        EXPECT_FALSE(widgets::decodeSnapshot<PRReviewQueueSnapshot>(QJsonDocument(json).toJson()));
    }
}

TEST(PRReviewQueueSnapshot, CIColoursAndTheSample)
{
    EXPECT_EQ(widgets::colorHex(CIStatus::passing), u"#22C55E"_s);
    EXPECT_EQ(widgets::colorHex(CIStatus::failing), u"#EF4444"_s);
    EXPECT_EQ(widgets::colorHex(CIStatus::pending), u"#F59E0B"_s);
    EXPECT_EQ(widgets::colorHex(CIStatus::none), u"#6B7280"_s);

    const PRReviewQueueSnapshot sample = PRReviewQueueSnapshot::placeholder();
    EXPECT_TRUE(sample.isConnected);
    ASSERT_EQ(sample.reviewRequested.size(), 3);
    ASSERT_EQ(sample.myOpenPRs.size(), 1);
    const struct {
        qint64 id, number, ageHours;
        QString title, repo;
        CIStatus ci;
    } expected[] = {{1, 234, 2, u"Add user authentication flow"_s, u"my-saas"_s, CIStatus::passing},
                    {2, 89, 5, u"Fix mobile layout on dashboard"_s, u"frontend"_s, CIStatus::failing},
                    {3, 156, 1, u"Update dependencies"_s, u"api-server"_s, CIStatus::pending}};
    QStringList authors;
    for (int i = 0; i < 3; ++i) {
        const auto& item = sample.reviewRequested[i];
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.number, expected[i].number);
        EXPECT_EQ(item.ageHours, expected[i].ageHours);
        EXPECT_EQ(item.title, expected[i].title);
        EXPECT_EQ(item.repoName, expected[i].repo);
        EXPECT_EQ(item.ciStatus, expected[i].ci);
        EXPECT_EQ(item.reviewStatus, ReviewStatus::pending);
        EXPECT_FALSE(item.isMine);
        authors.append(item.author);
    }
    authors.removeDuplicates();
    EXPECT_EQ(authors.size(), 3);
    const auto& mine = sample.myOpenPRs.first();
    EXPECT_EQ(mine, (PRReviewQueueSnapshot::PRItem{4, u"Refactor payment service"_s, u"api-server"_s, u"me"_s, 8,
                                                   CIStatus::passing, ReviewStatus::pending, true, 178}));
    EXPECT_TRUE(widgets::encodeSnapshot(sample));
}
