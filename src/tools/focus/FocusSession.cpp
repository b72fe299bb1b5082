#include "tools/focus/FocusSession.h"

#include "core/time/Clock.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::focus {

namespace {
// Seconds since 2001-01-01 UTC, as every stored date of the app.
const QDateTime kReferenceDate(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
} // namespace

FocusSession FocusSession::make(std::optional<QString> taskId, QString taskTitle, int durationSeconds, bool completed)
{
    return {QUuid::createUuid().toString(QUuid::WithoutBraces), std::move(taskId), std::move(taskTitle),
            durationSeconds, completed, time::now()};
}

bool FocusSession::insert(const QString& connectionName) const
{
    QJsonObject payload{{u"id"_s, id},
                        {u"taskTitle"_s, taskTitle},
                        {u"durationSeconds"_s, durationSeconds},
                        {u"completed"_s, completed},
                        {u"sessionDate"_s, kReferenceDate.msecsTo(sessionDate) / 1000.0}};
    if (taskId)
        payload.insert(u"taskId"_s, *taskId);
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen())
        return false;
    QSqlQuery query(database);
    query.prepare(u"INSERT INTO focus_session (id, payload) VALUES (?, ?)"_s);
    query.addBindValue(id);
    query.addBindValue(QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
    return query.exec();
}

QList<FocusSession> FocusSession::all(const QString& connectionName)
{
    QList<FocusSession> sessions;
    QSqlDatabase database = QSqlDatabase::database(connectionName, false);
    if (!database.isOpen())
        return sessions;
    QSqlQuery query(u"SELECT payload FROM focus_session ORDER BY rowid"_s, database);
    while (query.next()) {
        const QJsonObject o = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        FocusSession session;
        session.id = o.value(u"id"_s).toString();
        if (o.contains(u"taskId"_s))
            session.taskId = o.value(u"taskId"_s).toString();
        session.taskTitle = o.value(u"taskTitle"_s).toString();
        session.durationSeconds = o.value(u"durationSeconds"_s).toInt();
        session.completed = o.value(u"completed"_s).toBool();
        session.sessionDate = kReferenceDate.addMSecs(qint64(o.value(u"sessionDate"_s).toDouble() * 1000));
        sessions.append(session);
    }
    return sessions;
}

} // namespace pellory::focus
