#include "tools/envvault/EnvVaultEntryDetailModel.h"

#include "core/async/TaskHandle.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "tools/envvault/EnvVaultService.h"
#include "tools/envvault/VaultClipboard.h"
#include "tools/envvault/VaultText.h"

#include <QPointer>

namespace pellory::envvault {

using data::DatabaseConnection;
using data::EnvVaultEntry;
using data::EnvVaultHistory;
using data::EnvVaultProjectLink;
using data::HVProject;

EnvVaultEntryDetailModel::EnvVaultEntryDetailModel(QObject* parent)
    : EnvVaultEntryDetailModel(nullptr, nullptr, parent)
{
}

EnvVaultEntryDetailModel::EnvVaultEntryDetailModel(EnvVaultService* service, VaultClipboard* clipboard, QObject* parent)
    : QObject(parent)
    , m_service(service ? service : &EnvVaultService::shared())
    , m_clipboard(clipboard ? clipboard : &VaultClipboard::shared())
{
    connect(m_clipboard, &VaultClipboard::copied, this, [this] {
        m_clipboardCleared = false;
        emit copyChanged();
    });
    connect(m_clipboard, &VaultClipboard::cleared, this, [this] {
        m_clipboardCleared = true;
        emit copyChanged();
    });
}

EnvVaultEntryDetailModel::~EnvVaultEntryDetailModel() = default;

void EnvVaultEntryDetailModel::reset()
{
    m_revealed.reset();
    m_isRevealing = false;
    m_clipboardCleared = false;
    m_links.clear();
    m_history.clear();
    m_projects.clear();
    m_isEditing = false;
    m_isSavingEdit = false;
    m_editName.clear();
    m_editDescription.clear();
    m_editIsSecret = true;
    m_editTags.clear();
    m_editTagInput.clear();
    m_editLinkedProjectIds.clear();
    m_editError.clear();
}

void EnvVaultEntryDetailModel::setEntry(const EnvVaultEntry& entry)
{
    const bool another = !m_entry || m_entry->id != entry.id;
    m_entry = entry;
    if (another) {
        ++m_generation;
        reset();
        m_load = std::make_unique<TaskHandle>(TaskHandle::start("envvault.detail.load", [this](std::stop_token) {
            return load();
        }));
        emit valueChanged();
        emit copyChanged();
        emit editChanged();
        emit linksChanged();
        emit historyChanged();
    }
    emit entryChanged();
}

void EnvVaultEntryDetailModel::showEntry(const QString& id)
{
    for (const EnvVaultEntry& entry : m_service->entries()) {
        if (entry.id == id) {
            setEntry(entry);
            return;
        }
    }
}

QVariantMap EnvVaultEntryDetailModel::entryRow() const { return m_entry ? envvault::entryRow(*m_entry) : QVariantMap(); }

QString EnvVaultEntryDetailModel::maskedValue() { return QString(20, QChar(0x2022)); }

QString EnvVaultEntryDetailModel::copyTitle() const
{
    return m_clipboardCleared ? QStringLiteral("Cleared") : QStringLiteral("Copy");
}

void EnvVaultEntryDetailModel::setEditDescription(const QString& text)
{
    if (m_editDescription == text)
        return;
    m_editDescription = text;
    emit editChanged();
}

void EnvVaultEntryDetailModel::setEditIsSecret(bool secret)
{
    if (m_editIsSecret == secret)
        return;
    m_editIsSecret = secret;
    emit editChanged();
}

void EnvVaultEntryDetailModel::setEditTagInput(const QString& text)
{
    if (m_editTagInput == text)
        return;
    m_editTagInput = text;
    emit editChanged();
}

bool EnvVaultEntryDetailModel::canSaveEdit() const { return !m_isSavingEdit && !trimBlanks(m_editName).isEmpty(); }

void EnvVaultEntryDetailModel::typeName(const QString& text)
{
    const QString name = normaliseVariableName(text);
    if (name == m_editName)
        return;
    m_editName = name;
    emit editChanged();
}

// ---- value ------------------------------------------------------------------

void EnvVaultEntryDetailModel::reveal()
{
    if (!m_entry || m_isRevealing)
        return;
    startDetached("envvault.reveal", [this]() { return revealNow(); });
}

QCoro::Task<> EnvVaultEntryDetailModel::revealNow()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    if (!m_entry)
        co_return;
    const int generation = m_generation;
    m_isRevealing = true;
    emit valueChanged();
    QCoro::Task<std::optional<QString>> revealing = m_service->revealValue(*m_entry);
    std::optional<QString> value = co_await std::move(revealing);
    if (!alive)
        co_return;
    if (generation != m_generation)
        co_return; // another entry took the pane meanwhile
    m_revealed = std::move(value);
    m_isRevealing = false;
    emit valueChanged();
}

