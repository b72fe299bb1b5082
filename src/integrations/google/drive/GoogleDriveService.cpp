#include "integrations/google/drive/GoogleDriveService.h"

#include "core/http/UrlEncoding.h"
#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/drive/DriveSamples.h"
#include "ui/design/UrlOpener.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

const QString kFolderFields = u"files(id,name,mimeType,webViewLink,modifiedTime,createdTime,size,ownedByMe,starred,"
                              "trashed,parents,owners,lastModifyingUser,shared,webContentLink,capabilities,sharingUser)"_s;
const QString kRecentFields = u"files(id,name,mimeType,webViewLink,modifiedTime,createdTime,size,ownedByMe,starred,"
                              "parents,owners,lastModifyingUser,shared,capabilities)"_s;
const QString kSharedFields = u"files(id,name,mimeType,webViewLink,modifiedTime,createdTime,size,ownedByMe,starred,"
                              "parents,owners,lastModifyingUser,shared,sharingUser,capabilities)"_s;
const QString kStarredFields =
    u"files(id,name,mimeType,webViewLink,modifiedTime,size,ownedByMe,starred,parents,owners,capabilities)"_s;
const QString kSearchFields =
    u"files(id,name,mimeType,webViewLink,modifiedTime,size,ownedByMe,starred,parents,owners,shared,capabilities)"_s;
const QString kPermissionFields = u"permissions(id,type,role,emailAddress,domain,displayName,photoLink,"
                                  "allowFileDiscovery,deleted,pendingOwner)"_s;

QString query(std::initializer_list<std::pair<const char*, QString>> items)
{
    QString out;
    for (const auto& [name, value] : items) {
        out += out.isEmpty() ? u'?' : u'&';
        out += QLatin1StringView(name) + u'=' + http::encodeQueryValue(value);
    }
    return out;
}

QString segment(const QString& id) { return http::encodePathSegment(id); }

qsizetype firstMatch(const QList<DriveFile>& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].id == id)
            return i;
    }
    return -1;
}

QList<DriveFile> withoutId(QList<DriveFile> list, const QString& id)
{
    list.removeIf([&](const DriveFile& f) { return f.id == id; });
    return list;
}

QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DriveRequestError& e) {
        return e.description();
    } catch (const http::TransportError& e) {
        return e.description();
    } catch (const json::DecodeError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unknown error"_s;
    }
}

// The message of a Drive error reply, else the status.
QString errorOf(const http::Response& answer)
{
    const QJsonValue message = QJsonDocument::fromJson(answer.body).object().value(u"error"_s).toObject().value(u"message"_s);
    if (message.isString() && !message.toString().isEmpty())
        return message.toString();
    return u"Drive answered %1"_s.arg(answer.statusCode);
}

} // namespace

DriveRequestError::DriveRequestError(QString description)
    : m_description(std::move(description))
    , m_what(m_description.toUtf8())
{
}

QString driveSearchLiteral(const QString& text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s);
    escaped.replace(u"'"_s, u"\\'"_s);
    return escaped;
}

QUrl GoogleDriveService::defaultBaseUrl() { return QUrl(u"https://www.googleapis.com"_s); }

GoogleDriveService::GoogleDriveService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_api(m_deps.baseUrl)
{
    if (m_deps.isAuthenticated && m_deps.isAuthenticated()) {
        // Started here, not awaited: the sync runs on while the caller goes on.
        [](QPointer<GoogleDriveService> self) -> QCoro::Task<> {
            if (self)
                co_await self->syncAll();
        }(this);
    }
}

GoogleDriveService::~GoogleDriveService() = default;

GoogleDriveService& GoogleDriveService::shared()
{
    static GoogleDriveService* instance = [] {
        Dependencies deps;
        deps.accessToken = [] { return GoogleAuthService::shared().validAccessToken(); };
        deps.isAuthenticated = [] { return GoogleAuthService::shared().isAuthenticated(); };
        deps.user = [] {
            auto& auth = GoogleAuthService::shared();
            return std::pair<QString, QString>(auth.userDisplayName(), auth.userEmail());
        };
        deps.setUser = [](const QString& name, const QString& email) {
            GoogleAuthService::shared().setUserDisplayName(name);
            GoogleAuthService::shared().setUserEmail(email);
        };
        deps.signOutOfGoogle = [] { GoogleAuthService::shared().signOut(); };
        // Only web addresses leave the app: a link is outside text.
        deps.openUrl = [](const QUrl& url) { UrlOpener::shared().open(url); };
        deps.baseUrl = QUrl(Settings::app().value<QString>(QString(baseUrlSetting), defaultBaseUrl().toString()));
        auto* service = new GoogleDriveService(std::move(deps));
        GoogleAuthService::setSharedDriveSync([service] { return service->syncAll(); });
        return service;
    }();
    return *instance;
}

