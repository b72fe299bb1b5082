#include "integrations/vercel/project/VercelProjectDetailModels.h"

#include "core/http/UrlEncoding.h"
#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "integrations/vercel/VercelScreenText.h"
#include "ui/design/UrlOpener.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

bool isMasked(const QString& type)
{
    return type == "secret"_L1 || type == "encrypted"_L1;
}

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// ---- the view ----

VercelProjectViewModel::VercelProjectViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelProjectViewModel::stateChanged);
}

void VercelProjectViewModel::setProject(const VercelProject& project)
{
    m_project = project;
    emit stateChanged();
}

QString VercelProjectViewModel::frameworkText() const
{
    return m_project.framework ? capitalizedWords(*m_project.framework) : QString();
}

QString VercelProjectViewModel::repo() const
{
    return m_project.link && m_project.link->repo ? *m_project.link->repo : QString();
}

QString VercelProjectViewModel::statusWord() const
{
    const auto production = m_project.productionDeployment();
    return production ? production->shownState() : u"UNKNOWN"_s;
}

QString VercelProjectViewModel::statusText() const
{
    return capitalizedWords(statusWord());
}

QString VercelProjectViewModel::statusTone() const
{
    return selectorStateTone(statusWord());
}

QString VercelProjectViewModel::deployedText() const
{
    const auto production = m_project.productionDeployment();
    if (!production || !production->createdAt)
        return QString();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(*production->createdAt), Qt::UTC);
    return u"Deployed "_s + time::relativePhrase(at, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

std::optional<QUrl> VercelProjectViewModel::productionAddress(const std::optional<QString>& url)
{
    if (!url)
        return std::nullopt;
    const QString text = url->startsWith("http"_L1) ? *url : u"https://"_s + *url;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isEmpty())
        return std::nullopt;
    return parsed;
}

std::optional<QUrl> VercelProjectViewModel::productionUrl() const
{
    const auto production = m_project.productionDeployment();
    return production ? productionAddress(production->url) : std::nullopt;
}

QString VercelProjectViewModel::productionUrlText() const
{
    const auto url = productionUrl();
    return url ? url->toString() : QString();
}

QString VercelProjectViewModel::host() const
{
    const auto url = productionUrl();
    return url ? url->host() : QString();
}

void VercelProjectViewModel::setSelectedTab(const QString& tab)
{
    if (tab == m_selectedTab || (tab != "Deployments"_L1 && tab != "Env Vars"_L1 && tab != "Domains"_L1))
        return;
    m_selectedTab = tab;
    emit stateChanged();
}

QVariantList VercelProjectViewModel::tabs()
{
    return {QVariantMap{{u"title"_s, u"Deployments"_s}, {u"icon"_s, u"arrow.triangle.2.circlepath"_s}},
            QVariantMap{{u"title"_s, u"Env Vars"_s}, {u"icon"_s, u"key"_s}},
            QVariantMap{{u"title"_s, u"Domains"_s}, {u"icon"_s, u"globe"_s}}};
}

void VercelProjectViewModel::openProduction()
{
    if (const auto url = productionUrl())
        UrlOpener::shared().open(*url);
}