void EnvVaultEntryDetailModel::hide()
{
    m_revealed.reset();
    emit valueChanged();
}

void EnvVaultEntryDetailModel::copyValue()
{
    if (!m_revealed)
        return;
    m_clipboard->copy(*m_revealed);
}

// ---- edit mode --------------------------------------------------------------

void EnvVaultEntryDetailModel::startEditing()
{
    if (!m_entry)
        return;
    m_editName = m_entry->name;
    m_editDescription = m_entry->description;
    m_editIsSecret = m_entry->isSecret;
    m_editTags = m_entry->tags;
    m_editTagInput.clear();
    m_editError.clear();
    m_editLinkedProjectIds.clear();
    for (const EnvVaultProjectLink& link : linksWhere(false)) {
        if (link.projectId)
            m_editLinkedProjectIds.insert(*link.projectId);
    }
    m_isEditing = true;
    emit editChanged();
    emit linksChanged();
}

void EnvVaultEntryDetailModel::cancelEditing()
{
    m_isEditing = false;
    m_editTagInput.clear();
    m_editError.clear();
    emit editChanged();
    emit linksChanged();
}

void EnvVaultEntryDetailModel::addTag()
{
    addTypedTag(m_editTags, m_editTagInput);
    m_editTagInput.clear();
    emit editChanged();
}

void EnvVaultEntryDetailModel::removeTag(const QString& tag)
{
    m_editTags.removeAll(tag);
    emit editChanged();
}

void EnvVaultEntryDetailModel::toggleProject(const QString& projectId)
{
    if (!m_isEditing)
        return;
    if (!m_editLinkedProjectIds.remove(projectId))
        m_editLinkedProjectIds.insert(projectId);
    emit linksChanged();
}

void EnvVaultEntryDetailModel::saveEdits()
{
    if (!canSaveEdit() || !m_isEditing)
        return;
    startDetached("envvault.save", [this]() { return saveEditsNow(); });
}

QCoro::Task<> EnvVaultEntryDetailModel::saveEditsNow()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    if (!m_entry)
        co_return;
    const int generation = m_generation;
    const EnvVaultEntry entry = *m_entry;
    m_isSavingEdit = true;
    m_editError.clear();
    emit editChanged();
    try {
        QCoro::Task<> updating = m_service->updateEntry(entry.id, m_editName, m_editDescription, m_editIsSecret, m_editTags);
        co_await std::move(updating);
        if (!alive)
            co_return;
    } catch (...) {
        // The typed fields stay for another try; no link changes without the entry's.
        if (alive && generation == m_generation) {
            m_editError = describeFailure(std::current_exception());
            m_isSavingEdit = false;
            emit editChanged();
        }
        co_return;
    }
    if (generation != m_generation)
        co_return;

    QSet<QString> current;
    const QList<EnvVaultProjectLink> confirmed = linksWhere(false);
    const QList<HVProject> projects = m_projects;
    const QSet<QString> chosen = m_editLinkedProjectIds;
    for (const EnvVaultProjectLink& link : confirmed) {
        if (link.projectId)
            current.insert(*link.projectId);
    }
    // In the order the projects are listed, so the writes do not depend on set order.
    for (const HVProject& project : projects) {
        if (!chosen.contains(project.id) || current.contains(project.id))
            continue;
        const EnvVaultProjectLink link{newUuidText(), entry.id, project.id, project.name, false, time::now()};
        try {
            QCoro::Task<> inserting = m_service->db().dbQueue().writeAsync(
                [link](DatabaseConnection& connection) { data::insertRecord(connection, link); });
            co_await std::move(inserting);
            if (!alive)
                co_return;
        } catch (...) {
        }
    }
    for (const EnvVaultProjectLink& link : confirmed) {
        if (!link.projectId || chosen.contains(*link.projectId))
            continue;
        const QString id = link.id;
        try {
            QCoro::Task<bool> deleting = m_service->db().dbQueue().writeAsync(
                [id](DatabaseConnection& connection) { return data::deleteRecord<EnvVaultProjectLink>(connection, id); });
            co_await std::move(deleting);
            if (!alive)
                co_return;
        } catch (...) {
        }
    }
    co_await loadLinks();
    if (!alive)
        co_return;
    if (generation != m_generation)
        co_return;
    for (const EnvVaultEntry& reloaded : m_service->entries()) {
        if (reloaded.id == entry.id)
            m_entry = reloaded;
    }
    m_isEditing = false;
    m_isSavingEdit = false;
    emit entryChanged();
    emit editChanged();
    emit linksChanged();
}