// ---- state ----

const QList<DriveFile>& GoogleDriveService::currentFiles() const
{
    return m_folderStack.isEmpty() ? m_myDriveFiles : m_currentFolderFiles;
}

bool GoogleDriveService::isSampleItem(const QString& fileId) const
{
    const std::pair<DriveList, const QList<DriveFile>*> lists[] = {
        {DriveList::myDrive, &m_myDriveFiles},       {DriveList::currentFolder, &m_currentFolderFiles},
        {DriveList::sharedWithMe, &m_sharedWithMeFiles}, {DriveList::recent, &m_recentFiles},
        {DriveList::starred, &m_starredFiles},
    };
    for (const auto& [list, files] : lists) {
        if (isSample(list) && firstMatch(*files, fileId) >= 0)
            return true;
    }
    return false;
}

void GoogleDriveService::assignFiles(QList<DriveFile>& field, QList<DriveFile> files, Signal signal)
{
    if (field == files)
        return;
    field = std::move(files);
    emit(this->*signal)();
}

void GoogleDriveService::setFlag(bool& field, bool value, Signal signal)
{
    if (field != value) {
        field = value;
        emit(this->*signal)();
    }
}

void GoogleDriveService::setIsSyncing(bool value) { setFlag(m_isSyncing, value, &GoogleDriveService::isSyncingChanged); }

void GoogleDriveService::setSample(DriveList list, bool sample)
{
    const unsigned bit = 1u << unsigned(list);
    const unsigned next = sample ? (m_sampleLists | bit) : (m_sampleLists & ~bit);
    if (next != m_sampleLists) {
        m_sampleLists = next;
        emit sampleListsChanged();
    }
}

void GoogleDriveService::setLastSyncDate(std::optional<QDateTime> moment)
{
    if (m_lastSyncDate != moment) {
        m_lastSyncDate = std::move(moment);
        emit lastSyncDateChanged();
    }
}

void GoogleDriveService::setPermissions(QList<DrivePermission> permissions)
{
    if (m_permissions == permissions)
        return;
    m_permissions = std::move(permissions);
    emit selectedFilePermissionsChanged();
}

void GoogleDriveService::setPermissionsError(std::optional<QString> error)
{
    if (m_permissionsError != error) {
        m_permissionsError = std::move(error);
        emit permissionsErrorChanged();
    }
}

void GoogleDriveService::setMyDriveFiles(QList<DriveFile> files, bool sample)
{
    assignFiles(m_myDriveFiles, std::move(files), &GoogleDriveService::myDriveFilesChanged);
    setSample(DriveList::myDrive, sample);
}

void GoogleDriveService::setTrashedFiles(QList<DriveFile> files)
{
    assignFiles(m_trashedFiles, std::move(files), &GoogleDriveService::trashedFilesChanged);
}

void GoogleDriveService::setStorageQuota(DriveStorageQuota quota, bool sample)
{
    m_storageQuota = quota;
    emit storageQuotaChanged();
    setSample(DriveList::quota, sample);
}

void GoogleDriveService::setRecentFiles(QList<DriveFile> files, bool sample)
{
    assignFiles(m_recentFiles, std::move(files), &GoogleDriveService::recentFilesChanged);
    setSample(DriveList::recent, sample);
}

void GoogleDriveService::setSharedDrives(QList<DriveSharedDrive> drives, bool sample)
{
    m_sharedDrives = std::move(drives);
    emit sharedDrivesChanged();
    setSample(DriveList::sharedDrives, sample);
}

void GoogleDriveService::setActivityItems(QList<DriveActivityItem> items)
{
    m_activityItems = std::move(items);
    emit activityItemsChanged();
}

