#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <type_traits>

#include "core/json/JsonFwd.h"

namespace pellory::widgets {

// State of a repository's latest workflow run, coded as its raw text.
enum class PRReviewCIStatus { passing, failing, pending, none };
// Review state of a pull request, coded as its raw text.
enum class PRReviewStatus { approved, changesRequested, pending };

[[nodiscard]] QString rawValue(PRReviewCIStatus status);
[[nodiscard]] std::optional<PRReviewCIStatus> fromRawValue(std::type_identity<PRReviewCIStatus>, QStringView raw);
[[nodiscard]] QLatin1StringView typeName(std::type_identity<PRReviewCIStatus>);
[[nodiscard]] QString rawValue(PRReviewStatus status);
[[nodiscard]] std::optional<PRReviewStatus> fromRawValue(std::type_identity<PRReviewStatus>, QStringView raw);
[[nodiscard]] QLatin1StringView typeName(std::type_identity<PRReviewStatus>);

// "#RRGGBB" of a CI state: green, red, amber, grey.
[[nodiscard]] QString colorHex(PRReviewCIStatus status);

// The review-queue widget's record, as the app writes it under
// SnapshotKey::prReviewQueue and the widget reads it back. Every key of the
// record and of each item is required.
struct PRReviewQueueSnapshot {
    using CIStatus = PRReviewCIStatus;
    using ReviewStatus = PRReviewStatus;

    // One open pull request; list views key their rows by `id`.
    struct PRItem {
        qint64 id;
        QString title;
        QString repoName; // empty when no cached repository holds it
        QString author;   // the login as GitHub spells it
        qint64 ageHours;
        CIStatus ciStatus;
        ReviewStatus reviewStatus;
        bool isMine;
        qint64 number;

        [[nodiscard]] QJsonObject toJson() const;
        [[nodiscard]] static PRItem fromJson(const json::Value& value);

        friend bool operator==(const PRItem&, const PRItem&) = default;
    };

    QList<PRItem> reviewRequested; // by other people, at most 10
    QList<PRItem> myOpenPRs;       // the user's own, at most 5
    bool isConnected;
    QDateTime generatedAt;

    // Three pull requests waiting for review and one of the user's own,
    // connected; stamped with the process clock at each call.
    [[nodiscard]] static PRReviewQueueSnapshot placeholder();

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static PRReviewQueueSnapshot fromJson(const json::Value& value);

    friend bool operator==(const PRReviewQueueSnapshot&, const PRReviewQueueSnapshot&) = default;
};

} // namespace pellory::widgets
