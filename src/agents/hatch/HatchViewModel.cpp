#include "agents/hatch/HatchViewModel.h"

#include "agents/hatch/HatchCards.h"
#include "core/time/Clock.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace pellory::agents {

namespace {

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// What went wrong with a request, or nothing when it went through; a
// cancellation goes on to the caller.
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<> request)
{
    try {
        co_await std::move(request);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        co_return errorText(error);
    }
    co_return std::nullopt;
}

// The locale's case-insensitive containment, as the search field promises.
bool containsText(const QString& haystack, const QString& needle)
{
    return QLocale().toLower(haystack).contains(QLocale().toLower(needle));
}

} // namespace

QString capitalisedWords(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            result.append(c);
            wordStart = true;
            continue;
        }
        result.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return result;
}

HatchViewModel::HatchViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &HatchViewModel::packagesChanged, this, &HatchViewModel::listsChanged);
    connect(this, &HatchViewModel::instancesChanged, this, &HatchViewModel::listsChanged);
    connect(this, &HatchViewModel::filterChanged, this, &HatchViewModel::listsChanged);
    connect(this, &HatchViewModel::listsChanged, this, &HatchViewModel::cardsChanged);
    connect(this, &HatchViewModel::statsChanged, this, &HatchViewModel::cardsChanged);
    connect(this, &HatchViewModel::activatingIdChanged, this, &HatchViewModel::cardsChanged);
}

void HatchViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit filterChanged();
}

void HatchViewModel::setCategoryFilter(const QString& category)
{
    if (category == m_categoryFilter)
        return;
    m_categoryFilter = category;
    emit filterChanged();
}