void GoogleDriveService::setOpenFolder(QList<DriveFolderEntry> stack, QList<DriveFile> files)
{
    m_folderStack = std::move(stack);
    emit folderStackChanged();
    assignFiles(m_currentFolderFiles, std::move(files), &GoogleDriveService::currentFolderFilesChanged);
    setSample(DriveList::currentFolder, false);
}

void GoogleDriveService::setIsLoading(bool value) { setFlag(m_isLoading, value, &GoogleDriveService::isLoadingChanged); }

void GoogleDriveService::setPermissionsForPreview(QList<DrivePermission> permissions, std::optional<QString> error)
{
    setPermissions(std::move(permissions));
    setPermissionsError(std::move(error));
}

// ---- requests ----

QCoro::Task<http::Response> GoogleDriveService::exchange(QByteArray method, QString pathAndQuery,
                                                         std::optional<QJsonObject> body, std::stop_token stop)
{
    QPointer<GoogleDriveService> self(this);
    const QString token = co_await m_deps.accessToken();
    if (!self)
        throw DriveRequestError(u"The Drive client is gone"_s);
    http::HeaderList headers;
    headers.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer " + token.toUtf8()));
    if (body)
        headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    http::Request request(std::move(method), QString(apiPrefix) + pathAndQuery,
                          body ? std::optional<QByteArray>(json::serialize(*body)) : std::nullopt, std::move(headers));
    request.timeout = std::chrono::seconds(60);
    co_return co_await m_api.send(std::move(request), stop);
}

QCoro::Task<std::optional<QList<DriveFile>>> GoogleDriveService::fetchFiles(FilesLoad load, std::stop_token stop)
{
    try {
        QString path = u"files"_s;
        if (load.orderBy)
            path += query({{"q", load.q}, {"fields", load.fields}, {"orderBy", *load.orderBy}, {"pageSize", load.pageSize}});
        else
            path += query({{"q", load.q}, {"fields", load.fields}, {"pageSize", load.pageSize}});
        const http::Response answer = co_await exchange("GET", path, std::nullopt, stop);
        // The status is not looked at: an error reply has no "files" and fails here.
        const auto reply = json::decode<DriveFilesResponse>(answer.body);
        QList<DriveFile> files;
        files.reserve(reply.files.size());
        for (const DriveAPIFile& file : reply.files)
            files.append(file.toDriveFile());
        co_return files;
    } catch (...) {
        co_return std::nullopt;
    }
}

// ---- loads ----

QCoro::Task<> GoogleDriveService::syncAll()
{
    QPointer<GoogleDriveService> self(this);
    setFlag(m_isLoading, true, &GoogleDriveService::isLoadingChanged);
    // Started together; each list changes when its own reply arrives.
    QCoro::Task<> root = loadFolder(u"root"_s);
    QCoro::Task<> shared = loadSharedWithMe();
    QCoro::Task<> recent = loadRecentFiles();
    QCoro::Task<> starred = loadStarred();
    QCoro::Task<> drives = loadSharedDrives();
    QCoro::Task<> quota = loadStorageQuota();
    m_activityItems = sampleActivity();
    emit activityItemsChanged();
    co_await root;
    co_await shared;
    co_await recent;
    co_await starred;
    co_await drives;
    co_await quota;
    if (!self)
        co_return;
    setFlag(m_isLoading, false, &GoogleDriveService::isLoadingChanged);
    setFlag(m_isSyncing, false, &GoogleDriveService::isSyncingChanged);
    setLastSyncDate(time::now());
}

QCoro::Task<> GoogleDriveService::loadFolder(QString folderId)
{
    QPointer<GoogleDriveService> self(this);
    FilesLoad load{u"'"_s + folderId + u"' in parents and trashed = false"_s, kFolderFields, u"folder,name"_s,
                   u"1000"_s};
    auto files = co_await fetchFiles(std::move(load));
    if (!self)
        co_return;
    const bool sample = !files;
    if (folderId == u"root") {
        assignFiles(m_myDriveFiles, sample ? sampleMyDriveFiles() : std::move(*files),
                    &GoogleDriveService::myDriveFilesChanged);
        setSample(DriveList::myDrive, sample);
    } else {
        assignFiles(m_currentFolderFiles, sample ? sampleFolderFiles(folderId) : std::move(*files),
                    &GoogleDriveService::currentFolderFilesChanged);
        setSample(DriveList::currentFolder, sample);
    }
}

