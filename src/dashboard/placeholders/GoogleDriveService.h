#pragma once

// PLACEHOLDER for the Google Drive client: the recent-files list, the
// synchronisation flag and time, and loadRecentFiles over a pluggable
// loader. A failed load never puts sample files in the list: it keeps what
// was there and records the failure in lastError.

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pellory::dashboard {

struct DriveFile {
    QString id;
    QString name;
    QString mimeType;
    std::optional<QString> webViewLink;
    QDateTime modifiedTime;

    // Symbol name, display colour and short label by the file's kind.
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QString typeLabel() const;
};

class GoogleDriveService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    // Reads the signed-in account's recent files (at most 50, most recently
    // viewed first); throws std::exception with a user-facing message.
    using Loader = std::function<QCoro::Task<QList<DriveFile>>()>;

    using QObject::QObject;
    static GoogleDriveService& shared();

    [[nodiscard]] const QList<DriveFile>& recentFiles() const { return m_recentFiles; }
    void setRecentFiles(const QList<DriveFile>& files);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    [[nodiscard]] const std::optional<QDateTime>& lastSyncDate() const { return m_lastSyncDate; }
    void setLastSyncDate(const std::optional<QDateTime>& date);
    // The message of the last failed load; empty after a successful one.
    [[nodiscard]] QString lastError() const { return m_lastError; }

    void setLoader(Loader loader) { m_loader = std::move(loader); }
    // Never fails to its caller; sets neither isLoading nor lastSyncDate.
    QCoro::Task<> loadRecentFiles();
    [[nodiscard]] int loadCount() const { return m_loads; }

signals:
    void recentFilesChanged();
    void isLoadingChanged();
    void lastSyncDateChanged();
    void lastErrorChanged();

private:
    void setLastError(const QString& error);

    QList<DriveFile> m_recentFiles;
    bool m_isLoading = false;
    std::optional<QDateTime> m_lastSyncDate;
    QString m_lastError;
    Loader m_loader;
    int m_loads = 0;
};

} // namespace pellory::dashboard