// ---- links, history, projects ----------------------------------------------

QCoro::Task<> EnvVaultEntryDetailModel::load()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    co_await loadLinks();
    if (!alive)
        co_return;
    co_await loadHistory();
    if (!alive)
        co_return;
    co_await loadProjects();
    if (!alive)
        co_return;
}

QCoro::Task<> EnvVaultEntryDetailModel::loadLinks()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    if (!m_entry)
        co_return;
    const int generation = m_generation;
    const QString id = m_entry->id;
    try {
        QCoro::Task<QList<EnvVaultProjectLink>> reading = m_service->db().dbQueue().readAsync(
            [id](DatabaseConnection& connection) { return EnvVaultProjectLink::forEntry(connection, id); });
        QList<EnvVaultProjectLink> links = co_await std::move(reading);
        if (!alive)
            co_return;
        if (generation != m_generation)
            co_return;
        m_links = std::move(links);
        emit linksChanged();
    } catch (...) {
        // What the pane showed stays.
    }
}

QCoro::Task<> EnvVaultEntryDetailModel::loadHistory()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    if (!m_entry)
        co_return;
    const int generation = m_generation;
    const QString id = m_entry->id;
    try {
        QCoro::Task<QList<EnvVaultHistory>> reading = m_service->db().dbQueue().readAsync(
            [id](DatabaseConnection& connection) { return EnvVaultHistory::forEntry(connection, id); });
        QList<EnvVaultHistory> history = co_await std::move(reading);
        if (!alive)
            co_return;
        if (generation != m_generation)
            co_return;
        m_history = std::move(history);
        emit historyChanged();
    } catch (...) {
    }
}

QCoro::Task<> EnvVaultEntryDetailModel::loadProjects()
{
    QPointer<EnvVaultEntryDetailModel> alive(this); // answers may arrive after the view let go of it
    const int generation = m_generation;
    QList<HVProject> projects;
    try {
        QCoro::Task<QList<HVProject>> reading = m_service->db().dbQueue().readAsync(
            [](DatabaseConnection& connection) { return data::fetchAllRecords<HVProject>(connection); });
        projects = co_await std::move(reading);
        if (!alive)
            co_return;
    } catch (...) {
        projects.clear();
    }
    if (!alive || generation != m_generation)
        co_return;
    m_projects = std::move(projects);
    emit linksChanged();
}

void EnvVaultEntryDetailModel::confirmSuggestion(const QString& linkId)
{
    startDetached("envvault.confirm", [this, linkId]() -> QCoro::Task<> {
        QPointer<EnvVaultEntryDetailModel> alive(this);
        try {
            QCoro::Task<> confirming = m_service->confirmLink(linkId);
            co_await std::move(confirming);
            if (!alive)
                co_return;
        } catch (...) {
        }
        if (!alive)
            co_return;
        co_await loadLinks();
        if (!alive)
            co_return;
    });
}

void EnvVaultEntryDetailModel::removeLink(const QString& linkId)
{
    startDetached("envvault.unlink", [this, linkId]() -> QCoro::Task<> {
        QPointer<EnvVaultEntryDetailModel> alive(this);
        try {
            QCoro::Task<bool> deleting = m_service->db().dbQueue().writeAsync(
                [linkId](DatabaseConnection& connection) { return data::deleteRecord<EnvVaultProjectLink>(connection, linkId); });
            co_await std::move(deleting);
            if (!alive)
                co_return;
        } catch (...) {
        }
        if (!alive)
            co_return;
        co_await loadLinks();
        if (!alive)
            co_return;
    });
}

