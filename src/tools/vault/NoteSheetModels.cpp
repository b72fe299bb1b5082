#include "tools/vault/NoteSheetModels.h"

#include "core/text/CodePointOrder.h"
#include "engine/client/MarrowbyAPI.h"
#include "tools/vault/VaultRows.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::vault {

namespace api = engine::MarrowbyAPI::Vault;

// ---- note sheet ----------------------------------------------------------

ObsidianNoteDetailModel::ObsidianNoteDetailModel(QObject* parent)
    : ObsidianNoteDetailModel(&ObsidianVaultService::shared(), parent)
{
}

ObsidianNoteDetailModel::ObsidianNoteDetailModel(ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
}

void ObsidianNoteDetailModel::setNotePath(const QString& path)
{
    if (path == m_notePath)
        return;
    m_notePath = path;
    emit notePathChanged();
    emit changed();
}

QString ObsidianNoteDetailModel::title() const
{
    if (m_note)
        return m_note->displayTitle();
    return m_notePath.section(u'/', -1);
}

QVariantList ObsidianNoteDetailModel::tags() const
{
    QVariantList list;
    if (m_note) {
        for (const QString& tag : m_note->tags)
            list.append(tag);
    }
    return list;
}

#define NOTE_SETTER(name, type, member) \
    void ObsidianNoteDetailModel::name(type value) \
    { \
        if (value == member) \
            return; \
        member = value; \
        emit changed(); \
    }
NOTE_SETTER(setIsEditing, bool, m_isEditing)
NOTE_SETTER(setEditContent, const QString&, m_editContent)
NOTE_SETTER(setAppendContent, const QString&, m_appendContent)
NOTE_SETTER(setShowAppendField, bool, m_showAppendField)
NOTE_SETTER(setShowArchiveConfirm, bool, m_showArchiveConfirm)
#undef NOTE_SETTER

bool ObsidianNoteDetailModel::isObsidianInstalled() const
{
    return m_service && m_service->isObsidianInstalled();
}

QCoro::Task<> ObsidianNoteDetailModel::loadNote()
{
    QPointer<ObsidianNoteDetailModel> self(this);
    m_isLoading = true;
    emit changed();
    try {
        engine::NoteDetail note = co_await api::getNote(m_notePath);
        if (!self)
            co_return;
        m_editContent = note.content;
        m_note = std::move(note);
        m_loadError.reset();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_loadError = QString::fromUtf8(error.what());
    }
    m_isLoading = false;
    emit changed();
}

QCoro::Task<> ObsidianNoteDetailModel::save()
{
    QPointer<ObsidianNoteDetailModel> self(this);
    m_isSaving = true;
    emit changed();
    engine::NoteUpdatePayload change;
    change.content = m_editContent;
    try {
        engine::NoteDetail note = co_await api::updateNote(m_notePath, change);
        if (!self)
            co_return;
        m_note = std::move(note);
        m_isEditing = false;
        m_saveError.reset();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_saveError = QString::fromUtf8(error.what());
    }
    m_isSaving = false;
    emit changed();
}

QCoro::Task<> ObsidianNoteDetailModel::appendToNote()
{
    QPointer<ObsidianNoteDetailModel> self(this);
    m_isAppending = true;
    emit changed();
    const QString added = u"\n\n"_s + m_appendContent;
    engine::NoteUpdatePayload change;
    change.append = added;
    try {
        engine::NoteDetail note = co_await api::updateNote(m_notePath, change);
        if (!self)
            co_return;
        m_note = std::move(note);
        // An append while editing joins the editor too, so a later save keeps it.
        if (m_isEditing)
            m_editContent += added;
        m_appendContent.clear();
        m_showAppendField = false;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_saveError = QString::fromUtf8(error.what());
    }
    m_isAppending = false;
    emit changed();
}

QCoro::Task<> ObsidianNoteDetailModel::archiveNote()
{
    QPointer<ObsidianNoteDetailModel> self(this);
    m_isArchiving = true;
    emit changed();
    std::optional<QString> failure;
    try {
        co_await api::deleteNote(m_notePath);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        m_saveError = failure;
        m_showArchiveConfirm = false;
        m_isArchiving = false;
        emit changed();
        co_return;
    }
    if (m_service)
        co_await m_service->loadStats();
    if (!self)
        co_return;
    emit dismissRequested();
    m_isArchiving = false;
    emit changed();
}

void ObsidianNoteDetailModel::startLoad()
{
    startDetached("vault note", loadNote());
}

void ObsidianNoteDetailModel::startSave()
{
    startDetached("vault note save", save());
}

void ObsidianNoteDetailModel::startAppend()
{
    startDetached("vault note append", appendToNote());
}

void ObsidianNoteDetailModel::startArchive()
{
    startDetached("vault note archive", archiveNote());
}

void ObsidianNoteDetailModel::startEditing()
{
    m_editContent = content();
    m_isEditing = true;
    emit changed();
}

void ObsidianNoteDetailModel::cancelEditing()
{
    m_isEditing = false;
    m_editContent = content();
    m_saveError.reset();
    emit changed();
}

void ObsidianNoteDetailModel::cancelAppend()
{
    m_showAppendField = false;
    m_appendContent.clear();
    emit changed();
}

void ObsidianNoteDetailModel::openInObsidian()
{
    if (m_service)
        m_service->openNoteInObsidian(m_notePath);
}

// ---- quick capture -------------------------------------------------------

ObsidianQuickCaptureModel::ObsidianQuickCaptureModel(QObject* parent)
    : ObsidianQuickCaptureModel(&ObsidianVaultService::shared(), parent)
{
}

ObsidianQuickCaptureModel::ObsidianQuickCaptureModel(ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
}