QStringList HatchViewModel::categories() const
{
    QSet<QString> distinct;
    for (const engine::HatchPackage& package : m_packages)
        distinct.insert(capitalisedWords(package.category));
    QStringList sorted(distinct.begin(), distinct.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.prepend(QStringLiteral("All"));
    return sorted;
}

QList<engine::HatchPackage> HatchViewModel::filteredPackages() const
{
    QList<engine::HatchPackage> kept;
    for (const engine::HatchPackage& package : m_packages) {
        if (m_categoryFilter != QLatin1String("All") && capitalisedWords(package.category) != m_categoryFilter)
            continue;
        if (!m_searchText.isEmpty() && !containsText(package.name, m_searchText)
            && !containsText(package.description, m_searchText) && !containsText(package.id, m_searchText))
            continue;
        kept.append(package);
    }
    return kept;
}

QString HatchViewModel::subtitle() const
{
    return QStringLiteral("%1 hatchlings active · %2 available").arg(m_activeInstances.size()).arg(m_packages.size());
}

std::optional<engine::HatchPackage> HatchViewModel::package(const QString& id) const
{
    for (const engine::HatchPackage& candidate : m_packages) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

QVariant HatchViewModel::packageCard(const QString& id) const
{
    const auto found = package(id);
    return found ? QVariant(hatchcards::marketplaceCard(*found, m_activatingId == found->id)) : QVariant();
}

QVariantList HatchViewModel::marketplaceCards() const
{
    QVariantList cards;
    for (const engine::HatchPackage& package : filteredPackages())
        cards.append(hatchcards::marketplaceCard(package, m_activatingId == package.id));
    return cards;
}

QVariantList HatchViewModel::instanceCards() const
{
    const QDateTime now = time::now();
    QVariantList cards;
    for (const engine::HatchInstance& instance : m_activeInstances) {
        const auto stats = m_statsCache.find(instance.instanceId);
        cards.append(hatchcards::instanceCard(instance, package(instance.hatchId),
                                              stats == m_statsCache.end() ? std::nullopt : std::optional(*stats), now));
    }
    return cards;
}

void HatchViewModel::startLoad()
{
    if (m_isLoading)
        return;
    startDetached("hatch load", load());
}

void HatchViewModel::startPause(const QString& instanceId) { startDetached("hatch pause", pause(instanceId)); }
void HatchViewModel::startResume(const QString& instanceId) { startDetached("hatch resume", resume(instanceId)); }
void HatchViewModel::startDeactivate(const QString& instanceId) { startDetached("hatch stop", deactivate(instanceId)); }

void HatchViewModel::startLoadStats(const QString& instanceId)
{
    m_statsLoads.insert_or_assign(instanceId, TaskHandle::start("hatch stats", [this, instanceId](std::stop_token stop) {
        return loadStats(instanceId, stop);
    }));
}

void HatchViewModel::cancelLoadStats(const QString& instanceId)
{
    m_statsLoads.erase(instanceId);
}

void HatchViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void HatchViewModel::setError(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void HatchViewModel::setActivating(std::optional<QString> id)
{
    if (id == m_activatingId)
        return;
    m_activatingId = std::move(id);
    emit activatingIdChanged();
}

QCoro::Task<> HatchViewModel::load(std::stop_token stop)
{
    if (m_isLoading)
        co_return;
    QPointer<HatchViewModel> self(this);
    setLoading(true);
    setError(std::nullopt);

    // The three lists are asked for at once; a failed package or instance
    // list stops the others.
    std::stop_source siblings;
    std::stop_callback forward(stop, [&siblings] { siblings.request_stop(); });
    auto packagesTask = engine::MarrowbyAPI::Hatch::list(siblings.get_token());
    auto instancesTask = engine::MarrowbyAPI::Hatch::activeInstances(siblings.get_token());
    auto modelsTask = engine::MarrowbyAPI::Models::list(siblings.get_token());

    std::optional<QString> failure;
    QList<engine::HatchPackage> packages;
    QList<engine::HatchInstance> instances;
    QList<engine::EngineModelChoice> models;
    bool cancelled = false;
    bool instancesAwaited = false;
    try {
        packages = co_await std::move(packagesTask);
    } catch (const Cancelled&) {
        cancelled = true;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!failure && !cancelled && self) {
        m_packages = packages;
        emit packagesChanged();
    }
    if (!failure && !cancelled) {
        instancesAwaited = true;
        try {
            instances = co_await std::move(instancesTask);
        } catch (const Cancelled&) {
            cancelled = true;
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
    }
    if (failure || cancelled) {
        siblings.request_stop();
        // Whatever is still running ends at once now; its outcome is dropped.
        if (!instancesAwaited) {
            try {
                co_await std::move(instancesTask);
            } catch (...) {
            }
        }
        try {
            co_await std::move(modelsTask);
        } catch (...) {
        }
        if (!self)
            co_return;
        if (failure)
            setError(failure);
        setLoading(false);
        if (cancelled)
            throw Cancelled();
        co_return;
    }
    if (!self)
        co_return;
    m_activeInstances = instances;
    emit instancesChanged();
    try {
        models = co_await std::move(modelsTask);
    } catch (const Cancelled&) {
        if (self)
            setLoading(false);
        throw;
    } catch (const std::exception&) {
        // The model list is a nicety: without it the wizard offers the default.
        models.clear();
    }
    if (!self)
        co_return;
    m_availableModels = models;
    emit modelsChanged();
    for (const engine::HatchInstance& instance : std::as_const(instances)) {
        try {
            const QString id = instance.instanceId;
            engine::HatchStats stats = co_await engine::MarrowbyAPI::Hatch::instanceStats(id, stop);
            if (!self)
                co_return;
            m_statsCache.insert(id, std::move(stats));
            emit statsChanged();
        } catch (const Cancelled&) {
            if (self)
                setLoading(false);
            throw;
        } catch (const std::exception&) {
            // One instance without figures does not hold up the others.
        }
        if (!self)
            co_return;
    }
    setLoading(false);
}

QCoro::Task<std::optional<engine::HatchActivateResult>> HatchViewModel::deploy(QString packageId, QMap<QString, QString> config)
{
    QPointer<HatchViewModel> self(this);
    setActivating(packageId);
    std::optional<engine::HatchActivateResult> result;
    std::optional<QString> failure;
    try {
        result = co_await engine::MarrowbyAPI::Hatch::activate(packageId, config);
    } catch (const Cancelled&) {
        if (self)
            setActivating(std::nullopt);
        throw;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return result;
    if (failure) {
        showToast(QStringLiteral("Deployment failed: ") + *failure);
    } else {
        co_await load();
        if (!self)
            co_return result;
        showToast(QStringLiteral("Hatchling deployed"));
    }
    setActivating(std::nullopt);
    co_return result;
}

QCoro::Task<> HatchViewModel::pause(QString instanceId)
{
    QPointer<HatchViewModel> self(this);
    QCoro::Task<> request = engine::MarrowbyAPI::Hatch::pauseInstance(instanceId);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure)
        showToast(QStringLiteral("Pause failed: ") + *failure);
    else
        co_await load();
}

QCoro::Task<> HatchViewModel::resume(QString instanceId)
{
    QPointer<HatchViewModel> self(this);
    QCoro::Task<> request = engine::MarrowbyAPI::Hatch::resumeInstance(instanceId);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure)
        showToast(QStringLiteral("Resume failed: ") + *failure);
    else
        co_await load();
}

QCoro::Task<> HatchViewModel::deactivate(QString instanceId)
{
    QPointer<HatchViewModel> self(this);
    QCoro::Task<> request = engine::MarrowbyAPI::Hatch::removeInstance(instanceId);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure) {
        showToast(QStringLiteral("Deactivation failed: ") + *failure);
        co_return;
    }
    co_await load();
    if (self)
        showToast(QStringLiteral("Hatchling deactivated"));
}

QCoro::Task<> HatchViewModel::loadDetail(QString packageId)
{
    QPointer<HatchViewModel> self(this);
    std::optional<engine::HatchDetail> detail;
    try {
        detail = co_await engine::MarrowbyAPI::Hatch::detail(packageId);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!detail) {
        // The detail loaded before, possibly another package's, stays.
        showToast(QStringLiteral("Could not load detail"));
        co_return;
    }
    m_selectedDetail = std::move(detail);
    emit selectedDetailChanged();
}

QCoro::Task<> HatchViewModel::loadSettings(QString packageId)
{
    QPointer<HatchViewModel> self(this);
    try {
        engine::HatchSettingsResponse settings = co_await engine::MarrowbyAPI::Hatch::settings(packageId);
        if (!self)
            co_return;
        m_settingsCache.insert(packageId, std::move(settings));
        emit settingsChanged();
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        // Silent: the sheet keeps what it showed.
    }
}

QCoro::Task<> HatchViewModel::saveSettings(QString packageId, QMap<QString, QString> values)
{
    QPointer<HatchViewModel> self(this);
    // The values may hold credentials: never logged.
    QCoro::Task<> request = engine::MarrowbyAPI::Hatch::updateSettings(packageId, values);
    const std::optional<QString> failure = co_await failureOf(std::move(request));
    if (!self)
        co_return;
    if (failure) {
        showToast(QStringLiteral("Save failed: ") + *failure);
        co_return;
    }
    co_await loadSettings(packageId);
    if (self)
        showToast(QStringLiteral("Settings saved"));
}

QCoro::Task<std::optional<engine::HatchInstallDepsResult>> HatchViewModel::installDependencies(QString packageId)
{
    QPointer<HatchViewModel> self(this);
    std::optional<engine::HatchInstallDepsResult> result;
    std::optional<QString> failure;
    try {
        result = co_await engine::MarrowbyAPI::Hatch::installDeps(packageId);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return std::nullopt;
    if (failure) {
        showToast(QStringLiteral("Install failed: ") + *failure);
        co_return std::nullopt;
    }
    co_await load();
    co_return result;
}

QCoro::Task<std::optional<engine::HatchInstallResult>> HatchViewModel::installManifest(QString toml, QString skill)
{
    QPointer<HatchViewModel> self(this);
    std::optional<engine::HatchInstallResult> result;
    std::optional<QString> failure;
    try {
        result = co_await engine::MarrowbyAPI::Hatch::install(toml, skill);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return std::nullopt;
    if (failure) {
        showToast(QStringLiteral("Install failed: ") + *failure);
        co_return std::nullopt;
    }
    co_await load();
    if (self)
        showToast(QStringLiteral("Installed ") + result->name);
    co_return result;
}

QCoro::Task<> HatchViewModel::loadStats(QString instanceId, std::stop_token stop)
{
    QPointer<HatchViewModel> self(this);
    try {
        engine::HatchStats stats = co_await engine::MarrowbyAPI::Hatch::instanceStats(instanceId, stop);
        if (!self)
            co_return;
        m_statsCache.insert(instanceId, std::move(stats));
        emit statsChanged();
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        // An earlier entry stays.
    }
}

QCoro::Task<> HatchViewModel::sendInitialTask(QString agentId, QString task)
{
    QPointer<HatchViewModel> self(this);
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    bool failed = false;
    try {
        const QList<engine::EngineChatAttachment> noAttachments;
        co_await engine::MarrowbyAPI::Chat::sendMessage(agentId, task, key, noAttachments);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        failed = true;
    }
    if (self && failed)
        showToast(QStringLiteral("Could not send initial task"));
}

void HatchViewModel::showToast(const QString& text)
{
    m_toastMessage = text;
    emit toastMessageChanged();
    startDetached("hatch toast", clearToastLater(text));
}

QCoro::Task<> HatchViewModel::clearToastLater(QString text)
{
    QPointer<HatchViewModel> self(this);
    try {
        co_await sleepFor(m_toastDuration, {});
    } catch (const Cancelled&) {
        // Checked all the same below.
    }
    if (!self)
        co_return;
    if (m_toastMessage == text) {
        m_toastMessage.reset();
        emit toastMessageChanged();
    }
    emit toastClearChecked();
}

} // namespace pellory::agents