QObject* VercelProjectViewModel::makeTabModel(const QString& tab)
{
    VercelProjectTabModel* model = nullptr;
    if (tab == "Deployments"_L1)
        model = new VercelProjectDeploymentsModel;
    else if (tab == "Env Vars"_L1)
        model = new VercelProjectEnvVarsModel;
    else if (tab == "Domains"_L1)
        model = new VercelProjectDomainsModel;
    if (!model)
        return nullptr;
    model->setService(&service());
    model->setProjectId(m_project.id);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

// ---- tab base ----

VercelProjectTabModel::VercelProjectTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

void VercelProjectTabModel::load()
{
    loadStarting();
    m_isLoading = true;
    m_error.reset();
    emit stateChanged();
    m_load = TaskHandle::start("vercelProjectTabLoad", [this](std::stop_token stop) -> QCoro::Task<> {
        QCoro::Task<> request = fetch(stop);
        const std::optional<QString> failure = co_await failureOf(std::move(request));
        if (stop.stop_requested())
            co_return;
        if (failure)
            m_error = failure;
        m_isLoading = false;
        emit stateChanged();
    });
}

// ---- deployments ----

QCoro::Task<> VercelProjectDeploymentsModel::fetch(std::stop_token stop)
{
    QList<VercelDeployment> loaded = co_await service().fetchDeployments(m_projectId, 30, stop);
    if (!stop.stop_requested())
        m_deployments = loaded;
}

QVariantList VercelProjectDeploymentsModel::rows() const
{
    QVariantList out;
    for (const VercelDeployment& d : m_deployments) {
        const QString state = d.shownState();
        const auto address = deploymentAddress(d);
        const auto branch = d.metaValue(u"githubCommitRef"_s);
        const auto message = d.metaValue(u"githubCommitMessage"_s);
        out.append(QVariantMap{
            {u"id"_s, d.id},
            {u"stateLabel"_s, capitalizedWords(state)},
            {u"tone"_s, selectorStateTone(state)},
            {u"icon"_s, d.statusIcon()},
            {u"isProduction"_s, d.target == "production"_L1},
            {u"branch"_s, branch.value_or(QString())},
            {u"hasBranch"_s, branch.has_value()},
            {u"commitMessage"_s, message.value_or(QString())},
            {u"hasMessage"_s, message.has_value()},
            {u"ago"_s, d.createdAt ? time::relativePhrase(QDateTime::fromMSecsSinceEpoch(qint64(*d.createdAt), Qt::UTC),
                                                           time::RelativePresentation::Named, time::RelativeUnits::Wide)
                                   : QString()},
            {u"address"_s, address ? address->toString() : QString()},
            {u"canRedeploy"_s, state == "READY"_L1},
            {u"canCancel"_s, state == "BUILDING"_L1 || state == "INITIALIZING"_L1 || state == "QUEUED"_L1},
        });
    }
    return out;
}

std::optional<VercelDeployment> VercelProjectDeploymentsModel::find(const QString& id) const
{
    for (const VercelDeployment& d : m_deployments)
        if (d.id == id)
            return d;
    return std::nullopt;
}

QString VercelProjectDeploymentsModel::redeployQuestion() const
{
    if (!m_redeployTarget)
        return QString();
    const VercelDeployment& d = *m_redeployTarget;
    const auto branch = d.metaValue(u"githubCommitRef"_s);
    return u"Redeploy "_s + d.name.value_or(d.id) + (branch ? u" ("_s + *branch + u')' : QString()) + u" to production?"_s;
}

void VercelProjectDeploymentsModel::requestRedeploy(const QString& id)
{
    m_redeployTarget = find(id);
    emit stateChanged();
}

void VercelProjectDeploymentsModel::confirmRedeploy()
{
    if (!m_redeployTarget || isRedeploying())
        return;
    startDetached("vercelProjectRedeploy", redeployTask(*m_redeployTarget));
}

void VercelProjectDeploymentsModel::dismissRedeploy()
{
    m_redeployTarget.reset();
    emit stateChanged();
}

void VercelProjectDeploymentsModel::cancel(const QString& id)
{
    if (const auto d = find(id))
        startDetached("vercelProjectCancel", cancelTask(*d));
}

void VercelProjectDeploymentsModel::clearActionError()
{
    m_actionError.reset();
    emit stateChanged();
}

QCoro::Task<> VercelProjectDeploymentsModel::redeployTask(VercelDeployment deployment)
{
    QPointer<VercelProjectDeploymentsModel> self(this);
    ++m_redeploying;
    emit stateChanged();
    std::optional<VercelDeployment> fresh;
    std::optional<QString> failure;
    try {
        fresh = co_await service().redeployDeployment(deployment.id);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    --m_redeploying;
    m_redeployTarget.reset();
    if (failure)
        m_actionError = u"Redeploy failed: "_s + *failure;
    else
        m_deployments.prepend(*fresh);
    emit stateChanged();
}

QCoro::Task<> VercelProjectDeploymentsModel::cancelTask(VercelDeployment deployment)
{
    QPointer<VercelProjectDeploymentsModel> self(this);
    QCoro::Task<> request = service().cancelDeployment(deployment.id);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure) {
        m_actionError = u"Cancel failed: "_s + *failure;
        emit stateChanged();
        co_return;
    }
    load();
    co_await loadFinished();
}

// ---- domains ----

QCoro::Task<> VercelProjectDomainsModel::fetch(std::stop_token stop)
{
    QList<VercelDomain> loaded = co_await service().fetchDomains(m_projectId, stop);
    if (!stop.stop_requested())
        m_domains = loaded;
}

QVariantList VercelProjectDomainsModel::rows() const
{
    QVariantList out;
    for (const VercelDomain& d : m_domains) {
        const QUrl link(u"https://"_s + d.name, QUrl::StrictMode);
        out.append(QVariantMap{{u"name"_s, d.name},
                               {u"hasVerified"_s, d.verified.has_value()},
                               {u"verified"_s, d.verified.value_or(false)},
                               {u"link"_s, link.isValid() && !link.host().isEmpty() ? link.toString() : QString()}});
    }
    return out;
}

void VercelProjectDomainsModel::setNewDomain(const QString& text)
{
    if (text == m_newDomain)
        return;
    m_newDomain = text;
    emit stateChanged();
}

QString VercelProjectDomainsModel::trimmedName(const QString& text)
{
    return trimSpacesAndTabs(text);
}

QString VercelProjectDomainsModel::removeMessage() const
{
    return m_removeTarget ? u"Remove \""_s + m_removeTarget->name + u"\" from this project? This cannot be undone."_s
                          : QString();
}

QString VercelProjectDomainsModel::removeButtonTitle() const
{
    return m_removeTarget ? u"Remove "_s + m_removeTarget->name : QString();
}

void VercelProjectDomainsModel::addDomain()
{
    startDetached("vercelProjectDomainAdd", addDomainTask());
}

QCoro::Task<> VercelProjectDomainsModel::addDomainTask()
{
    const QString name = trimmedName(m_newDomain);
    if (name.isEmpty())
        co_return;
    QPointer<VercelProjectDomainsModel> self(this);
    m_isAdding = true;
    m_addError.reset();
    emit stateChanged();
    std::optional<VercelDomain> added;
    std::optional<QString> failure;
    try {
        added = co_await service().addDomain(m_projectId, name);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        m_addError = failure;
    } else {
        m_domains.prepend(*added);
        m_newDomain.clear();
    }
    m_isAdding = false;
    emit stateChanged();
}

void VercelProjectDomainsModel::requestRemove(const QString& name)
{
    for (const VercelDomain& d : m_domains)
        if (d.name == name) {
            m_removeTarget = d;
            emit stateChanged();
            return;
        }
}

void VercelProjectDomainsModel::confirmRemove()
{
    if (!m_removeTarget)
        return;
    startDetached("vercelProjectDomainRemove", removeDomainTask(*m_removeTarget));
    m_removeTarget.reset();
    emit stateChanged();
}

void VercelProjectDomainsModel::cancelRemove()
{
    m_removeTarget.reset();
    emit stateChanged();
}

QCoro::Task<> VercelProjectDomainsModel::removeDomainTask(VercelDomain domain)
{
    QPointer<VercelProjectDomainsModel> self(this);
    bool removed = false;
    try {
        co_await service().removeDomain(m_projectId, domain.name);
        removed = true;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // A failed removal leaves the row without a message.
    }
    if (!self || !removed)
        co_return;
    m_domains.removeIf([&](const VercelDomain& d) { return d.name == domain.name; });
    emit stateChanged();
}

// ---- variables ----

QCoro::Task<> VercelProjectEnvVarsModel::fetch(std::stop_token stop)
{
    QList<VercelEnvVar> loaded = co_await service().fetchEnvVars(m_projectId, stop);
    if (!stop.stop_requested())
        m_envVars = loaded;
}

QString VercelProjectEnvVarsModel::countText() const
{
    const qsizetype n = m_envVars.size();
    return QString::number(n) + (n == 1 ? u" variable"_s : u" variables"_s);
}

QVariantList VercelProjectEnvVarsModel::rows() const
{
    QVariantList out;
    for (const VercelEnvVar& v : m_envVars) {
        const bool masked = isMasked(v.type);
        const auto revealed = m_revealed.constFind(v.id);
        const bool isRevealed = revealed != m_revealed.constEnd();
        QStringList targetNames;
        for (const QString& t : v.target.value_or(QStringList()))
            targetNames.append(capitalizedWords(t));
        const QString targets = targetNames.join(u", "_s);
        QString shown;
        if (!masked)
            shown = v.value.value_or(QString());
        else
            shown = isRevealed ? *revealed : QString(12, QChar(0x2022));
        out.append(QVariantMap{{u"id"_s, v.id},
                               {u"key"_s, v.key},
                               {u"targets"_s, targets.isEmpty() ? u"All environments"_s : targets},
                               {u"masked"_s, masked},
                               {u"value"_s, shown},
                               {u"revealed"_s, isRevealed},
                               {u"isRevealing"_s, m_revealing.contains(v.id)},
                               {u"isDeleting"_s, m_deletingId == v.id}});
    }
    return out;
}

void VercelProjectEnvVarsModel::setShowAddSheet(bool show)
{
    if (show == m_showAddSheet)
        return;
    m_showAddSheet = show;
    emit stateChanged();
}

QString VercelProjectEnvVarsModel::deleteMessage() const
{
    return m_deleteTarget ? u"Delete \""_s + m_deleteTarget->key + u"\"? This cannot be undone."_s : QString();
}

QString VercelProjectEnvVarsModel::deleteButtonTitle() const
{
    return m_deleteTarget ? u"Delete "_s + m_deleteTarget->key : QString();
}

void VercelProjectEnvVarsModel::toggleReveal(const QString& id)
{
    if (m_revealed.remove(id) > 0) {
        emit stateChanged();
        return;
    }
    if (m_revealing.contains(id))
        return;
    startDetached("vercelProjectReveal", revealTask(id));
}

QCoro::Task<> VercelProjectEnvVarsModel::revealTask(QString id)
{
    if (m_revealed.remove(id) > 0) {
        emit stateChanged();
        co_return;
    }
    QPointer<VercelProjectEnvVarsModel> self(this);
    m_revealing.insert(id);
    emit stateChanged();
    std::optional<QString> value;
    try {
        value = co_await service().fetchEnvVarValue(m_projectId, id);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // The value stays masked.
    }
    if (!self)
        co_return;
    if (value)
        m_revealed.insert(id, *value);
    m_revealing.remove(id);
    emit stateChanged();
}

void VercelProjectEnvVarsModel::requestDelete(const QString& id)
{
    for (const VercelEnvVar& v : m_envVars)
        if (v.id == id) {
            m_deleteTarget = v;
            emit stateChanged();
            return;
        }
}

void VercelProjectEnvVarsModel::confirmDelete()
{
    if (!m_deleteTarget)
        return;
    startDetached("vercelProjectEnvDelete", deleteTask(*m_deleteTarget));
    m_deleteTarget.reset();
    emit stateChanged();
}

void VercelProjectEnvVarsModel::cancelDelete()
{
    m_deleteTarget.reset();
    emit stateChanged();
}

QCoro::Task<> VercelProjectEnvVarsModel::deleteTask(VercelEnvVar variable)
{
    QPointer<VercelProjectEnvVarsModel> self(this);
    m_deletingId = variable.id;
    emit stateChanged();
    bool deleted = false;
    try {
        co_await service().deleteEnvVar(m_projectId, variable.id);
        deleted = true;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // A failed deletion leaves the row without a message.
    }
    if (!self)
        co_return;
    if (deleted)
        m_envVars.removeIf([&](const VercelEnvVar& v) { return v.id == variable.id; });
    m_deletingId.reset();
    emit stateChanged();
}

QObject* VercelProjectEnvVarsModel::makeAddModel()
{
    auto* model = new VercelAddEnvVarModel;
    model->setService(&service());
    model->setProjectId(m_projectId);
    connect(model, &VercelAddEnvVarModel::added, this, &VercelProjectEnvVarsModel::load);
    QQmlEngine::setObjectOwnership(model, QQmlEngine::JavaScriptOwnership);
    return model;
}

// ---- add sheet ----

VercelAddEnvVarModel::VercelAddEnvVarModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

void VercelAddEnvVarModel::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit stateChanged();
}

