#pragma once

// The Drive screen's own state and rules: the section shown, list or grid,
// sort, type filter and search, the list each section shows, the file
// actions each section hands to the file browser, the folder path, the new
// folder, emptying the Bin and the Drive sign-in. It reads the shared Drive
// client and sign-in; every Drive call is started here and never awaited.

#include "integrations/google/drive/DriveChoices.h"
#include "integrations/google/drive/DriveContext.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::google {

// A file as the QML views show it: texts ready, capabilities flattened.
[[nodiscard]] QVariantMap driveFileItem(const DriveFile& file);
[[nodiscard]] QVariantList driveFileItems(const QList<DriveFile>& files);
// A shared drive's card: its colour from `colorRgb`, or "hvPrimary" without one.
[[nodiscard]] QVariantMap sharedDriveItem(const DriveSharedDrive& drive);
// "#rrggbb" from a Drive colour text: every "#" dropped, leading hex digits read, 0 when none.
[[nodiscard]] QString sharedDriveColor(const QString& colorRgb);

class GoogleDriveViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY authChanged)
    Q_PROPERTY(QString userDisplayName READ userDisplayName NOTIFY authChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY authChanged)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY authChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY serviceChanged)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QString selectedSection READ selectedSection WRITE selectSection NOTIFY selectedSectionChanged)
    Q_PROPERTY(QString viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)
    Q_PROPERTY(QStringList sortKeys READ sortKeys CONSTANT)
    Q_PROPERTY(QString sortKey READ sortKey WRITE setSortKey NOTIFY filesChanged)
    Q_PROPERTY(QStringList typeFilters READ typeFilters CONSTANT)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY filesChanged)
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY filesChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    Q_PROPERTY(bool showLoading READ showLoading NOTIFY serviceChanged)
    Q_PROPERTY(bool showSampleBanner READ showSampleBanner NOTIFY serviceChanged)
    Q_PROPERTY(QStringList breadcrumbs READ breadcrumbs NOTIFY serviceChanged)
    Q_PROPERTY(bool showEmptyBin READ showEmptyBin NOTIFY serviceChanged)
    Q_PROPERTY(bool isEmptyingTrash READ isEmptyingTrash NOTIFY serviceChanged)
    Q_PROPERTY(QVariantList sharedDrives READ sharedDrives NOTIFY serviceChanged)
    Q_PROPERTY(bool showNewFolderField READ showNewFolderField WRITE setShowNewFolderField NOTIFY newFolderChanged)
    Q_PROPERTY(QString newFolderName READ newFolderName WRITE setNewFolderName NOTIFY newFolderChanged)
    Q_PROPERTY(bool canCreateFolder READ canCreateFolder NOTIFY newFolderChanged)
    Q_PROPERTY(bool isAuthenticating READ isAuthenticating NOTIFY signInChanged)
    Q_PROPERTY(QString authError READ authError NOTIFY signInChanged)
    Q_PROPERTY(QVariantMap shareSheetFile READ shareSheetFile NOTIFY shareSheetFileChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet NOTIFY shareSheetFileChanged)

