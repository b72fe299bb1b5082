#include "integrations/vercel/tabs/VercelEnvVarsTabModel.h"

#include "core/http/UrlEncoding.h"
#include "core/text/WordCase.h"
#include "integrations/vercel/VercelScreenText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

bool isSecretType(const QString& type)
{
    return type == "secret"_L1 || type == "encrypted"_L1;
}

} // namespace

VercelEnvVarsTabModel::VercelEnvVarsTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelEnvVarsTabModel::stateChanged);
}

void VercelEnvVarsTabModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit stateChanged();
}

QStringList VercelEnvVarsTabModel::envFilters()
{
    return {u"All"_s, u"Production"_s, u"Preview"_s, u"Development"_s};
}

QStringList VercelEnvVarsTabModel::allTargets()
{
    return {u"production"_s, u"preview"_s, u"development"_s};
}

QVariantList VercelEnvVarsTabModel::projects() const
{
    return service().projectNames();
}

void VercelEnvVarsTabModel::selectProject(const QString& projectId)
{
    const std::optional<VercelProject> chosen = service().project(projectId);
    if (selectedProjectId() == (chosen ? chosen->id : QString()))
        return;
    m_selectedProject = chosen;
    emit stateChanged();
    loadEnvVars();
}

void VercelEnvVarsTabModel::appear()
{
    if (m_selectedProject)
        return;
    const QList<VercelProject> all = service().allProjects();
    if (!all.isEmpty())
        selectProject(all.first().id);
}

void VercelEnvVarsTabModel::loadEnvVars()
{
    if (!m_selectedProject) {
        // Nothing to show; an answer for the project left behind is dropped.
        m_load.cancel();
        m_isLoading = false;
        emit stateChanged();
        return;
    }
    m_isLoading = true;
    emit stateChanged();
    m_load.start(
        [service = QPointer<VercelService>(&service()), id = m_selectedProject->id](
            std::stop_token) -> QCoro::Task<std::optional<QList<VercelEnvVar>>> {
            if (!service)
                co_return std::nullopt;
            try {
                co_return co_await service->fetchEnvVars(id);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                // A failed load keeps the list that is shown.
                co_return std::nullopt;
            }
        },
        [this](std::optional<QList<VercelEnvVar>> loaded) {
            if (loaded)
                m_envVars = *loaded;
            m_isLoading = false;
            emit stateChanged();
        });
}

void VercelEnvVarsTabModel::setEnvFilter(const QString& filter)
{
    if (!envFilters().contains(filter) || filter == m_envFilter)
        return;
    m_envFilter = filter;
    emit stateChanged();
}

QList<VercelEnvVar> VercelEnvVarsTabModel::filteredEnvVars() const
{
    if (m_envFilter == "All"_L1)
        return m_envVars;
    const QString target = m_envFilter.toLower();
    QList<VercelEnvVar> out;
    for (const VercelEnvVar& v : m_envVars)
        if (v.target && v.target->contains(target))
            out.append(v);
    return out;
}

QVariantList VercelEnvVarsTabModel::rows() const
{
    QVariantList out;
    for (const VercelEnvVar& v : filteredEnvVars()) {
        QStringList badges;
        for (const QString& t : v.target.value_or(QStringList()))
            badges.append(capitalizedWords(t));
        out.append(QVariantMap{{u"id"_s, v.id}, {u"key"_s, v.key}, {u"badges"_s, badges}, {u"value"_s, envShownValue(v)}});
    }
    return out;
}

QString VercelEnvVarsTabModel::actionTone() const
{
    return actionResult().contains("Error"_L1) ? u"danger"_s : u"success"_s;
}

void VercelEnvVarsTabModel::setShowAddSheet(bool show)
{
    if (show == m_showAddSheet)
        return;
    m_showAddSheet = show;
    emit stateChanged();
}

void VercelEnvVarsTabModel::setNewKey(const QString& key)
{
    if (key == m_newKey)
        return;
    m_newKey = key;
    emit stateChanged();
}

void VercelEnvVarsTabModel::setNewValue(const QString& value)
{
    if (value == m_newValue)
        return;
    m_newValue = value;
    emit stateChanged();
}

void VercelEnvVarsTabModel::setNewIsSecret(bool secret)
{
    if (secret == m_newIsSecret)
        return;
    m_newIsSecret = secret;
    emit stateChanged();
}

void VercelEnvVarsTabModel::setTarget(const QString& target, bool on)
{
    if (on && !m_newTargets.contains(target))
        m_newTargets.append(target);
    else if (!on)
        m_newTargets.removeAll(target);
    else
        return;
    emit stateChanged();
}

bool VercelEnvVarsTabModel::editIsSecure() const
{
    return m_editTarget && isSecretType(m_editTarget->type);
}

