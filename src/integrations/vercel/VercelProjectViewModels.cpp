#include "integrations/vercel/VercelProjectViewModels.h"

#include "core/async/Wait.h"
#include "integrations/vercel/VercelScreenText.h"
#include "ui/design/UrlOpener.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

ClipboardWriter& clipboardWriter()
{
    static ClipboardWriter writer;
    return writer;
}

template <class T>
QCoro::Task<QList<T>> orEmpty(QCoro::Task<QList<T>> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        co_return QList<T>();
    }
}

} // namespace

void setClipboardWriter(ClipboardWriter writer)
{
    clipboardWriter() = std::move(writer);
}

void writeClipboard(const QString& text)
{
    if (clipboardWriter()) {
        clipboardWriter()(text);
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

// ---- project detail ----

VercelProjectDetailViewModel::VercelProjectDetailViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

void VercelProjectDetailViewModel::setProject(const VercelProject& project, const QString& connectionId)
{
    m_project = project;
    m_connectionId = connectionId;
    emit stateChanged();
}

QString VercelProjectDetailViewModel::repoText() const
{
    return m_project.link && m_project.link->repo ? *m_project.link->repo : QString();
}

QStringList VercelProjectDetailViewModel::tabs()
{
    return {u"Deployments"_s, u"Env Vars"_s, u"Domains"_s};
}

void VercelProjectDetailViewModel::setSelectedTab(const QString& tab)
{
    if (!tabs().contains(tab) || tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit stateChanged();
}

std::optional<VercelDeployment> VercelProjectDetailViewModel::rollbackCandidate() const
{
    bool pastCurrent = false;
    for (const VercelDeployment& d : m_deployments) {
        if (d.target != "production"_L1)
            continue;
        if (!pastCurrent) {
            pastCurrent = true;
            continue;
        }
        if (d.shownState() == "READY"_L1)
            return d;
    }
    return std::nullopt;
}

QVariantList VercelProjectDetailViewModel::deploymentRows() const
{
    const auto candidate = rollbackCandidate();
    QVariantList rows;
    for (const VercelDeployment& d : m_deployments) {
        QVariantMap row = deploymentRow(d);
        row.insert(u"offersRollback"_s, candidate && candidate->id == d.id);
        rows.append(row);
    }
    return rows;
}

QVariantList VercelProjectDetailViewModel::envVarRows() const
{
    QVariantList rows;
    for (const VercelEnvVar& v : m_envVars) {
        QStringList badges;
        for (const QString& t : v.target.value_or(QStringList()))
            badges.append(targetBadge(t));
        rows.append(QVariantMap{{u"id"_s, v.id}, {u"key"_s, v.key}, {u"value"_s, envShownValue(v)}, {u"badges"_s, badges}});
    }
    return rows;
}

QVariantList VercelProjectDetailViewModel::domainRows() const
{
    QVariantList rows;
    for (const VercelDomain& d : m_domains)
        rows.append(QVariantMap{{u"name"_s, d.name},
                                {u"status"_s, domainStatus(d)},
                                {u"verified"_s, d.verified.value_or(false)},
                                {u"redirect"_s, d.redirect ? u"→ "_s + *d.redirect : QString()}});
    return rows;
}

QString VercelProjectDetailViewModel::actionTone() const
{
    return actionResult().contains("Error"_L1) ? u"danger"_s : u"success"_s;
}

QString VercelProjectDetailViewModel::rollbackMessage() const
{
    if (!m_rollbackTarget)
        return QString();
    const VercelDeployment& d = *m_rollbackTarget;
    const QString branch = d.metaValue(u"githubCommitRef"_s).value_or(u"an unknown branch"_s);
    return u"This will set deployment "_s + d.id.left(12) + u"… from "_s + branch + u" as production."_s;
}

void VercelProjectDetailViewModel::loadData()
{
    startDetached("vercelProjectLoad", loadDataTask());
}

QCoro::Task<> VercelProjectDetailViewModel::loadDataTask()
{
    QPointer<VercelProjectDetailViewModel> self(this);
    VercelService& s = service();
    m_isLoading = true;
    emit stateChanged();
    // The three reads run at once; their results land together.
    auto deployments = orEmpty(s.fetchDeployments(m_project.id, 20));
    auto envVars = orEmpty(s.fetchEnvVars(m_project.id));
    auto domains = orEmpty(s.fetchDomains(m_project.id));
    QList<VercelDeployment> d = co_await std::move(deployments);
    QList<VercelEnvVar> e = co_await std::move(envVars);
    QList<VercelDomain> n = co_await std::move(domains);
    if (!self)
        co_return;
    m_deployments = d;
    m_envVars = e;
    m_domains = n;
    m_isLoading = false;
    emit stateChanged();
}

void VercelProjectDetailViewModel::requestRollback(const QString& deploymentId)
{
    const auto candidate = rollbackCandidate();
    if (!candidate || candidate->id != deploymentId || m_isRollingBack)
        return;
    m_rollbackTarget = candidate;
    emit stateChanged();
}

void VercelProjectDetailViewModel::cancelRollback()
{
    m_rollbackTarget.reset();
    emit stateChanged();
}

void VercelProjectDetailViewModel::confirmRollback()
{
    if (!m_rollbackTarget || m_isRollingBack)
        return;
    const VercelDeployment target = *m_rollbackTarget;
    m_rollbackTarget.reset();
    startDetached("vercelRollback", rollbackTask(target));
}

QCoro::Task<> VercelProjectDetailViewModel::rollbackTask(VercelDeployment deployment)
{
    QPointer<VercelProjectDetailViewModel> self(this);
    m_isRollingBack = true;
    emit stateChanged();
    bool ok = false;
    try {
        (void)co_await service().redeploy(deployment.id, m_connectionId);
        ok = true;
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        if (self)
            m_actionResult = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    m_isRollingBack = false;
    if (ok)
        m_actionResult = u"Rollback triggered. The previous deployment is now live."_s;
    emit stateChanged();
    if (!ok)
        co_return;
    co_await sleepFor(m_reloadDelay, {});
    if (self)
        co_await loadDataTask();
}

void VercelProjectDetailViewModel::copyUrl(const QString& address)
{
    writeClipboard(address);
    m_actionResult = u"URL copied!"_s;
    emit stateChanged();
}

// ---- build log ----

QString VercelBuildLogModel::timeText(double createdMs)
{
    // The locale's short time with seconds added after the minutes.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    if (!format.contains(u's'))
        format.replace(u"mm"_s, u"mm:ss"_s);
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(qint64(createdMs)).toLocalTime().time(), format);
}

int VercelBuildLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant VercelBuildLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const VercelBuildLog& line = m_lines.at(index.row());
    switch (role) {
    case TimeRole:
        return timeText(line.created);
    case PayloadRole:
        return line.payload;
    case IsErrorRole:
        return line.type == "stderr"_L1;
    case IdRole:
        return line.id();
    default:
        return {};
    }
}

QHash<int, QByteArray> VercelBuildLogModel::roleNames() const
{
    return {{TimeRole, "time"}, {PayloadRole, "payload"}, {IsErrorRole, "isError"}, {IdRole, "lineId"}};
}

void VercelBuildLogModel::append(const VercelBuildLog& line)
{
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size()));
    m_lines.append(line);
    endInsertRows();
}