QCoro::Task<> GoogleDriveService::loadRecentFiles()
{
    QPointer<GoogleDriveService> self(this);
    FilesLoad load{u"trashed = false"_s, kRecentFields, u"viewedByMeTime desc"_s, u"50"_s};
    auto files = co_await fetchFiles(std::move(load));
    if (!self)
        co_return;
    assignFiles(m_recentFiles, files ? std::move(*files) : sampleRecentFiles(), &GoogleDriveService::recentFilesChanged);
    setSample(DriveList::recent, !files);
}

QCoro::Task<> GoogleDriveService::loadSharedWithMe()
{
    QPointer<GoogleDriveService> self(this);
    FilesLoad load{u"sharedWithMe = true and trashed = false"_s, kSharedFields, u"sharedWithMeTime desc"_s, u"100"_s};
    auto files = co_await fetchFiles(std::move(load));
    if (!self)
        co_return;
    assignFiles(m_sharedWithMeFiles, files ? std::move(*files) : sampleSharedWithMeFiles(),
                &GoogleDriveService::sharedWithMeFilesChanged);
    setSample(DriveList::sharedWithMe, !files);
}

QCoro::Task<> GoogleDriveService::loadStarred()
{
    QPointer<GoogleDriveService> self(this);
    FilesLoad load{u"starred = true and trashed = false"_s, kStarredFields, std::nullopt, u"100"_s};
    auto files = co_await fetchFiles(std::move(load));
    if (!self)
        co_return;
    assignFiles(m_starredFiles, files ? std::move(*files) : sampleStarredFiles(),
                &GoogleDriveService::starredFilesChanged);
    setSample(DriveList::starred, !files);
}

QCoro::Task<> GoogleDriveService::loadSharedDrives()
{
    QPointer<GoogleDriveService> self(this);
    std::optional<QList<DriveSharedDrive>> drives;
    try {
        const QString path =
            u"drives"_s + query({{"fields", u"drives(id,name,colorRgb,createdTime)"_s}, {"pageSize", u"100"_s}});
        const http::Response answer = co_await exchange("GET", path, std::nullopt);
        drives = json::decode<DriveDrivesResponse>(answer.body).drives;
    } catch (...) {
    }
    if (!self)
        co_return;
    m_sharedDrives = drives ? std::move(*drives) : sampleSharedDrives();
    emit sharedDrivesChanged();
    setSample(DriveList::sharedDrives, !drives);
}

