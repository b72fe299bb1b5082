#include "integrations/google/drive/GoogleDriveViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/time/RelativeTime.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/calendar/CalendarContext.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QLocale>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

// Spaces and tabs only: a line break typed into a name stays.
QString trimSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString absoluteDate(const QDateTime& moment)
{
    const QLocale locale;
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local.date(), QLocale::LongFormat) + u", "_s
           + locale.toString(local.time(), QLocale::ShortFormat);
}

template<typename Task>
void run(const char* tag, QPointer<GoogleDriveService> drive, Task task)
{
    startDetached(tag, [drive, task]() -> QCoro::Task<> {
        if (drive)
            co_await task(*drive);
    });
}

} // namespace

QVariantMap driveFileItem(const DriveFile& file)
{
    const QString owner = file.ownedByMe ? u"me"_s : file.ownerDisplayName;
    return {
        {u"id"_s, file.id},
        {u"name"_s, file.name},
        {u"mimeType"_s, file.mimeType},
        {u"isFolder"_s, file.isFolder()},
        {u"iconName"_s, file.iconName()},
        {u"iconColor"_s, file.iconColor()},
        {u"typeLabel"_s, file.typeLabel()},
        {u"shared"_s, file.shared},
        {u"starred"_s, file.starred},
        {u"ownerText"_s, owner.isEmpty() ? u"—"_s : owner},
        {u"infoOwner"_s, owner},
        {u"ownerEmail"_s, file.ownerEmail.value_or(QString())},
        {u"hasOwnerEmail"_s, file.ownerEmail.has_value()},
        {u"modifiedBy"_s, file.lastModifyingUserName.value_or(QString())},
        {u"hasModifiedBy"_s, file.lastModifyingUserName.has_value()},
        {u"modifiedText"_s,
         time::relativePhrase(file.modifiedTime, time::RelativePresentation::Named, time::RelativeUnits::Wide)},
        {u"modifiedAbsolute"_s, absoluteDate(file.modifiedTime)},
        {u"createdAbsolute"_s, absoluteDate(file.createdTime)},
        {u"sizeText"_s, file.isFolder() ? u"—"_s : file.formattedSize()},
        {u"infoSize"_s, file.formattedSize()},
        {u"webViewLink"_s, file.webViewLink.value_or(QString())},
        {u"hasLinkRow"_s, file.webViewLink.has_value()},
        {u"canCopyLink"_s, !file.isFolder() && file.webViewLink && !file.webViewLink->isEmpty()},
        {u"canShare"_s, file.capabilities.canShare},
        {u"canRename"_s, file.capabilities.canRename},
        {u"canTrash"_s, file.capabilities.canTrash},
    };
}

QVariantList driveFileItems(const QList<DriveFile>& files)
{
    QVariantList out;
    out.reserve(files.size());
    for (const DriveFile& file : files)
        out.append(driveFileItem(file));
    return out;
}