void VercelEnvVarsTabModel::setEditValue(const QString& value)
{
    if (value == m_editValue)
        return;
    m_editValue = value;
    emit stateChanged();
}

QString VercelEnvVarsTabModel::deleteMessage() const
{
    return m_deleteTarget ? u"Delete \""_s + m_deleteTarget->key + u"\"? This cannot be undone."_s : QString();
}

QString VercelEnvVarsTabModel::deleteButtonTitle() const
{
    return m_deleteTarget ? u"Delete "_s + m_deleteTarget->key : QString();
}

std::optional<VercelEnvVar> VercelEnvVarsTabModel::find(const QString& id) const
{
    for (const VercelEnvVar& v : m_envVars)
        if (v.id == id)
            return v;
    return std::nullopt;
}

void VercelEnvVarsTabModel::startEdit(const QString& envId)
{
    const auto target = find(envId);
    if (!target)
        return;
    // A masked variable's listed text is not its value: its form starts empty.
    m_editValue = isSecretType(target->type) ? QString() : target->value.value_or(QString());
    m_editTarget = target;
    emit stateChanged();
}

void VercelEnvVarsTabModel::cancelEdit()
{
    m_editTarget.reset();
    emit stateChanged();
}

void VercelEnvVarsTabModel::saveValue()
{
    startDetached("vercelEnvVarSave", saveValueTask());
}

QCoro::Task<> VercelEnvVarsTabModel::saveValueTask()
{
    if (!m_selectedProject || !m_editTarget || !canSave())
        co_return;
    QPointer<VercelEnvVarsTabModel> self(this);
    const QString projectId = m_selectedProject->id;
    const QString envId = m_editTarget->id;
    const QString value = m_editValue;
    m_editInProgress = true;
    emit stateChanged();
    std::optional<VercelEnvVar> updated;
    std::optional<QString> failure;
    try {
        updated = co_await service().updateEnvVar(projectId, envId, value, m_connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    m_editInProgress = false;
    if (failure) {
        m_actionResult = failure;
    } else {
        for (VercelEnvVar& v : m_envVars)
            if (v.id == envId) {
                v = *updated;
                break;
            }
        m_editTarget.reset();
    }
    emit stateChanged();
}

void VercelEnvVarsTabModel::requestDelete(const QString& envId)
{
    m_deleteTarget = find(envId);
    emit stateChanged();
}

void VercelEnvVarsTabModel::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    startDetached("vercelEnvVarDelete", deleteVariableTask(*m_deleteTarget));
    m_deleteTarget.reset();
    emit stateChanged();
}

void VercelEnvVarsTabModel::cancelDelete()
{
    m_deleteTarget.reset();
    emit stateChanged();
}

QCoro::Task<> VercelEnvVarsTabModel::deleteVariableTask(VercelEnvVar variable)
{
    if (!m_selectedProject)
        co_return;
    QPointer<VercelEnvVarsTabModel> self(this);
    QCoro::Task<> request = service().deleteEnvVar(m_selectedProject->id, variable.id);
    const std::optional<QString> failure = co_await failureOf(std::move(request), u"Error: "_s);
    if (!self)
        co_return;
    if (failure)
        m_actionResult = failure;
    else
        m_envVars.removeIf([&](const VercelEnvVar& v) { return v.id == variable.id; });
    emit stateChanged();
}

void VercelEnvVarsTabModel::addVariable()
{
    startDetached("vercelEnvVarAdd", addVariableTask());
}

QCoro::Task<> VercelEnvVarsTabModel::addVariableTask()
{
    if (!m_selectedProject || !canAdd())
        co_return;
    QPointer<VercelEnvVarsTabModel> self(this);
    m_addInProgress = true;
    emit stateChanged();
    const QJsonObject body{{u"key"_s, m_newKey},
                           {u"value"_s, m_newValue},
                           {u"target"_s, QJsonArray::fromStringList(m_newTargets)},
                           {u"type"_s, m_newIsSecret ? u"secret"_s : u"plain"_s}};
    http::Request request
        = service().makeRequest(u"v10/projects/"_s + http::encodePathSegment(m_selectedProject->id) + u"/env"_s, "POST");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    std::optional<VercelEnvVar> created;
    std::optional<QString> failure;
    try {
        VercelService& s = service();
        const http::Response answer = co_await s.send(std::move(request));
        s.checkResponse(answer);
        created = json::decode<VercelEnvVar>(QByteArrayView(answer.body));
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    m_addInProgress = false;
    if (failure) {
        m_actionResult = failure;
    } else {
        m_envVars.prepend(*created);
        m_newKey.clear();
        m_newValue.clear();
        m_newIsSecret = false;
        m_showAddSheet = false;
    }
    emit stateChanged();
}

} // namespace pellory::vercel