void EnvVaultEntryDetailModel::deleteVariable()
{
    if (!m_entry)
        return;
    const QString id = m_entry->id;
    startDetached("envvault.delete", [this, id]() -> QCoro::Task<> {
        QPointer<EnvVaultEntryDetailModel> alive(this);
        try {
            QCoro::Task<> deleting = m_service->deleteEntry(id);
            co_await std::move(deleting);
            if (!alive)
                co_return;
        } catch (...) {
        }
        if (alive)
            emit deleted();
    });
}

void EnvVaultEntryDetailModel::rotated()
{
    startDetached("envvault.rotated", [this]() -> QCoro::Task<> {
        QPointer<EnvVaultEntryDetailModel> alive(this);
        co_await m_service->reload();
        if (!alive)
            co_return;
        co_await loadHistory();
        if (!alive)
            co_return;
    });
}

QList<EnvVaultProjectLink> EnvVaultEntryDetailModel::linksWhere(bool autoDetected) const
{
    QList<EnvVaultProjectLink> found;
    for (const EnvVaultProjectLink& link : m_links) {
        if (link.autoDetected == autoDetected)
            found.append(link);
    }
    return found;
}

const HVProject* EnvVaultEntryDetailModel::projectWithId(const std::optional<QString>& id) const
{
    if (!id)
        return nullptr;
    for (const HVProject& project : m_projects) {
        if (project.id == *id)
            return &project;
    }
    return nullptr;
}

QString EnvVaultEntryDetailModel::projectName(const EnvVaultProjectLink& link) const
{
    if (const HVProject* project = projectWithId(link.projectId))
        return project->name;
    return link.projectLabel.isEmpty() ? QStringLiteral("Unknown") : link.projectLabel;
}

QVariantMap EnvVaultEntryDetailModel::linkRow(const EnvVaultProjectLink& link) const
{
    const HVProject* project = projectWithId(link.projectId);
    return {{QStringLiteral("id"), link.id},
            {QStringLiteral("name"), projectName(link)},
            {QStringLiteral("folderPath"), project ? project->folderPath : QString()}};
}

QVariantList EnvVaultEntryDetailModel::confirmedLinkRows() const
{
    QVariantList rows;
    for (const EnvVaultProjectLink& link : linksWhere(false))
        rows.append(linkRow(link));
    return rows;
}

QVariantList EnvVaultEntryDetailModel::suggestedLinkRows() const
{
    QVariantList rows;
    for (const EnvVaultProjectLink& link : linksWhere(true))
        rows.append(linkRow(link));
    return rows;
}

QVariantList EnvVaultEntryDetailModel::projectChoices() const
{
    QVariantList rows;
    for (const HVProject& project : m_projects)
        rows.append(QVariantMap{{QStringLiteral("id"), project.id},
                                {QStringLiteral("name"), project.name},
                                {QStringLiteral("folderPath"), project.folderPath},
                                {QStringLiteral("linked"), m_editLinkedProjectIds.contains(project.id)}});
    return rows;
}

QVariantList EnvVaultEntryDetailModel::historyRows() const
{
    QVariantList rows;
    for (const EnvVaultHistory& record : m_history) {
        const auto [label, icon, tone] = [&record]() -> std::tuple<const char*, const char*, const char*> {
            switch (record.changeType) {
            case data::VaultChangeType::created: return {"Created", "plus.circle", "success"};
            case data::VaultChangeType::deleted: return {"Deleted", "minus.circle", "danger"};
            case data::VaultChangeType::rotated: return {"Rotated", "arrow.clockwise.circle", "warning"};
            case data::VaultChangeType::updated: break;
            }
            return {"Updated", "pencil.circle", "secondary"};
        }();
        rows.append(QVariantMap{
            {QStringLiteral("id"), record.id},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("tone"), QString::fromLatin1(tone)},
            {QStringLiteral("by"), QStringLiteral("by ") + record.changedBy},
            {QStringLiteral("note"), record.note},
            {QStringLiteral("when"), time::relativePhrase(record.changedAt, time::RelativePresentation::Named,
                                                          time::RelativeUnits::Wide, time::now())},
        });
    }
    return rows;
}

} // namespace pellory::envvault