QString sharedDriveColor(const QString& colorRgb)
{
    QString digits = colorRgb;
    digits.remove(u'#');
    quint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : (c >= u'a' && c <= u'f')      ? c.unicode() - 'a' + 10
                          : (c >= u'A' && c <= u'F')      ? c.unicode() - 'A' + 10
                                                          : -1;
        if (digit < 0)
            break;
        value = value * 16 + quint64(digit);
    }
    return u"#%1"_s.arg(value & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QVariantMap sharedDriveItem(const DriveSharedDrive& drive)
{
    return {
        {u"id"_s, drive.id},
        {u"name"_s, drive.name},
        {u"color"_s, drive.colorRgb ? sharedDriveColor(*drive.colorRgb) : u"hvPrimary"_s},
        {u"createdText"_s, drive.createdTime ? u"Created "_s
                                                   + time::relativePhrase(*drive.createdTime,
                                                                          time::RelativePresentation::Named,
                                                                          time::RelativeUnits::Wide)
                                             : QString()},
    };
}

GoogleDriveViewModel::GoogleDriveViewModel(QObject* parent)
    : GoogleDriveViewModel(DriveContext::current(), parent)
{
}

GoogleDriveViewModel::GoogleDriveViewModel(DriveContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    GoogleDriveService* drive = m_context.drive;
    const auto changed = [this] {
        emit serviceChanged();
        emit filesChanged();
    };
    for (auto signal : {&GoogleDriveService::myDriveFilesChanged, &GoogleDriveService::currentFolderFilesChanged,
                        &GoogleDriveService::folderStackChanged, &GoogleDriveService::sharedWithMeFilesChanged,
                        &GoogleDriveService::recentFilesChanged, &GoogleDriveService::starredFilesChanged,
                        &GoogleDriveService::trashedFilesChanged, &GoogleDriveService::sharedDrivesChanged,
                        &GoogleDriveService::searchResultsChanged, &GoogleDriveService::isLoadingChanged,
                        &GoogleDriveService::isSyncingChanged, &GoogleDriveService::isEmptyingTrashChanged,
                        &GoogleDriveService::sampleListsChanged, &GoogleDriveService::storageQuotaChanged})
        connect(drive, signal, this, changed);
    if (GoogleAuthService* auth = m_context.auth) {
        for (auto signal : {&GoogleAuthService::isAuthenticatedChanged, &GoogleAuthService::userDisplayNameChanged,
                            &GoogleAuthService::userEmailChanged})
            connect(auth, signal, this, &GoogleDriveViewModel::authChanged);
    }
}

bool GoogleDriveViewModel::isAuthenticated() const { return m_context.auth && m_context.auth->isAuthenticated(); }

QString GoogleDriveViewModel::userDisplayName() const
{
    return m_context.auth ? m_context.auth->userDisplayName() : QString();
}

QString GoogleDriveViewModel::userEmail() const { return m_context.auth ? m_context.auth->userEmail() : QString(); }

QString GoogleDriveViewModel::avatarLetter() const
{
    const QString name = userDisplayName();
    return name.isEmpty() ? u"G"_s : name.left(1).toUpper();
}

bool GoogleDriveViewModel::isSyncing() const { return m_context.drive->isSyncing(); }

QVariantList GoogleDriveViewModel::sections()
{
    QVariantList out;
    for (DriveSection section : kDriveSections)
        out.append(QVariantMap{{u"title"_s, rawValue(section)},
                               {u"icon"_s, sectionIcon(section)},
                               {u"accent"_s, sectionAccentColor(section)},
                               {u"dividerBefore"_s, section == DriveSection::storage}});
    return out;
}

void GoogleDriveViewModel::selectSection(const QString& raw)
{
    const auto section = driveSectionFromRaw(raw);
    if (!section || *section == m_section)
        return;
    m_section = *section;
    emit selectedSectionChanged();
    emit serviceChanged();
    emit filesChanged();
}

void GoogleDriveViewModel::setViewMode(const QString& raw)
{
    const auto mode = driveViewModeFromRaw(raw);
    if (!mode || *mode == m_viewMode)
        return;
    m_viewMode = *mode;
    emit viewModeChanged();
}

QStringList GoogleDriveViewModel::sortKeys()
{
    QStringList out;
    for (DriveSortKey key : kDriveSortKeys)
        out << rawValue(key);
    return out;
}

void GoogleDriveViewModel::setSortKey(const QString& raw)
{
    const auto key = driveSortKeyFromRaw(raw);
    if (!key || *key == m_sortKey)
        return;
    m_sortKey = *key;
    emit filesChanged();
}

QStringList GoogleDriveViewModel::typeFilters()
{
    QStringList out;
    for (DriveFileTypeFilter filter : kDriveFileTypeFilters)
        out << rawValue(filter);
    return out;
}

void GoogleDriveViewModel::setTypeFilter(const QString& raw)
{
    const auto filter = driveFileTypeFilterFromRaw(raw);
    if (!filter || *filter == m_typeFilter)
        return;
    m_typeFilter = *filter;
    emit filesChanged();
}

QString GoogleDriveViewModel::filterLabel() const
{
    return m_typeFilter == DriveFileTypeFilter::all ? u"Filter"_s : rawValue(m_typeFilter);
}

void GoogleDriveViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    emit filesChanged();
    run("drive search", m_context.drive, [text](GoogleDriveService& drive) { return drive.search(text); });
}

QList<DriveFile> GoogleDriveViewModel::displayedFiles(const QList<DriveFile>& list) const
{
    const QList<DriveFile>& source = m_searchText.isEmpty() ? list : m_context.drive->searchResults();
    QList<DriveFile> shown;
    shown.reserve(source.size());
    for (const DriveFile& file : source) {
        if (matches(m_typeFilter, file))
            shown.append(file);
    }
    sortDriveFiles(shown, m_sortKey);
    return shown;
}

