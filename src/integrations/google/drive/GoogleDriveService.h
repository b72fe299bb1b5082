#pragma once

// The application's one client of the Drive v3 interface. It keeps the
// user's Drive as lists (top of My Drive, the open folder, shared with me,
// recent, starred, the Bin, shared drives, quota, activity) that the Drive
// screens and cards show. Loads never fail towards their callers: a load that
// cannot get real data stores the labelled sample set instead, and while a
// list holds samples nothing is sent or changed for its items. File
// operations change the lists first, then send their request. Main thread only.

#include "core/http/HttpPipeline.h"
#include "integrations/google/drive/DriveRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <stop_token>

namespace pellory::google {

struct DriveFolderEntry {
    QString id;
    QString name;
    friend bool operator==(const DriveFolderEntry&, const DriveFolderEntry&) = default;
};

// The lists that may hold sample data, each flagged on its own.
enum class DriveList { myDrive, currentFolder, sharedWithMe, recent, starred, sharedDrives, quota };

// A permission change the server did not accept, with the text to show.
class DriveRequestError : public std::exception {
public:
    explicit DriveRequestError(QString description);
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

class GoogleDriveService final : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1StringView baseUrlSetting{"google.apiBaseURL"};
    static constexpr QLatin1StringView apiPrefix{"drive/v3/"};
    [[nodiscard]] static QUrl defaultBaseUrl();

    struct Dependencies {
        // The bearer token; its failure sends nothing.
        std::function<QCoro::Task<QString>()> accessToken;
        // Read once, at creation: signed in starts a full sync.
        std::function<bool()> isAuthenticated;
        // The signed-in user's name and address, and where the about load puts them.
        std::function<std::pair<QString, QString>()> user;
        std::function<void(const QString& name, const QString& email)> setUser;
        // Forgets the Google tokens.
        std::function<void()> signOutOfGoogle;
        std::function<void(const QUrl&)> openUrl;
        QUrl baseUrl = defaultBaseUrl();
    };

    explicit GoogleDriveService(Dependencies dependencies, QObject* parent = nullptr);
    ~GoogleDriveService() override;

    [[nodiscard]] static GoogleDriveService& shared();

