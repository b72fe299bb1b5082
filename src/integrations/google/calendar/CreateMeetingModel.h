#pragma once

// The new-meeting sheet: an instant Meet space with its link and code, or a
// scheduled Calendar event with a Meet conference, a start, a duration and
// invitees. Both tabs share the copied-link mark.

#include "integrations/google/calendar/CalendarContext.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class CreateMeetingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "Instant" or "Schedule".
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY changed)
    Q_PROPERTY(bool didCopyLink READ didCopyLink NOTIFY changed)
    // Instant: {meetingUri, meetingCode} once created, else empty.
    Q_PROPERTY(QVariantMap createdSpace READ createdSpace NOTIFY changed)
    Q_PROPERTY(bool isCreatingInstant READ isCreatingInstant NOTIFY changed)
    Q_PROPERTY(QString instantError READ instantError NOTIFY changed)
    // Schedule.
    Q_PROPERTY(QString meetingTitle READ meetingTitle WRITE setMeetingTitle NOTIFY changed)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY changed)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY changed)
    Q_PROPERTY(QStringList durationLabels READ durationLabels CONSTANT)
    Q_PROPERTY(int durationIndex READ durationIndex WRITE setDurationIndex NOTIFY changed)
    Q_PROPERTY(QString inviteInput READ inviteInput WRITE setInviteInput NOTIFY changed)
    Q_PROPERTY(QStringList invitees READ invitees NOTIFY changed)
    Q_PROPERTY(QString inviteCaption READ inviteCaption NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canSchedule READ canSchedule NOTIFY changed)
    Q_PROPERTY(bool isCreatingScheduled READ isCreatingScheduled NOTIFY changed)
    Q_PROPERTY(QString scheduledError READ scheduledError NOTIFY changed)
    // {title, timeText, link} once scheduled, else empty.
    Q_PROPERTY(QVariantMap scheduledEvent READ scheduledEvent NOTIFY changed)

public:
    explicit CreateMeetingModel(QObject* parent = nullptr);
    CreateMeetingModel(CalendarContext context, QObject* parent);

    // The next quarter hour after `now`, or `now` on one.
    [[nodiscard]] static QDateTime nextQuarterHour(const QDateTime& now);

    [[nodiscard]] const QString& selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] bool didCopyLink() const { return m_didCopyLink; }
    [[nodiscard]] const QVariantMap& createdSpace() const { return m_createdSpace; }
    [[nodiscard]] bool isCreatingInstant() const { return m_isCreatingInstant; }
    [[nodiscard]] const QString& instantError() const { return m_instantError; }
    [[nodiscard]] const QString& meetingTitle() const { return m_meetingTitle; }
    void setMeetingTitle(const QString& title);
    [[nodiscard]] const QDateTime& startDate() const { return m_startDate; }
    void setStartDate(const QDateTime& start);
    [[nodiscard]] int duration() const { return m_duration; }
    void setDuration(int minutes);
    [[nodiscard]] QStringList durationLabels() const;
    [[nodiscard]] int durationIndex() const;
    void setDurationIndex(int index);
    [[nodiscard]] const QString& inviteInput() const { return m_inviteInput; }
    void setInviteInput(const QString& text);
    [[nodiscard]] const QStringList& invitees() const { return m_invitees; }
    [[nodiscard]] QString inviteCaption() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool canSchedule() const;
    [[nodiscard]] bool isCreatingScheduled() const { return m_isCreatingScheduled; }
    [[nodiscard]] const QString& scheduledError() const { return m_scheduledError; }
    [[nodiscard]] const QVariantMap& scheduledEvent() const { return m_scheduledEvent; }

    Q_INVOKABLE void createInstantMeeting();
    Q_INVOKABLE void addInvitee();
    Q_INVOKABLE void removeInvitee(const QString& address);
    Q_INVOKABLE void scheduleMeeting();
    // Puts the link on the clipboard as plain text.
    Q_INVOKABLE void copyLink(const QString& link);

signals:
    void changed();

private:
    CalendarContext m_context;
    QString m_selectedTab = QStringLiteral("Instant");
    bool m_didCopyLink = false;
    QVariantMap m_createdSpace;
    bool m_isCreatingInstant = false;
    QString m_instantError;
    QString m_meetingTitle;
    QDateTime m_startDate;
    int m_duration = 60;
    QString m_inviteInput;
    QStringList m_invitees;
    bool m_isCreatingScheduled = false;
    QString m_scheduledError;
    QVariantMap m_scheduledEvent;
};

} // namespace pellory::google