void VercelAddEnvVarModel::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit stateChanged();
}

void VercelAddEnvVarModel::setType(const QString& type)
{
    if (type == m_type || (type != "plain"_L1 && type != "secret"_L1))
        return;
    m_type = type;
    emit stateChanged();
}

void VercelAddEnvVarModel::setTargets(bool production, bool preview, bool development)
{
    m_targetProduction = production;
    m_targetPreview = preview;
    m_targetDevelopment = development;
    emit stateChanged();
}

QStringList VercelAddEnvVarModel::targets() const
{
    QStringList out;
    if (m_targetProduction)
        out.append(u"production"_s);
    if (m_targetPreview)
        out.append(u"preview"_s);
    if (m_targetDevelopment)
        out.append(u"development"_s);
    return out;
}

bool VercelAddEnvVarModel::canSubmit() const
{
    return !trimSpacesAndTabs(m_key).isEmpty() && !m_isSubmitting;
}

void VercelAddEnvVarModel::submit()
{
    startDetached("vercelProjectEnvAdd", submitTask());
}

QCoro::Task<> VercelAddEnvVarModel::submitTask()
{
    if (!canSubmit())
        co_return;
    QPointer<VercelAddEnvVarModel> self(this);
    m_isSubmitting = true;
    m_error.reset();
    emit stateChanged();
    const QJsonObject body{{u"key"_s, trimSpacesAndTabs(m_key)},
                           {u"value"_s, m_value},
                           {u"target"_s, QJsonArray::fromStringList(targets())},
                           {u"type"_s, m_type}};
    VercelService& s = service();
    http::Request request = s.makeRequest(u"v10/projects/"_s + http::encodePathSegment(m_projectId) + u"/env"_s, "POST");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    std::optional<QString> failure;
    try {
        const http::Response answer = co_await s.send(std::move(request));
        s.checkResponse(answer);
        (void)json::decode<VercelEnvVar>(QByteArrayView(answer.body));
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        m_error = failure;
        m_isSubmitting = false;
        emit stateChanged();
        co_return;
    }
    emit added();
    emit dismissRequested();
    m_isSubmitting = false;
    emit stateChanged();
}

} // namespace pellory::vercel