public:
    explicit GoogleDriveViewModel(QObject* parent = nullptr);
    GoogleDriveViewModel(DriveContext context, QObject* parent);

    [[nodiscard]] bool isAuthenticated() const;
    [[nodiscard]] QString userDisplayName() const;
    [[nodiscard]] QString userEmail() const;
    [[nodiscard]] QString avatarLetter() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] static QVariantList sections();
    [[nodiscard]] QString selectedSection() const { return rawValue(m_section); }
    [[nodiscard]] DriveSection section() const { return m_section; }
    void selectSection(const QString& raw);
    [[nodiscard]] QString viewMode() const { return rawValue(m_viewMode); }
    void setViewMode(const QString& raw);
    [[nodiscard]] static QStringList sortKeys();
    [[nodiscard]] QString sortKey() const { return rawValue(m_sortKey); }
    void setSortKey(const QString& raw);
    [[nodiscard]] static QStringList typeFilters();
    [[nodiscard]] QString typeFilter() const { return rawValue(m_typeFilter); }
    void setTypeFilter(const QString& raw);
    [[nodiscard]] QString filterLabel() const;
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    // Every change starts a search with the new text.
    void setSearchText(const QString& text);
    [[nodiscard]] QVariantList files() const;
    [[nodiscard]] bool showLoading() const;
    [[nodiscard]] bool showSampleBanner() const;
    [[nodiscard]] QStringList breadcrumbs() const;
    [[nodiscard]] bool showEmptyBin() const;
    [[nodiscard]] bool isEmptyingTrash() const;
    [[nodiscard]] QVariantList sharedDrives() const;
    [[nodiscard]] bool showNewFolderField() const { return m_showNewFolderField; }
    void setShowNewFolderField(bool show);
    [[nodiscard]] const QString& newFolderName() const { return m_newFolderName; }
    void setNewFolderName(const QString& name);
    [[nodiscard]] bool canCreateFolder() const;
    [[nodiscard]] bool isAuthenticating() const { return m_isAuthenticating; }
    [[nodiscard]] QString authError() const { return m_authError.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& authErrorValue() const { return m_authError; }
    [[nodiscard]] QVariantMap shareSheetFile() const;
    [[nodiscard]] bool showShareSheet() const { return m_shareSheetFile.has_value(); }

    // The list a section shows: the search results while a search text is
    // entered, else `list`; then the type filter and a stable sort.
    [[nodiscard]] QList<DriveFile> displayedFiles(const QList<DriveFile>& list) const;
    // The list the selected section's browser gets.
    [[nodiscard]] QList<DriveFile> sectionFiles() const;

    Q_INVOKABLE void sync();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void authenticate();
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void clearSearch() { setSearchText({}); }
    Q_INVOKABLE void submitNewFolder();
    // After the user confirmed.
    Q_INVOKABLE void emptyBin();
    Q_INVOKABLE void goToRoot();
    Q_INVOKABLE void goToBreadcrumb(int index);
    Q_INVOKABLE void closeShareSheet();
    Q_INVOKABLE void openDriveForDesktop();
    Q_INVOKABLE void openSharedDrivesHelp();

    // The browser's six actions, bound for the selected section.
    Q_INVOKABLE void openFile(const QString& id);
    Q_INVOKABLE void shareFile(const QString& id);
    Q_INVOKABLE void starFile(const QString& id);
    Q_INVOKABLE void trashFile(const QString& id);
    Q_INVOKABLE void copyLink(const QString& id);
    Q_INVOKABLE void renameFile(const QString& id, const QString& newName);
    // The info sheet's own copy, in every section.
    Q_INVOKABLE void copyText(const QString& text);

signals:
    void authChanged();
    void serviceChanged();
    void selectedSectionChanged();
    void viewModeChanged();
    void searchTextChanged();
    void filesChanged();
    void newFolderChanged();
    void signInChanged();
    void shareSheetFileChanged();

private:
    [[nodiscard]] std::optional<DriveFile> shownFile(const QString& id) const;
    void openLink(const DriveFile& file);
    void setSignIn(bool authenticating, std::optional<QString> error);

    DriveContext m_context;
    DriveSection m_section = DriveSection::myDrive;
    DriveViewMode m_viewMode = DriveViewMode::list;
    DriveSortKey m_sortKey = DriveSortKey::modified;
    DriveFileTypeFilter m_typeFilter = DriveFileTypeFilter::all;
    QString m_searchText;
    std::optional<DriveFile> m_shareSheetFile;
    bool m_showNewFolderField = false;
    QString m_newFolderName;
    bool m_isAuthenticating = false;
    std::optional<QString> m_authError;
};

} // namespace pellory::google
