#include "tools/envvault/EnvVaultSheetModels.h"

#include "core/async/TaskHandle.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "data/keychain/KeychainService.h"
#include "tools/envvault/EnvVaultService.h"
#include "tools/envvault/VaultText.h"

#include <QHash>
#include <QPointer>

namespace pellory::envvault {

using data::DatabaseConnection;
using data::EnvVaultEntry;
using data::EnvVaultHistory;
using data::EnvVaultProjectLink;
using data::HVProject;

// ---- add sheet ----------------------------------------------------------------

EnvVaultAddSheetModel::EnvVaultAddSheetModel(QObject* parent)
    : EnvVaultAddSheetModel(nullptr, parent)
{
}

EnvVaultAddSheetModel::EnvVaultAddSheetModel(EnvVaultService* service, QObject* parent)
    : QObject(parent)
    , m_service(service ? service : &EnvVaultService::shared())
{
}

void EnvVaultAddSheetModel::setEnvironmentRaw(const QString& raw)
{
    const auto environment = data::vaultEnvironmentFromRaw(raw);
    if (!environment || *environment == m_environment)
        return;
    m_environment = *environment;
    emit changed();
}

void EnvVaultAddSheetModel::setValue(const QString& value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit changed();
}

void EnvVaultAddSheetModel::setDescription(const QString& text)
{
    if (m_description == text)
        return;
    m_description = text;
    emit changed();
}

void EnvVaultAddSheetModel::setIsSecret(bool secret)
{
    if (m_isSecret == secret)
        return;
    m_isSecret = secret;
    emit changed();
}

void EnvVaultAddSheetModel::setTagInput(const QString& text)
{
    if (m_tagInput == text)
        return;
    m_tagInput = text;
    emit changed();
}

void EnvVaultAddSheetModel::typeName(const QString& text)
{
    const QString name = normaliseVariableName(text);
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void EnvVaultAddSheetModel::addTag()
{
    addTypedTag(m_tags, m_tagInput);
    m_tagInput.clear();
    emit changed();
}

void EnvVaultAddSheetModel::removeTag(const QString& tag)
{
    m_tags.removeAll(tag);
    emit changed();
}

void EnvVaultAddSheetModel::setProjectSelected(const QString& projectId, bool selected)
{
    m_selectedProjectIds.removeAll(projectId);
    if (selected)
        m_selectedProjectIds.append(projectId);
    emit changed();
}

QVariantList EnvVaultAddSheetModel::projectRows() const
{
    QVariantList rows;
    for (const HVProject& project : m_projects)
        rows.append(QVariantMap{{QStringLiteral("id"), project.id},
                                {QStringLiteral("name"), project.name},
                                {QStringLiteral("folderPath"), project.folderPath},
                                {QStringLiteral("selected"), m_selectedProjectIds.contains(project.id)}});
    return rows;
}

QVariantList EnvVaultAddSheetModel::environments()
{
    QVariantList rows;
    for (data::VaultEnvironment environment : data::allVaultEnvironments())
        rows.append(environmentPresentation(environment));
    return rows;
}

bool EnvVaultAddSheetModel::canSave() const { return !trimBlanks(m_name).isEmpty() && !m_value.isEmpty(); }

void EnvVaultAddSheetModel::loadProjects()
{
    startDetached("envvault.add.projects", [this]() { return loadProjectsNow(); });
}

QCoro::Task<> EnvVaultAddSheetModel::loadProjectsNow()
{
    QPointer<EnvVaultAddSheetModel> alive(this); // answers may arrive after the view let go of it
    try {
        QCoro::Task<QList<HVProject>> reading = m_service->db().dbQueue().readAsync(
            [](DatabaseConnection& connection) { return data::fetchAllRecords<HVProject>(connection); });
        QList<HVProject> projects = co_await std::move(reading);
        if (!alive)
            co_return;
        m_projects = std::move(projects);
    } catch (...) {
        if (!alive)
            co_return;
        m_projects.clear();
    }
    emit changed();
}

void EnvVaultAddSheetModel::save()
{
    if (!canSave() || m_isSaving)
        return;
    startDetached("envvault.add", [this]() -> QCoro::Task<> {
        QPointer<EnvVaultAddSheetModel> alive(this);
        QCoro::Task<bool> saving = saveNow();
        co_await std::move(saving);
        if (!alive)
            co_return;
    });
}

QCoro::Task<bool> EnvVaultAddSheetModel::saveNow()
{
    QPointer<EnvVaultAddSheetModel> alive(this); // answers may arrive after the view let go of it
    m_isSaving = true;
    m_errorMessage.clear();
    emit changed();

    QHash<QString, QString> projectNames;
    for (const HVProject& project : m_projects) {
        if (m_selectedProjectIds.contains(project.id))
            projectNames.insert(project.id, project.name);
    }
    const QStringList chosen = m_selectedProjectIds;
    const QString value = m_value; // as typed: never trimmed
    EnvVaultEntry entry;
    entry.id = newUuidText();
    entry.name = trimBlanks(m_name);
    entry.environment = m_environment;
    entry.description = m_description;
    entry.isSecret = m_isSecret;
    entry.tags = m_tags;
    entry.createdAt = entry.updatedAt = time::now();
    entry.createdBy = m_service->loginName();
    const QString key = entry.keychainKey();

    // A save goes on when the sheet closes meanwhile; only the sheet's own
    // state waits for it to be still there.
    EnvVaultService* service = m_service;
    bool itemWritten = false;
    try {
        QCoro::Task<> storing = service->keychain().saveAsync(value, key);
        co_await std::move(storing);
        itemWritten = true;
        QCoro::Task<> inserting = service->db().dbQueue().writeAsync(
            [entry](DatabaseConnection& connection) { data::insertRecord(connection, entry); });
        co_await std::move(inserting);
        itemWritten = false; // the entry owns the item from here on
        const EnvVaultHistory created{newUuidText(), entry.id, entry.environment, time::now(), entry.createdBy,
                                      data::VaultChangeType::created, QString()};
        QCoro::Task<> recording = service->db().dbQueue().writeAsync(
            [created](DatabaseConnection& connection) { data::insertRecord(connection, created); });
        co_await std::move(recording);
        for (const QString& projectId : chosen) {
            const EnvVaultProjectLink link{newUuidText(), entry.id, projectId, projectNames.value(projectId, projectId), false,
                                           time::now()};
            QCoro::Task<> linking = service->db().dbQueue().writeAsync(
                [link](DatabaseConnection& connection) { data::insertRecord(connection, link); });
            co_await std::move(linking);
        }
    } catch (...) {
        // An item without its entry would be unreachable: take it back first.
        if (itemWritten)
            service->keychain().remove(key);
        if (alive) {
            m_errorMessage = describeFailure(std::current_exception());
            m_isSaving = false;
            emit changed();
        }
        co_return false;
    }
    QCoro::Task<> reloading = service->reload();
    co_await std::move(reloading);
    try {
        QCoro::Task<> pushing = service->syncToEngine();
        co_await std::move(pushing);
    } catch (...) {
    }
    if (!alive)
        co_return true;
    emit saved();
    m_isSaving = false;
    emit changed();
    co_return true;
}

// ---- rotate sheet -------------------------------------------------------------

EnvVaultRotateSheetModel::EnvVaultRotateSheetModel(QObject* parent)
    : EnvVaultRotateSheetModel(nullptr, parent)
{
}

EnvVaultRotateSheetModel::EnvVaultRotateSheetModel(EnvVaultService* service, QObject* parent)
    : QObject(parent)
    , m_service(service ? service : &EnvVaultService::shared())
{
}

void EnvVaultRotateSheetModel::setEntry(const EnvVaultEntry& entry)
{
    m_entry = entry;
    emit changed();
}

void EnvVaultRotateSheetModel::showEntry(const QString& id)
{
    for (const EnvVaultEntry& entry : m_service->entries()) {
        if (entry.id == id)
            setEntry(entry);
    }
}

QString EnvVaultRotateSheetModel::environmentLabel() const
{
    return environmentPresentation(m_entry.environment).value(QStringLiteral("label")).toString();
}

void EnvVaultRotateSheetModel::setNewValue(const QString& value)
{
    if (m_newValue == value)
        return;
    m_newValue = value;
    emit changed();
}

void EnvVaultRotateSheetModel::setNote(const QString& note)
{
    if (m_note == note)
        return;
    m_note = note;
    emit changed();
}

void EnvVaultRotateSheetModel::rotate()
{
    if (!canRotate())
        return;
    startDetached("envvault.rotate", [this]() -> QCoro::Task<> {
        QPointer<EnvVaultRotateSheetModel> alive(this);
        QCoro::Task<bool> rotating = rotateNow();
        co_await std::move(rotating);
        if (!alive)
            co_return;
    });
}

QCoro::Task<bool> EnvVaultRotateSheetModel::rotateNow()
{
    QPointer<EnvVaultRotateSheetModel> alive(this); // answers may arrive after the view let go of it
    m_isSaving = true;
    m_errorMessage.clear();
    emit changed();
    const QString value = m_newValue;
    const QString note = trimSpacesAndTabs(m_note);
    try {
        QCoro::Task<> rotating = m_service->rotateValue(m_entry.id, m_entry.environment, value, note);
        co_await std::move(rotating);
        if (!alive)
            co_return false;
    } catch (...) {
        if (!alive)
            co_return false;
        m_errorMessage = describeFailure(std::current_exception());
        m_isSaving = false;
        emit changed();
        co_return false;
    }
    emit rotated();
    m_isSaving = false;
    emit changed();
    co_return true;
}

} // namespace pellory::envvault