void VercelBuildLogModel::append(const QList<VercelBuildLog>& lines)
{
    if (lines.isEmpty())
        return;
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size() + lines.size() - 1));
    m_lines.append(lines);
    endInsertRows();
}

VercelBuildLogViewModel::VercelBuildLogViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

VercelBuildLogViewModel::~VercelBuildLogViewModel()
{
    close();
}

void VercelBuildLogViewModel::setDeployment(const VercelDeployment& deployment, const QString& connectionId)
{
    m_deployment = deployment;
    m_connectionId = connectionId;
    emit stateChanged();
}

QString VercelBuildLogViewModel::branch() const
{
    return m_deployment.metaValue(u"githubCommitRef"_s).value_or(QString());
}

QString VercelBuildLogViewModel::stateTone() const
{
    return deploymentStateTone(stateText());
}

QString VercelBuildLogViewModel::startedText() const
{
    if (!m_deployment.createdAt)
        return QString();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(*m_deployment.createdAt)).toLocalTime();
    return u"Started "_s + QLocale().toString(at, u"MMM d, h:mm AP"_s);
}

QString VercelBuildLogViewModel::copyText() const
{
    QStringList out;
    for (const VercelBuildLog& line : m_model.lines())
        out.append(u'[' + line.type.value_or(u"log"_s) + u"] "_s + line.payload);
    return out.join(u'\n');
}