    [[nodiscard]] const QList<DriveFile>& myDriveFiles() const { return m_myDriveFiles; }
    [[nodiscard]] const QList<DriveFile>& currentFolderFiles() const { return m_currentFolderFiles; }
    [[nodiscard]] const QList<DriveFolderEntry>& folderStack() const { return m_folderStack; }
    [[nodiscard]] const QList<DriveFile>& sharedWithMeFiles() const { return m_sharedWithMeFiles; }
    [[nodiscard]] const QList<DriveFile>& recentFiles() const { return m_recentFiles; }
    [[nodiscard]] const QList<DriveFile>& starredFiles() const { return m_starredFiles; }
    [[nodiscard]] const QList<DriveFile>& trashedFiles() const { return m_trashedFiles; }
    [[nodiscard]] const QList<DriveSharedDrive>& sharedDrives() const { return m_sharedDrives; }
    [[nodiscard]] const DriveStorageQuota& storageQuota() const { return m_storageQuota; }
    [[nodiscard]] const QList<DriveActivityItem>& activityItems() const { return m_activityItems; }
    [[nodiscard]] const QList<DrivePermission>& selectedFilePermissions() const { return m_permissions; }
    [[nodiscard]] const std::optional<QString>& permissionsError() const { return m_permissionsError; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingPermissions() const { return m_isLoadingPermissions; }
    [[nodiscard]] bool isSyncing() const { return m_isSyncing; }
    void setIsSyncing(bool value);
    [[nodiscard]] const std::optional<QDateTime>& lastSyncDate() const { return m_lastSyncDate; }
    [[nodiscard]] const QList<DriveFile>& searchResults() const { return m_searchResults; }
    [[nodiscard]] bool isSearching() const { return m_isSearching; }
    // The open folder's files, or the top of My Drive while no folder is open.
    [[nodiscard]] const QList<DriveFile>& currentFiles() const;

    [[nodiscard]] bool isSample(DriveList list) const { return m_sampleLists & (1u << unsigned(list)); }
    // Whether a list that holds this file is sample data.
    [[nodiscard]] bool isSampleItem(const QString& fileId) const;

    // ---- loads ----
    QCoro::Task<> syncAll();
    QCoro::Task<> loadFolder(QString folderId);
    QCoro::Task<> loadRecentFiles();
    QCoro::Task<> loadSharedWithMe();
    QCoro::Task<> loadStarred();
    QCoro::Task<> loadSharedDrives();
    QCoro::Task<> loadStorageQuota();
    void signOut();

    // ---- file operations, search and folders ----
    QCoro::Task<> toggleStar(DriveFile file);
    QCoro::Task<> moveToTrash(DriveFile file);
    QCoro::Task<> restoreFromTrash(DriveFile file);
    QCoro::Task<> emptyTrash();
    QCoro::Task<> createFolder(QString name, QString parentId);
    QCoro::Task<> renameFile(DriveFile file, QString newName);
    QCoro::Task<> search(QString text);
    QCoro::Task<> openFolder(DriveFile folder);
    QCoro::Task<> navigateToBreadcrumb(qsizetype index);
    [[nodiscard]] bool isEmptyingTrash() const { return m_isEmptyingTrash; }

    // ---- sharing ----
    QCoro::Task<> loadPermissions(QString fileId);
    QCoro::Task<> share(QString fileId, QString email, QString role, bool notify);
    QCoro::Task<> updatePermission(QString fileId, QString permissionId, QString role);
    QCoro::Task<> removePermission(QString fileId, QString permissionId);

    void openInBrowser(const DriveFile& file) const;

    // Preview and test seams: a list as a load would leave it.
    void setMyDriveFiles(QList<DriveFile> files, bool sample = false);
    void setTrashedFiles(QList<DriveFile> files);
    void setStorageQuota(DriveStorageQuota quota, bool sample = false);
    void setRecentFiles(QList<DriveFile> files, bool sample = false);
    void setSharedDrives(QList<DriveSharedDrive> drives, bool sample = false);
    void setActivityItems(QList<DriveActivityItem> items);
    void setOpenFolder(QList<DriveFolderEntry> stack, QList<DriveFile> files);
    void setIsLoading(bool value);
    void setLastSyncDateForPreview(QDateTime moment) { setLastSyncDate(std::move(moment)); }
    void setPermissionsForPreview(QList<DrivePermission> permissions, std::optional<QString> error = std::nullopt);

signals:
    void myDriveFilesChanged();
    void currentFolderFilesChanged();
    void folderStackChanged();
    void sharedWithMeFilesChanged();
    void recentFilesChanged();
    void starredFilesChanged();
    void trashedFilesChanged();
    void sharedDrivesChanged();
    void storageQuotaChanged();
    void activityItemsChanged();
    void selectedFilePermissionsChanged();
    void permissionsErrorChanged();
    void isLoadingChanged();
    void isLoadingPermissionsChanged();
    void isSyncingChanged();
    void lastSyncDateChanged();
    void searchResultsChanged();
    void isSearchingChanged();
    void isEmptyingTrashChanged();
    void sampleListsChanged();

private:
    using Signal = void (GoogleDriveService::*)();
    struct FilesLoad {
        QString q;
        QString fields;
        std::optional<QString> orderBy;
        QString pageSize;
    };

    // The body of the answer, any status; throws when no answer came.
    QCoro::Task<http::Response> exchange(QByteArray method, QString pathAndQuery, std::optional<QJsonObject> body,
                                         std::stop_token stop = {});
    QCoro::Task<std::optional<QList<DriveFile>>> fetchFiles(FilesLoad load, std::stop_token stop = {});
    void assignFiles(QList<DriveFile>& field, QList<DriveFile> files, Signal signal);
    void setFlag(bool& field, bool value, Signal signal);
    void setSample(DriveList list, bool sample);
    void setLastSyncDate(std::optional<QDateTime> moment);
    void setPermissions(QList<DrivePermission> permissions);
    void setPermissionsError(std::optional<QString> error);

    Dependencies m_deps;
    http::Pipeline m_api;
    QList<DriveFile> m_myDriveFiles;
    QList<DriveFile> m_currentFolderFiles;
    QList<DriveFolderEntry> m_folderStack;
    QList<DriveFile> m_sharedWithMeFiles;
    QList<DriveFile> m_recentFiles;
    QList<DriveFile> m_starredFiles;
    QList<DriveFile> m_trashedFiles;
    QList<DriveSharedDrive> m_sharedDrives;
    DriveStorageQuota m_storageQuota;
    QList<DriveActivityItem> m_activityItems;
    QList<DrivePermission> m_permissions;
    std::optional<QString> m_permissionsError;
    bool m_isLoading = false;
    bool m_isLoadingPermissions = false;
    bool m_isSyncing = false;
    bool m_isSearching = false;
    bool m_isEmptyingTrash = false;
    std::optional<QDateTime> m_lastSyncDate;
    QList<DriveFile> m_searchResults;
    unsigned m_sampleLists = 0;
    std::stop_source m_searchStop;
    quint64 m_searchGeneration = 0;
};

// The search query's name literal: "\" doubled first, then "'" escaped.
[[nodiscard]] QString driveSearchLiteral(const QString& text);

} // namespace pellory::google