QStringList ObsidianQuickCaptureModel::availableFolders()
{
    return {u"00_inbox"_s, u"02_knowledge"_s, u"03_projects"_s};
}

QList<QString> ObsidianQuickCaptureModel::parseTags(const QString& text)
{
    QList<QString> tags;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

QCoro::Task<> ObsidianQuickCaptureModel::capture()
{
    QPointer<ObsidianQuickCaptureModel> self(this);
    m_isCapturing = true;
    m_errorMessage.reset();
    emit changed();
    engine::NoteCreatePayload note;
    note.folder = m_selectedFolder;
    note.title = m_title.trimmed();
    note.content = m_content;
    note.tags = parseTags(m_tagsText);
    std::optional<QString> failure;
    try {
        co_await api::createNote(note);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        m_errorMessage = failure;
        m_isCapturing = false;
        emit changed();
        co_return;
    }
    if (m_service)
        co_await m_service->loadStats();
    if (!self)
        co_return;
    emit dismissRequested();
    m_isCapturing = false;
    emit changed();
}

void ObsidianQuickCaptureModel::startCapture()
{
    startDetached("vault capture", capture());
}

// ---- note browser --------------------------------------------------------

ObsidianNoteBrowserModel::ObsidianNoteBrowserModel(QObject* parent)
    : ObsidianNoteBrowserModel(&ObsidianVaultService::shared(), parent)
{
}

ObsidianNoteBrowserModel::ObsidianNoteBrowserModel(ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    for (auto signal : {&ObsidianVaultService::folderTreeChanged, &ObsidianVaultService::selectedFolderChanged,
                        &ObsidianVaultService::notesPageChanged, &ObsidianVaultService::isLoadingNotesChanged})
        connect(m_service, signal, this, &ObsidianNoteBrowserModel::changed);
    connect(this, &ObsidianNoteBrowserModel::selectedNoteChanged, this, &ObsidianNoteBrowserModel::changed);
    // The list follows the selected folder, whoever changes it.
    connect(m_service, &ObsidianVaultService::selectedFolderChanged, this, [this] {
        m_service->startLoadNotes(m_service->selectedFolder() ? QVariant(*m_service->selectedFolder()) : QVariant(),
                                  QVariant(), true);
    });
}

QVariantList ObsidianNoteBrowserModel::folderRows() const
{
    const auto& tree = m_service->folderTree();
    const auto& selected = m_service->selectedFolder();
    QVariantList list;
    list.append(QVariantMap{{u"name"_s, u"All Notes"_s}, {u"icon"_s, u"tray.full"_s},
                            {u"count"_s, tree ? tree->totalNotes : -1}, {u"depth"_s, 0},
                            {u"isSelected"_s, !selected}, {u"folder"_s, QVariant()}});
    if (!tree)
        return list;
    QStringList paths = tree->folders.keys();
    std::sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) { return compareCodePoints(a, b) < 0; });
    for (const QString& path : paths) {
        list.append(QVariantMap{{u"name"_s, path.section(u'/', -1)}, {u"icon"_s, rows::browserFolderIcon(path)},
                                {u"count"_s, tree->folders.value(path)}, {u"depth"_s, int(path.count(u'/'))},
                                {u"isSelected"_s, selected == path}, {u"folder"_s, path}});
    }
    return list;
}

QString ObsidianNoteBrowserModel::headerTitle() const
{
    const auto& selected = m_service->selectedFolder();
    return selected ? selected->section(u'/', -1) : u"All Notes"_s;
}

QString ObsidianNoteBrowserModel::totalText() const
{
    const auto& page = m_service->notesPage();
    return page ? u"("_s + QString::number(page->total) + u")"_s : QString();
}

QVariantList ObsidianNoteBrowserModel::noteRows() const
{
    QVariantList list;
    if (const auto& page = m_service->notesPage()) {
        for (const engine::NoteEntry& note : page->notes) {
            QVariantMap row = rows::browserNoteRow(note);
            row[u"isSelected"_s] = note.path == m_selectedNotePath;
            list.append(row);
        }
    }
    return list;
}

QString ObsidianNoteBrowserModel::contentState() const
{
    const auto& page = m_service->notesPage();
    if (m_service->isLoadingNotes() && !page)
        return u"loading"_s;
    if (page && !page->notes.isEmpty())
        return u"notes"_s;
    if (m_service->isLoadingNotes())
        return u"blank"_s;
    return u"empty"_s;
}

bool ObsidianNoteBrowserModel::hasMore() const
{
    const auto& page = m_service->notesPage();
    return page && page->hasMore();
}

void ObsidianNoteBrowserModel::appear()
{
    m_service->startLoadFolderTree();
    const auto& selected = m_service->selectedFolder();
    m_service->startLoadNotes(selected ? QVariant(*selected) : QVariant(), QVariant(), true);
}

void ObsidianNoteBrowserModel::selectFolder(const QVariant& folder)
{
    const std::optional<QString> path = folder.isNull() || !folder.isValid() ? std::nullopt : std::optional(folder.toString());
    m_service->setSelectedFolder(path);
    m_service->startLoadNotes(folder, QVariant(), true);
}

void ObsidianNoteBrowserModel::reload()
{
    QPointer<ObsidianVaultService> service = m_service;
    startDetached("vault browser reload", [service]() -> QCoro::Task<> {
        if (!service)
            co_return;
        co_await service->loadFolderTree();
        if (service)
            co_await service->loadNotes(service->selectedFolder(), std::nullopt, true);
    });
}

void ObsidianNoteBrowserModel::loadMore()
{
    m_service->startLoadMoreNotes();
}

} // namespace pellory::vault