QList<DriveFile> GoogleDriveViewModel::sectionFiles() const
{
    const GoogleDriveService& drive = *m_context.drive;
    switch (m_section) {
    case DriveSection::myDrive: return displayedFiles(drive.currentFiles());
    case DriveSection::sharedWithMe: return displayedFiles(drive.sharedWithMeFiles());
    case DriveSection::recent: return displayedFiles(drive.recentFiles());
    case DriveSection::starred: return displayedFiles(drive.starredFiles());
    case DriveSection::bin: return drive.trashedFiles();
    case DriveSection::sharedDrives:
    case DriveSection::computers:
    case DriveSection::storage:
    case DriveSection::activity: return {};
    }
    return {};
}

QVariantList GoogleDriveViewModel::files() const { return driveFileItems(sectionFiles()); }

bool GoogleDriveViewModel::showLoading() const
{
    return m_context.drive->isLoading() && m_context.drive->myDriveFiles().isEmpty();
}

bool GoogleDriveViewModel::showSampleBanner() const
{
    const GoogleDriveService& drive = *m_context.drive;
    switch (m_section) {
    case DriveSection::myDrive:
        return drive.isSample(drive.folderStack().isEmpty() ? DriveList::myDrive : DriveList::currentFolder);
    case DriveSection::sharedWithMe: return drive.isSample(DriveList::sharedWithMe);
    case DriveSection::recent: return drive.isSample(DriveList::recent);
    case DriveSection::starred: return drive.isSample(DriveList::starred);
    case DriveSection::sharedDrives: return drive.isSample(DriveList::sharedDrives);
    case DriveSection::storage: return drive.isSample(DriveList::quota) || drive.isSample(DriveList::myDrive);
    case DriveSection::computers:
    case DriveSection::bin:
    case DriveSection::activity: return false;
    }
    return false;
}

QStringList GoogleDriveViewModel::breadcrumbs() const
{
    QStringList names;
    for (const DriveFolderEntry& entry : m_context.drive->folderStack())
        names << entry.name;
    return names;
}

bool GoogleDriveViewModel::showEmptyBin() const
{
    return m_section == DriveSection::bin && !m_context.drive->trashedFiles().isEmpty();
}

bool GoogleDriveViewModel::isEmptyingTrash() const { return m_context.drive->isEmptyingTrash(); }

QVariantList GoogleDriveViewModel::sharedDrives() const
{
    QVariantList out;
    for (const DriveSharedDrive& drive : m_context.drive->sharedDrives())
        out.append(sharedDriveItem(drive));
    return out;
}

void GoogleDriveViewModel::setShowNewFolderField(bool show)
{
    if (show == m_showNewFolderField)
        return;
    m_showNewFolderField = show;
    emit newFolderChanged();
}

void GoogleDriveViewModel::setNewFolderName(const QString& name)
{
    if (name == m_newFolderName)
        return;
    m_newFolderName = name;
    emit newFolderChanged();
}

bool GoogleDriveViewModel::canCreateFolder() const { return !trimSpacesAndTabs(m_newFolderName).isEmpty(); }

QVariantMap GoogleDriveViewModel::shareSheetFile() const
{
    return m_shareSheetFile ? driveFileItem(*m_shareSheetFile) : QVariantMap();
}

void GoogleDriveViewModel::sync()
{
    m_context.drive->setIsSyncing(true);
    run("drive sync", m_context.drive, [](GoogleDriveService& drive) { return drive.syncAll(); });
}

void GoogleDriveViewModel::signOut() { m_context.drive->signOut(); }

void GoogleDriveViewModel::setSignIn(bool authenticating, std::optional<QString> error)
{
    m_isAuthenticating = authenticating;
    m_authError = std::move(error);
    emit signInChanged();
}

void GoogleDriveViewModel::authenticate()
{
    if (m_isAuthenticating)
        return;
    setSignIn(true, std::nullopt);
    QPointer<GoogleDriveViewModel> self(this);
    auto signIn = m_context.signIn;
    startDetached("drive sign-in", [self, signIn]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await signIn();
        } catch (...) {
            failure = describeFailure(std::current_exception());
        }
        if (self)
            self->setSignIn(false, failure);
    });
}

void GoogleDriveViewModel::cancelSignIn()
{
    if (m_context.auth)
        m_context.auth->cancelSignIn();
}