QCoro::Task<> GoogleDriveService::loadStorageQuota()
{
    QPointer<GoogleDriveService> self(this);
    std::optional<DriveAboutResponse> about;
    try {
        const QString path = u"about"_s + query({{"fields", u"storageQuota,user"_s}});
        const http::Response answer = co_await exchange("GET", path, std::nullopt);
        about = json::decode<DriveAboutResponse>(answer.body);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (about) {
        setStorageQuota(about->storageQuota.toStorageQuota(), false);
        if (m_deps.setUser)
            m_deps.setUser(about->user.displayName, about->user.emailAddress);
    } else if (m_storageQuota.usage == 0) {
        setStorageQuota(sampleStorageQuota(), true);
    }
}

void GoogleDriveService::signOut()
{
    if (m_deps.signOutOfGoogle)
        m_deps.signOutOfGoogle();
    assignFiles(m_myDriveFiles, {}, &GoogleDriveService::myDriveFilesChanged);
    assignFiles(m_currentFolderFiles, {}, &GoogleDriveService::currentFolderFilesChanged);
    m_folderStack.clear();
    emit folderStackChanged();
    assignFiles(m_sharedWithMeFiles, {}, &GoogleDriveService::sharedWithMeFilesChanged);
    assignFiles(m_recentFiles, {}, &GoogleDriveService::recentFilesChanged);
    assignFiles(m_starredFiles, {}, &GoogleDriveService::starredFilesChanged);
    assignFiles(m_trashedFiles, {}, &GoogleDriveService::trashedFilesChanged);
    m_sharedDrives.clear();
    emit sharedDrivesChanged();
    m_activityItems.clear();
    emit activityItemsChanged();
    m_storageQuota = {};
    emit storageQuotaChanged();
    assignFiles(m_searchResults, {}, &GoogleDriveService::searchResultsChanged);
    setLastSyncDate(std::nullopt);
    if (m_sampleLists != 0) {
        m_sampleLists = 0;
        emit sampleListsChanged();
    }
}

// ---- file operations ----

QCoro::Task<> GoogleDriveService::toggleStar(DriveFile file)
{
    if (isSampleItem(file.id))
        co_return;
    for (auto [list, signal] : {std::pair{&m_myDriveFiles, &GoogleDriveService::myDriveFilesChanged},
                                std::pair{&m_recentFiles, &GoogleDriveService::recentFilesChanged},
                                std::pair{&m_sharedWithMeFiles, &GoogleDriveService::sharedWithMeFilesChanged}}) {
        const qsizetype at = firstMatch(*list, file.id);
        if (at >= 0) {
            (*list)[at].starred = !(*list)[at].starred;
            emit(this->*signal)();
        }
    }
    if (file.starred) {
        assignFiles(m_starredFiles, withoutId(m_starredFiles, file.id), &GoogleDriveService::starredFilesChanged);
    } else {
        DriveFile copy = file;
        copy.starred = true;
        m_starredFiles.prepend(copy);
        emit starredFilesChanged();
    }
    try {
        const QByteArray method1("PATCH");
        const QString path1 = u"files/"_s + segment(file.id) + u"?fields=starred"_s;
        std::optional<QJsonObject> body1 = QJsonObject{{u"starred"_s, !file.starred}};
        co_await exchange(method1, path1, std::move(body1));
    } catch (...) {
    }
}

QCoro::Task<> GoogleDriveService::moveToTrash(DriveFile file)
{
    if (isSampleItem(file.id))
        co_return;
    assignFiles(m_myDriveFiles, withoutId(m_myDriveFiles, file.id), &GoogleDriveService::myDriveFilesChanged);
    assignFiles(m_currentFolderFiles, withoutId(m_currentFolderFiles, file.id),
                &GoogleDriveService::currentFolderFilesChanged);
    assignFiles(m_starredFiles, withoutId(m_starredFiles, file.id), &GoogleDriveService::starredFilesChanged);
    assignFiles(m_recentFiles, withoutId(m_recentFiles, file.id), &GoogleDriveService::recentFilesChanged);
    DriveFile copy = file;
    copy.trashed = true;
    m_trashedFiles.prepend(copy);
    emit trashedFilesChanged();
    try {
        const QByteArray method2("PATCH");
        const QString path2 = u"files/"_s + segment(file.id) + u"?fields=trashed"_s;
        std::optional<QJsonObject> body2 = QJsonObject{{u"trashed"_s, true}};
        co_await exchange(method2, path2, std::move(body2));
    } catch (...) {
    }
}

QCoro::Task<> GoogleDriveService::restoreFromTrash(DriveFile file)
{
    if (isSample(DriveList::myDrive))
        co_return;
    assignFiles(m_trashedFiles, withoutId(m_trashedFiles, file.id), &GoogleDriveService::trashedFilesChanged);
    DriveFile copy = file;
    copy.trashed = false;
    m_myDriveFiles.prepend(copy);
    emit myDriveFilesChanged();
    try {
        const QByteArray method3("PATCH");
        const QString path3 = u"files/"_s + segment(file.id) + u"?fields=trashed"_s;
        std::optional<QJsonObject> body3 = QJsonObject{{u"trashed"_s, false}};
        co_await exchange(method3, path3, std::move(body3));
    } catch (...) {
    }
}

QCoro::Task<> GoogleDriveService::emptyTrash()
{
    if (m_isEmptyingTrash)
        co_return;
    QPointer<GoogleDriveService> self(this);
    setFlag(m_isEmptyingTrash, true, &GoogleDriveService::isEmptyingTrashChanged);
    assignFiles(m_trashedFiles, {}, &GoogleDriveService::trashedFilesChanged);
    try {
        const QByteArray method4("DELETE");
        const QString path4 = u"files/trash"_s;
        std::optional<QJsonObject> body4 = std::nullopt;
        co_await exchange(method4, path4, std::move(body4));
    } catch (...) {
    }
    if (self)
        setFlag(m_isEmptyingTrash, false, &GoogleDriveService::isEmptyingTrashChanged);
}

QCoro::Task<> GoogleDriveService::createFolder(QString name, QString parentId)
{
    const bool atRoot = parentId == u"root";
    if (isSample(atRoot ? DriveList::myDrive : DriveList::currentFolder))
        co_return;
    const auto [userName, userEmail] = m_deps.user ? m_deps.user() : std::pair<QString, QString>{};
    DriveFile folder;
    folder.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    folder.name = name;
    folder.mimeType = kDriveFolderMime.toString();
    folder.modifiedTime = time::now();
    folder.createdTime = folder.modifiedTime;
    folder.ownedByMe = true;
    folder.parents = {parentId};
    folder.ownerDisplayName = userName.isEmpty() ? u"You"_s : userName;
    if (!userEmail.isEmpty())
        folder.ownerEmail = userEmail;
    if (atRoot) {
        m_myDriveFiles.prepend(folder);
        emit myDriveFilesChanged();
    } else {
        m_currentFolderFiles.prepend(folder);
        emit currentFolderFilesChanged();
    }
    try {
        const QByteArray method5("POST");
        const QString path5 =
            u"files?fields=id,name,mimeType,modifiedTime,createdTime,ownedByMe,starred,trashed,parents,capabilities"_s;
        std::optional<QJsonObject> body5 = QJsonObject{
            {u"name"_s, name}, {u"mimeType"_s, kDriveFolderMime.toString()}, {u"parents"_s, QJsonArray{parentId}}};
        co_await exchange(method5, path5, std::move(body5));
    } catch (...) {
    }
}

QCoro::Task<> GoogleDriveService::renameFile(DriveFile file, QString newName)
{
    if (isSampleItem(file.id))
        co_return;
    for (auto [list, signal] : {std::pair{&m_myDriveFiles, &GoogleDriveService::myDriveFilesChanged},
                                std::pair{&m_currentFolderFiles, &GoogleDriveService::currentFolderFilesChanged},
                                std::pair{&m_recentFiles, &GoogleDriveService::recentFilesChanged},
                                std::pair{&m_starredFiles, &GoogleDriveService::starredFilesChanged}}) {
        const qsizetype at = firstMatch(*list, file.id);
        if (at >= 0 && (*list)[at].name != newName) {
            (*list)[at].name = newName;
            emit(this->*signal)();
        }
    }
    try {
        const QByteArray method6("PATCH");
        const QString path6 = u"files/"_s + segment(file.id) + u"?fields=name"_s;
        std::optional<QJsonObject> body6 = QJsonObject{{u"name"_s, newName}};
        co_await exchange(method6, path6, std::move(body6));
    } catch (...) {
    }
}

// ---- search and folders ----

QCoro::Task<> GoogleDriveService::search(QString text)
{
    // A newer search silently supersedes this one.
    m_searchStop.request_stop();
    m_searchStop = std::stop_source();
    const std::stop_token stop = m_searchStop.get_token();
    const quint64 generation = ++m_searchGeneration;
    if (text.isEmpty()) {
        assignFiles(m_searchResults, {}, &GoogleDriveService::searchResultsChanged);
        setFlag(m_isSearching, false, &GoogleDriveService::isSearchingChanged);
        co_return;
    }
    QPointer<GoogleDriveService> self(this);
    setFlag(m_isSearching, true, &GoogleDriveService::isSearchingChanged);
    FilesLoad load{u"name contains '"_s + driveSearchLiteral(text) + u"' and trashed = false"_s, kSearchFields,
                   std::nullopt, u"50"_s};
    auto found = co_await fetchFiles(std::move(load), stop);
    if (!self || generation != m_searchGeneration)
        co_return;
    if (!found) {
        const QString needle = text.toLower();
        QList<DriveFile> local;
        for (const QList<DriveFile>* list : {&m_myDriveFiles, &m_sharedWithMeFiles, &m_recentFiles}) {
            for (const DriveFile& f : *list) {
                if (f.name.toLower().contains(needle))
                    local.append(f);
            }
        }
        found = std::move(local);
    }
    assignFiles(m_searchResults, std::move(*found), &GoogleDriveService::searchResultsChanged);
    setFlag(m_isSearching, false, &GoogleDriveService::isSearchingChanged);
}

QCoro::Task<> GoogleDriveService::openFolder(DriveFile folder)
{
    m_folderStack.append({folder.id, folder.name});
    emit folderStackChanged();
    co_await loadFolder(folder.id);
}

QCoro::Task<> GoogleDriveService::navigateToBreadcrumb(qsizetype index)
{
    if (index < 0) {
        m_folderStack.clear();
        emit folderStackChanged();
        co_await loadFolder(u"root"_s);
        co_return;
    }
    if (index >= m_folderStack.size())
        co_return;
    m_folderStack.resize(index + 1);
    emit folderStackChanged();
    const QString id = m_folderStack.at(index).id;
    co_await loadFolder(id);
}

// ---- sharing ----

QCoro::Task<> GoogleDriveService::loadPermissions(QString fileId)
{
    QPointer<GoogleDriveService> self(this);
    setFlag(m_isLoadingPermissions, true, &GoogleDriveService::isLoadingPermissionsChanged);
    setPermissionsError(std::nullopt);
    std::optional<QList<DrivePermission>> loaded;
    QString failure;
    try {
        const QString path = u"files/"_s + segment(fileId) + u"/permissions"_s + query({{"fields", kPermissionFields}});
        const http::Response answer = co_await exchange("GET", path, std::nullopt);
        if (!answer.isSuccess())
            throw DriveRequestError(errorOf(answer));
        loaded = json::decode<DrivePermissionsResponse>(answer.body).permissions;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    // Never sample permissions: a failed load shows its error instead.
    setPermissions(loaded ? std::move(*loaded) : QList<DrivePermission>{});
    if (!loaded)
        setPermissionsError(failure);
    setFlag(m_isLoadingPermissions, false, &GoogleDriveService::isLoadingPermissionsChanged);
}

QCoro::Task<> GoogleDriveService::share(QString fileId, QString email, QString role, bool notify)
{
    if (isSampleItem(fileId))
        co_return;
    QPointer<GoogleDriveService> self(this);
    const QByteArray method7("POST");
    const QString path7 = u"files/"_s + segment(fileId) + u"/permissions?sendNotificationEmail="_s
        + (notify ? u"true"_s : u"false"_s) + u"&fields=id,type,role,emailAddress,displayName"_s;
    std::optional<QJsonObject> body7 = QJsonObject{{u"type"_s, u"user"_s}, {u"role"_s, role}, {u"emailAddress"_s, email}};
    const http::Response answer = co_await exchange(method7, path7, std::move(body7));
    if (!answer.isSuccess())
        throw DriveRequestError(errorOf(answer));
    DrivePermission added = json::decode<DrivePermission>(answer.body);
    if (!self)
        co_return;
    QList<DrivePermission> next = m_permissions;
    next.append(std::move(added));
    setPermissions(std::move(next));
}

QCoro::Task<> GoogleDriveService::updatePermission(QString fileId, QString permissionId, QString role)
{
    QPointer<GoogleDriveService> self(this);
    const QByteArray method8("PATCH");
    const QString path8 = u"files/"_s + segment(fileId) + u"/permissions/"_s + segment(permissionId) + u"?fields=role"_s;
    std::optional<QJsonObject> body8 = QJsonObject{{u"role"_s, role}};
    const http::Response answer = co_await exchange(method8, path8, std::move(body8));
    if (!answer.isSuccess())
        throw DriveRequestError(errorOf(answer));
    if (!self)
        co_return;
    QList<DrivePermission> next = m_permissions;
    for (DrivePermission& p : next) {
        if (p.id == permissionId) {
            p.role = role;
            break;
        }
    }
    setPermissions(std::move(next));
}

QCoro::Task<> GoogleDriveService::removePermission(QString fileId, QString permissionId)
{
    QPointer<GoogleDriveService> self(this);
    const QByteArray method9("DELETE");
    const QString path9 = u"files/"_s + segment(fileId) + u"/permissions/"_s + segment(permissionId);
    std::optional<QJsonObject> body9 = std::nullopt;
    const http::Response answer = co_await exchange(method9, path9, std::move(body9));
    if (!answer.isSuccess())
        throw DriveRequestError(errorOf(answer));
    if (!self)
        co_return;
    QList<DrivePermission> next = m_permissions;
    next.removeIf([&](const DrivePermission& p) { return p.id == permissionId; });
    setPermissions(std::move(next));
}

void GoogleDriveService::openInBrowser(const DriveFile& file) const
{
    if (!file.webViewLink || !m_deps.openUrl)
        return;
    const QUrl url(*file.webViewLink, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        m_deps.openUrl(url);
}

} // namespace pellory::google