void VercelBuildLogViewModel::start()
{
    if (m_task.isRunning() || m_stream)
        return;
    m_isStreaming = true;
    emit stateChanged();
    m_stream = service().buildLogStream(m_deployment.id, service().token(m_connectionId));
    m_task = TaskHandle::start("vercelBuildLogSheet",
                               [self = this](std::stop_token stop) { return consume(self, std::move(stop)); });
}

QCoro::Task<> VercelBuildLogViewModel::consume(VercelBuildLogViewModel* self, std::stop_token stop)
{
    // The view model cancels this task before it goes, so `self` lives while it runs.
    VercelBuildLogStream* stream = self->m_stream.get();
    try {
        // A batch at a time: one row insertion and one notice for every
        // piece of the answer, not for every line.
        for (QList<VercelBuildLog> lines = co_await stream->nextBatch(stop); !lines.isEmpty();
             lines = co_await stream->nextBatch(stop)) {
            self->m_model.append(lines);
            emit self->stateChanged();
        }
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        self->m_streamError = failureText(std::current_exception());
    }
    self->m_isStreaming = false;
    emit self->stateChanged();
}

void VercelBuildLogViewModel::close()
{
    m_task.cancel();
    if (m_stream)
        m_stream->close();
    m_stream.reset();
    if (m_isStreaming) {
        m_isStreaming = false;
        emit stateChanged();
    }
}

void VercelBuildLogViewModel::copyLogs()
{
    writeClipboard(copyText());
}

// ---- deploy ----

VercelDeployViewModel::VercelDeployViewModel(QObject* parent)
    : VercelViewModelBase(parent)
{
}

void VercelDeployViewModel::setProject(const VercelProject& project, const QString& connectionId)
{
    m_project = project;
    m_connectionId = connectionId;
    emit stateChanged();
}

QString VercelDeployViewModel::repoText() const
{
    return m_project.link && m_project.link->repo ? u"From repository: "_s + *m_project.link->repo : QString();
}

void VercelDeployViewModel::setBranch(const QString& branch)
{
    if (branch == m_branch)
        return;
    m_branch = branch;
    emit stateChanged();
}

void VercelDeployViewModel::triggerDeploy()
{
    if (!canDeploy())
        return;
    startDetached("vercelDeploy", triggerDeployTask());
}

QCoro::Task<> VercelDeployViewModel::triggerDeployTask()
{
    QPointer<VercelDeployViewModel> self(this);
    m_isDeploying = true;
    emit stateChanged();
    std::optional<VercelDeployment> made;
    std::optional<QString> failure;
    try {
        made = co_await service().deployFromGit(m_project, m_branch, m_connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        failure = u"Error: "_s + failureText(std::current_exception());
    }
    if (!self)
        co_return;
    if (made)
        m_triggered = made;
    else
        m_result = failure;
    m_isDeploying = false;
    emit stateChanged();
}

void VercelDeployViewModel::openGitSettings()
{
    const QUrl url(u"https://vercel.com/"_s + QString::fromLatin1(QUrl::toPercentEncoding(m_project.name))
                   + u"/settings/git"_s);
    UrlOpener::shared().open(url);
}

} // namespace pellory::vercel
