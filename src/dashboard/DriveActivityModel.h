#pragma once

// The logic of the "Drive Activity" card: whether Drive is connected, when
// the recent files are stale, the Today / This Week / Earlier grouping and
// the card's four content states. The card's QML only draws this.

#include "dashboard/DashboardServices.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimeZone>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::dashboard {

using google::DriveFile;

// One row of the card: one Drive file (nothing is merged).
struct DriveFileGroup {
    QString id;
    QString name;
    QString icon;
    // A design token or an sRGB text, as the Drive records give it.
    QString iconColor;
    QString typeLabel;
    QDateTime modifiedTime;
    std::optional<QString> webViewLink;
};

struct DriveFileGroups {
    QList<DriveFileGroup> today;
    QList<DriveFileGroup> thisWeek;
    QList<DriveFileGroup> earlier;
};

// Sorts `files` into the three sections by calendar day in `zone`, keeping
// the list's order within each.
[[nodiscard]] DriveFileGroups groupDriveFiles(const QList<DriveFile>& files, const QDateTime& now,
                                              const QTimeZone& zone = QTimeZone::systemTimeZone());
// Whole calendar days from `from` to `to` in `zone` (negative when `to` is earlier).
[[nodiscard]] std::optional<qint64> wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone);
// True without a last sync, or when it is more than an hour old.
[[nodiscard]] bool driveNeedsRefresh(const std::optional<QDateTime>& lastSyncDate, const QDateTime& now);

class DriveActivityModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDriveConnected READ isDriveConnected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    // "notConnected", "loading", "error", "empty" or "list"; "error" while the
    // recent list is the labelled sample set
    Q_PROPERTY(QString contentState READ contentState NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    // [{title, rows: [{id, name, icon, iconColor, typeLabel, modifiedText, hasLink}], showViewAll}]
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    static constexpr int earlierLimit = 10;

    explicit DriveActivityModel(QObject* parent = nullptr);
    DriveActivityModel(DashboardServices services, QObject* parent = nullptr);

    [[nodiscard]] bool isDriveConnected() const;
    [[nodiscard]] bool needsRefresh() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString contentState() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QVariantList sections() const;

    // The card was shown: loads once when connected and stale.
    Q_INVOKABLE void cardShown();
    // The header's refresh button: loads whatever the state.
    Q_INVOKABLE void refreshNow();
    // Opens the file's page in the default browser; nothing without a valid link.
    Q_INVOKABLE void openFile(const QString& fileId);
    // "Open Google Drive" and "View all in Google Drive →".
    Q_INVOKABLE void openDriveSection();

    // The clock the card reads (tests pin it).
    void setNow(std::optional<QDateTime> now) { m_now = std::move(now); emit changed(); }

signals:
    void changed();

private:
    [[nodiscard]] QDateTime now() const { return m_now.value_or(QDateTime::currentDateTime()); }
    [[nodiscard]] std::optional<DriveFile> fileById(const QString& id) const;

    DashboardServices m_services;
    std::optional<QDateTime> m_now;
};

} // namespace pellory::dashboard
