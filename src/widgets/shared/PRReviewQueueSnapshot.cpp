#include "widgets/shared/PRReviewQueueSnapshot.h"

#include "core/text/EnumText.h"
#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace pellory::widgets {

namespace {

constexpr std::array<std::pair<PRReviewCIStatus, QStringView>, 4> kCIStatuses{{
    {PRReviewCIStatus::passing, u"passing"},
    {PRReviewCIStatus::failing, u"failing"},
    {PRReviewCIStatus::pending, u"pending"},
    {PRReviewCIStatus::none, u"none"},
}};

constexpr std::array<std::pair<PRReviewStatus, QStringView>, 3> kReviewStatuses{{
    {PRReviewStatus::approved, u"approved"},
    {PRReviewStatus::changesRequested, u"changesRequested"},
    {PRReviewStatus::pending, u"pending"},
}};

} // namespace

QString rawValue(PRReviewCIStatus status) { return enumtext::toText(status, kCIStatuses); }

std::optional<PRReviewCIStatus> fromRawValue(std::type_identity<PRReviewCIStatus>, QStringView raw)
{
    return enumtext::fromTable(raw, kCIStatuses);
}

QLatin1StringView typeName(std::type_identity<PRReviewCIStatus>) { return "CIStatus"_L1; }

QString rawValue(PRReviewStatus status) { return enumtext::toText(status, kReviewStatuses); }

std::optional<PRReviewStatus> fromRawValue(std::type_identity<PRReviewStatus>, QStringView raw)
{
    return enumtext::fromTable(raw, kReviewStatuses);
}

QLatin1StringView typeName(std::type_identity<PRReviewStatus>) { return "ReviewStatus"_L1; }

QString colorHex(PRReviewCIStatus status)
{
    switch (status) {
    case PRReviewCIStatus::passing:
        return u"#22C55E"_s;
    case PRReviewCIStatus::failing:
        return u"#EF4444"_s;
    case PRReviewCIStatus::pending:
        return u"#F59E0B"_s;
    case PRReviewCIStatus::none:
        break;
    }
    return u"#6B7280"_s;
}

QJsonObject PRReviewQueueSnapshot::PRItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("title"_L1, title)
        .put("repoName"_L1, repoName)
        .put("author"_L1, author)
        .put("ageHours"_L1, ageHours)
        .put("ciStatus"_L1, ciStatus)
        .put("reviewStatus"_L1, reviewStatus)
        .put("isMine"_L1, isMine)
        .put("number"_L1, number)
        .take();
}

PRReviewQueueSnapshot::PRItem PRReviewQueueSnapshot::PRItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<qint64>("id"_L1),
        o.required<QString>("title"_L1),
        o.required<QString>("repoName"_L1),
        o.required<QString>("author"_L1),
        o.required<qint64>("ageHours"_L1),
        o.required<CIStatus>("ciStatus"_L1),
        o.required<ReviewStatus>("reviewStatus"_L1),
        o.required<bool>("isMine"_L1),
        o.required<qint64>("number"_L1),
    };
}

PRReviewQueueSnapshot PRReviewQueueSnapshot::placeholder()
{
    return {
        {
            {1, u"Add user authentication flow"_s, u"my-saas"_s, u"Mira"_s, 2, CIStatus::passing, ReviewStatus::pending, false, 234},
            {2, u"Fix mobile layout on dashboard"_s, u"frontend"_s, u"Tobias"_s, 5, CIStatus::failing, ReviewStatus::pending, false, 89},
            {3, u"Update dependencies"_s, u"api-server"_s, u"Ines"_s, 1, CIStatus::pending, ReviewStatus::pending, false, 156},
        },
        {
            {4, u"Refactor payment service"_s, u"api-server"_s, u"me"_s, 8, CIStatus::passing, ReviewStatus::pending, true, 178},
        },
        true,
        time::now(),
    };
}

QJsonObject PRReviewQueueSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("reviewRequested"_L1, reviewRequested)
        .put("myOpenPRs"_L1, myOpenPRs)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

PRReviewQueueSnapshot PRReviewQueueSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    return {
        o.required<QList<PRItem>>("reviewRequested"_L1),
        o.required<QList<PRItem>>("myOpenPRs"_L1),
        o.required<bool>("isConnected"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