void GoogleDriveViewModel::submitNewFolder()
{
    const QString name = trimSpacesAndTabs(m_newFolderName);
    if (name.isEmpty())
        return;
    m_newFolderName.clear();
    m_showNewFolderField = false;
    emit newFolderChanged();
    const auto& stack = m_context.drive->folderStack();
    const QString parent = stack.isEmpty() ? u"root"_s : stack.last().id;
    run("drive new folder", m_context.drive,
        [name, parent](GoogleDriveService& drive) { return drive.createFolder(name, parent); });
}

void GoogleDriveViewModel::emptyBin()
{
    run("drive empty bin", m_context.drive, [](GoogleDriveService& drive) { return drive.emptyTrash(); });
}

void GoogleDriveViewModel::goToRoot()
{
    run("drive root", m_context.drive, [](GoogleDriveService& drive) { return drive.navigateToBreadcrumb(-1); });
}

void GoogleDriveViewModel::goToBreadcrumb(int index)
{
    run("drive breadcrumb", m_context.drive,
        [index](GoogleDriveService& drive) { return drive.navigateToBreadcrumb(index); });
}

void GoogleDriveViewModel::closeShareSheet()
{
    if (!m_shareSheetFile)
        return;
    m_shareSheetFile.reset();
    emit shareSheetFileChanged();
}

void GoogleDriveViewModel::openDriveForDesktop() { m_context.openUrl(QUrl(kDriveForDesktopUrl.toString())); }

void GoogleDriveViewModel::openSharedDrivesHelp() { m_context.openUrl(QUrl(kSharedDrivesHelpUrl.toString())); }

std::optional<DriveFile> GoogleDriveViewModel::shownFile(const QString& id) const
{
    for (const DriveFile& file : sectionFiles()) {
        if (file.id == id)
            return file;
    }
    return std::nullopt;
}

void GoogleDriveViewModel::openLink(const DriveFile& file)
{
    if (!file.webViewLink)
        return;
    const QUrl url(*file.webViewLink, QUrl::StrictMode);
    if (url.isValid() && !url.isEmpty())
        m_context.openUrl(url);
}

// Which action does something in which section: the browser shows every
// menu entry, and an entry without an action here does nothing.
void GoogleDriveViewModel::openFile(const QString& id)
{
    const auto file = shownFile(id);
    if (!file)
        return;
    switch (m_section) {
    case DriveSection::myDrive:
        if (file->isFolder()) {
            DriveFile folder = *file;
            run("drive open folder", m_context.drive,
                [folder](GoogleDriveService& drive) { return drive.openFolder(folder); });
        } else {
            m_context.drive->openInBrowser(*file);
        }
        return;
    case DriveSection::sharedWithMe:
    case DriveSection::recent:
    case DriveSection::starred: openLink(*file); return;
    default: return;
    }
}

void GoogleDriveViewModel::shareFile(const QString& id)
{
    if (m_section == DriveSection::bin)
        return;
    if (auto file = shownFile(id)) {
        m_shareSheetFile = *file;
        emit shareSheetFileChanged();
    }
}

void GoogleDriveViewModel::starFile(const QString& id)
{
    if (m_section == DriveSection::bin)
        return;
    if (auto file = shownFile(id)) {
        DriveFile target = *file;
        run("drive star", m_context.drive, [target](GoogleDriveService& drive) { return drive.toggleStar(target); });
    }
}

void GoogleDriveViewModel::trashFile(const QString& id)
{
    const auto file = shownFile(id);
    if (!file)
        return;
    DriveFile target = *file;
    switch (m_section) {
    case DriveSection::bin:
        run("drive restore", m_context.drive,
            [target](GoogleDriveService& drive) { return drive.restoreFromTrash(target); });
        return;
    case DriveSection::myDrive:
    case DriveSection::recent:
    case DriveSection::starred:
        run("drive trash", m_context.drive, [target](GoogleDriveService& drive) { return drive.moveToTrash(target); });
        return;
    default: return;
    }
}

void GoogleDriveViewModel::copyLink(const QString& id)
{
    if (m_section == DriveSection::bin)
        return;
    const auto file = shownFile(id);
    if (file && file->webViewLink)
        m_context.copyText(*file->webViewLink);
}

void GoogleDriveViewModel::renameFile(const QString& id, const QString& newName)
{
    if (m_section != DriveSection::myDrive)
        return;
    if (auto file = shownFile(id)) {
        DriveFile target = *file;
        run("drive rename", m_context.drive,
            [target, newName](GoogleDriveService& drive) { return drive.renameFile(target, newName); });
    }
}

void GoogleDriveViewModel::copyText(const QString& text) { m_context.copyText(text); }

} // namespace pellory::google
