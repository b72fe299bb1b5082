#include "integrations/google/drive/GoogleDriveActivityModel.h"

#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::google {

GoogleDriveActivityModel::GoogleDriveActivityModel(QObject* parent)
    : GoogleDriveActivityModel(DriveContext::current(), parent)
{
}

GoogleDriveActivityModel::GoogleDriveActivityModel(DriveContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    connect(m_context.drive, &GoogleDriveService::activityItemsChanged, this, &GoogleDriveActivityModel::changed);
}

bool GoogleDriveActivityModel::isEmpty() const { return m_context.drive->activityItems().isEmpty(); }

QStringList GoogleDriveActivityModel::actors() const
{
    QStringList names;
    for (const DriveActivityItem& item : m_context.drive->activityItems()) {
        if (!names.contains(item.actorName))
            names.append(item.actorName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void GoogleDriveActivityModel::setActorFilter(const QString& actor)
{
    if (actor == m_actorFilter)
        return;
    m_actorFilter = actor;
    emit changed();
}

void GoogleDriveActivityModel::toggleActor(const QString& actor)
{
    setActorFilter(m_actorFilter == actor ? QString() : actor);
}

QString GoogleDriveActivityModel::dayLabel(const QDate& day)
{
    const QDate today = time::now().toLocalTime().date();
    if (day == today)
        return u"Today"_s;
    if (day == today.addDays(-1))
        return u"Yesterday"_s;
    return time::weekdayMonthDayText(day.startOfDay());
}

QVariantList GoogleDriveActivityModel::groups() const
{
    QList<QDate> days;
    QHash<QDate, QVariantList> rows;
    for (const DriveActivityItem& item : m_context.drive->activityItems()) {
        if (!m_actorFilter.isEmpty() && item.actorName != m_actorFilter)
            continue;
        const QDate day = item.timestamp.toLocalTime().date();
        if (!rows.contains(day))
            days.append(day);
        rows[day].append(QVariantMap{
            {u"id"_s, item.id},
            {u"actor"_s, item.actorName},
            {u"sentence"_s, item.action.label()},
            {u"actionIcon"_s, item.action.icon()},
            {u"actionColor"_s, item.action.color()},
            {u"targetIcon"_s, item.targetIcon()},
            {u"targetColor"_s, item.targetColor()},
            {u"target"_s, item.targetName},
            {u"when"_s, time::relativePhrase(item.timestamp, time::RelativePresentation::Named, time::RelativeUnits::Wide)},
        });
    }
    QVariantList out;
    for (const QDate& day : days) {
        QVariantList dayRows = rows.value(day);
        for (qsizetype i = 0; i < dayRows.size(); ++i) {
            QVariantMap row = dayRows[i].toMap();
            row.insert(u"last"_s, i == dayRows.size() - 1);
            dayRows[i] = row;
        }
        out.append(QVariantMap{{u"day"_s, dayLabel(day)}, {u"rows"_s, dayRows}});
    }
    return out;
}

} // namespace pellory::google
