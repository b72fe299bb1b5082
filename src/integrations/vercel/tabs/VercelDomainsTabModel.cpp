#include "integrations/vercel/tabs/VercelDomainsTabModel.h"

using namespace Qt::StringLiterals;

namespace pellory::vercel {

VercelDomainsTabModel::VercelDomainsTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelDomainsTabModel::stateChanged);
}

void VercelDomainsTabModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit stateChanged();
}

QVariantList VercelDomainsTabModel::projects() const
{
    return service().projectNames();
}

void VercelDomainsTabModel::selectProject(const QString& projectId)
{
    const std::optional<VercelProject> chosen = service().project(projectId);
    if (selectedProjectId() == (chosen ? chosen->id : QString()))
        return;
    m_selectedProject = chosen;
    emit stateChanged();
    loadDomains();
}

void VercelDomainsTabModel::appear()
{
    if (m_selectedProject)
        return;
    const QList<VercelProject> all = service().allProjects();
    if (!all.isEmpty())
        selectProject(all.first().id);
}

void VercelDomainsTabModel::loadDomains()
{
    if (!m_selectedProject) {
        // The rows stay, hidden; an answer for the project left behind is dropped.
        m_load.cancel();
        m_isLoading = false;
        emit stateChanged();
        return;
    }
    m_isLoading = true;
    emit stateChanged();
    m_load.start(
        [this, id = m_selectedProject->id](std::stop_token stop) -> QCoro::Task<std::optional<QList<VercelDomain>>> {
            QPointer<VercelDomainsTabModel> self(this);
            try {
                co_return co_await service().fetchDomains(id);
            } catch (const Cancelled&) {
                throw;
            } catch (...) {
                if (self && !stop.stop_requested()) {
                    m_actionResult = u"Error: "_s + failureText(std::current_exception());
                    emit stateChanged();
                }
                co_return std::nullopt;
            }
        },
        [this](std::optional<QList<VercelDomain>> loaded) {
            if (loaded)
                m_domains = *loaded;
            m_isLoading = false;
            emit stateChanged();
        });
}

QVariantList VercelDomainsTabModel::rows() const
{
    QVariantList out;
    for (const VercelDomain& d : m_domains) {
        const bool verified = d.verified.value_or(false);
        out.append(QVariantMap{{u"name"_s, d.name},
                               {u"verified"_s, verified},
                               {u"status"_s, verified ? u"Verified"_s : u"Unverified"_s},
                               {u"redirect"_s, d.redirect ? u"→ "_s + *d.redirect : QString()}});
    }
    return out;
}

QString VercelDomainsTabModel::actionTone() const
{
    return actionResult().contains("Error"_L1) ? u"danger"_s : u"success"_s;
}

void VercelDomainsTabModel::setShowAddDomain(bool show)
{
    if (show == m_showAddDomain)
        return;
    m_showAddDomain = show;
    emit stateChanged();
}

void VercelDomainsTabModel::setNewDomainName(const QString& name)
{
    if (name == m_newDomainName)
        return;
    m_newDomainName = name;
    emit stateChanged();
}

QString VercelDomainsTabModel::removeMessage() const
{
    return m_removeTarget ? u"Remove \""_s + m_removeTarget->name + u"\" from this project? This cannot be undone."_s
                          : QString();
}

QString VercelDomainsTabModel::removeButtonTitle() const
{
    return m_removeTarget ? u"Remove "_s + m_removeTarget->name : QString();
}

std::optional<VercelDomain> VercelDomainsTabModel::find(const QString& name) const
{
    for (const VercelDomain& d : m_domains)
        if (d.name == name)
            return d;
    return std::nullopt;
}

void VercelDomainsTabModel::addDomain()
{
    startDetached("vercelDomainAdd", addDomainTask());
}

QCoro::Task<> VercelDomainsTabModel::addDomainTask()
{
    if (!m_selectedProject || m_newDomainName.isEmpty())
        co_return;
    QPointer<VercelDomainsTabModel> self(this);
    m_addInProgress = true;
    emit stateChanged();
    std::optional<VercelDomain> added;
    std::optional<QString> failure;
    try {
        // Sent exactly as typed: no trimming and no change of case.
        added = co_await service().addDomain(m_selectedProject->id, m_newDomainName);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        m_actionResult = failure;
    } else {
        m_domains.prepend(*added);
        m_newDomainName.clear();
        m_showAddDomain = false;
    }
    m_addInProgress = false;
    emit stateChanged();
}

void VercelDomainsTabModel::requestRemove(const QString& name)
{
    m_removeTarget = find(name);
    emit stateChanged();
}

void VercelDomainsTabModel::confirmRemove()
{
    if (!m_removeTarget)
        return;
    startDetached("vercelDomainRemove", removeDomainTask(*m_removeTarget));
    m_removeTarget.reset();
    emit stateChanged();
}

void VercelDomainsTabModel::cancelRemove()
{
    m_removeTarget.reset();
    emit stateChanged();
}

QCoro::Task<> VercelDomainsTabModel::removeDomainTask(VercelDomain domain)
{
    if (!m_selectedProject)
        co_return;
    QPointer<VercelDomainsTabModel> self(this);
    QCoro::Task<> request = service().removeDomain(m_selectedProject->id, domain.name);
    const std::optional<QString> failure = co_await failureOf(std::move(request), u"Error: "_s);
    if (!self)
        co_return;
    if (failure) {
        m_actionResult = failure;
    } else {
        m_domains.removeIf([&](const VercelDomain& d) { return d.name == domain.name; });
        m_actionResult = u"Domain removed."_s;
    }
    emit stateChanged();
}

void VercelDomainsTabModel::verify(const QString& name)
{
    const auto domain = find(name);
    if (!domain || !m_selectedProject)
        return;
    startDetached("vercelDomainVerify", verifyDomainTask(*domain, *m_selectedProject));
}

QCoro::Task<> VercelDomainsTabModel::verifyDomainTask(VercelDomain domain, VercelProject project)
{
    QPointer<VercelDomainsTabModel> self(this);
    std::optional<VercelDomain> fresh;
    std::optional<QString> failure;
    try {
        fresh = co_await service().verifyDomain(project.id, domain.name, m_connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (failure) {
        m_actionResult = failure;
    } else {
        for (VercelDomain& d : m_domains)
            if (d.name == domain.name) {
                d = *fresh;
                break;
            }
    }
    emit stateChanged();
}

} // namespace pellory::vercel
