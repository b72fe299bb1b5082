#pragma once

// One line of an activity feed (the dashboard's and the team feed's): what
// happened, where, by whom and when.

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace pellory::agents {

enum class ActivitySource { github, bitbucket, marrowby, local };
enum class ActivityEventType { commit, pr, issue, pipeline, agentEvent, approval, cronJob };

namespace activitysource {
[[nodiscard]] QString rawValue(ActivitySource source);
// Exact, case-sensitive.
[[nodiscard]] std::optional<ActivitySource> initRawValue(const QString& raw);
} // namespace activitysource

namespace activityeventtype {
[[nodiscard]] QString rawValue(ActivityEventType type);
// Exact, case-sensitive.
[[nodiscard]] std::optional<ActivityEventType> initRawValue(const QString& raw);
} // namespace activityeventtype

// An item as producers make it; the row reads it through its gadget properties.
struct ActivityFeedItem {
    Q_GADGET
    Q_PROPERTY(QString actorName MEMBER actorName)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString repoName MEMBER repoName)
    Q_PROPERTY(QColor repoColor MEMBER repoColor)
    Q_PROPERTY(QDateTime timestamp MEMBER timestamp)
    // What the row draws from the source and the event type.
    Q_PROPERTY(QString sourceIcon READ sourceIcon)
    Q_PROPERTY(QString sourceColor READ sourceColor)
    Q_PROPERTY(QString eventLabel READ eventLabel)

public:
    QUuid id;
    QDateTime timestamp;
    ActivitySource source = ActivitySource::local;
    ActivityEventType eventType = ActivityEventType::commit;
    QString repoName;
    QColor repoColor;
    QString actorName;
    std::optional<QUrl> actorAvatarURL;
    QString title;
    std::optional<QString> body;
    std::optional<QUrl> url;

    // The source's symbol name.
    [[nodiscard]] QString sourceIcon() const;
    // The source's colour: "#RRGGBB", or a palette colour's name ("hvPrimary").
    [[nodiscard]] QString sourceColor() const;
    // The event type's label ("Pull Request").
    [[nodiscard]] QString eventLabel() const;
};

} // namespace pellory::agents

Q_DECLARE_METATYPE(pellory::agents::ActivityFeedItem)
