#include "agents/hatch/HatchDeploySheetModel.h"

#include "agents/hatch/HatchCards.h"
#include "agents/hatch/HatchTexts.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QFile>
#include <QSet>

#include <algorithm>

namespace pellory::agents {

namespace hatchdeploy {

QStringList missionKeys(const QString& hatchId)
{
    static const QMap<QString, QStringList> keys{
        {QStringLiteral("collector"), {QStringLiteral("target_subject"), QStringLiteral("focus_area")}},
        {QStringLiteral("lead"), {QStringLiteral("target_industry"), QStringLiteral("target_role"), QStringLiteral("geo_focus")}},
        {QStringLiteral("predictor"), {QStringLiteral("prediction_domain"), QStringLiteral("time_horizon")}},
        {QStringLiteral("twitter"), {QStringLiteral("content_topics"), QStringLiteral("brand_voice")}},
        {QStringLiteral("trader"), {QStringLiteral("watchlist"), QStringLiteral("initial_capital")}},
    };
    return keys.value(hatchId);
}

QString missionHelpText(const QString& hatchId)
{
    static const QMap<QString, QString> texts{
        {QStringLiteral("researcher"),
         QStringLiteral("Tell the researcher what to investigate. It will decompose your question, search exhaustively, "
                        "cross-reference sources, and deliver a structured report.")},
        {QStringLiteral("browser"),
         QStringLiteral("Describe the web task. The browser agent will navigate pages, fill forms, extract data, and complete "
                        "multi-step workflows.")},
        {QStringLiteral("clip"),
         QStringLiteral("Provide a video URL and instructions. The clip agent will analyze the content, find the best moments, "
                        "and generate short-form clips.")},
        {QStringLiteral("collector"),
         QStringLiteral("Define what to monitor. The collector will track this target continuously, detecting changes and "
                        "building a knowledge graph.")},
        {QStringLiteral("lead"),
         QStringLiteral("Define your ideal customer profile. The lead engine will discover, enrich, and score prospects matching "
                        "your criteria.")},
        {QStringLiteral("predictor"),
         QStringLiteral("Choose the domain and time horizon for predictions. The forecaster will scan signals, build reasoning "
                        "chains, and generate calibrated forecasts.")},
        {QStringLiteral("twitter"),
         QStringLiteral("Define your content focus and brand voice. The Twitter manager will create, schedule, and manage posts "
                        "autonomously.")},
        {QStringLiteral("trader"),
         QStringLiteral("Set your watchlist and capital. The trader will monitor markets, identify setups, and execute your "
                        "strategy.")},
    };
    return texts.value(hatchId, QStringLiteral("Configure this specialist's mission parameters."));
}

QString missionTaskLabel(const QString& hatchId)
{
    if (hatchId == QLatin1String("researcher"))
        return QStringLiteral("Research Question");
    if (hatchId == QLatin1String("clip"))
        return QStringLiteral("Video & Instructions");
    return QStringLiteral("Task Description");
}

QString missionPlaceholder(const QString& hatchId)
{
    const auto withExample = [](const QString& first, const QString& example) {
        return first + QStringLiteral("\n\ne.g., \"") + example + QLatin1Char('"');
    };
    if (hatchId == QLatin1String("researcher"))
        return withExample(QStringLiteral("What should this researcher investigate?"),
                           QStringLiteral("What are the leading approaches to nuclear fusion energy in 2026, and which companies "
                                          "are closest to commercial viability?"));
    if (hatchId == QLatin1String("browser"))
        return withExample(QStringLiteral("What should this browser agent do?"),
                           QStringLiteral("Find the cheapest flights from NYC to London departing next Friday, returning Sunday"));
    if (hatchId == QLatin1String("clip"))
        return withExample(QStringLiteral("What video should be turned into clips?"),
                           QStringLiteral("Create 3 viral clips from https://www.youtube.com/watch?v=... focusing on the most "
                                          "quotable moments"));
    return QStringLiteral("Describe the task for this specialist...");
}

std::optional<QString> installCommand(const engine::HatchInstallInfo& info, const QString& osRelease)
{
    QStringList family;
    for (const QString& line : osRelease.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        for (const QLatin1String key : {QLatin1String("ID="), QLatin1String("ID_LIKE=")}) {
            if (trimmed.startsWith(key)) {
                QString value = trimmed.mid(key.size());
                value.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
                family += value.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
        }
    }
    const auto isOneOf = [&family](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&family](const char* name) { return family.contains(QLatin1String(name)); });
    };
    std::optional<QString> command;
    if (isOneOf({"debian", "ubuntu"}))
        command = info.linuxApt;
    else if (isOneOf({"fedora", "rhel", "centos"}))
        command = info.linuxDnf;
    else if (isOneOf({"arch"}))
        command = info.linuxPacman;
    if (!command)
        command = info.pip;
    return command;
}

} // namespace hatchdeploy

namespace {

QString readOsRelease()
{
    QFile file(QStringLiteral("/etc/os-release"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool isSuccess(const QString& status)
{
    return status == QLatin1String("installed") || status == QLatin1String("already_installed");
}

} // namespace

HatchDeploySheetModel::HatchDeploySheetModel(QObject* parent)
    : QObject(parent)
    , m_osRelease(readOsRelease())
{
}

void HatchDeploySheetModel::start(QObject* viewModel, const QString& hatchId)
{
    m_viewModel = qobject_cast<HatchViewModel*>(viewModel);
    if (!m_viewModel)
        return;
    m_hatch = m_viewModel->package(hatchId).value_or(engine::HatchPackage{});
    if (m_hatch.id.isEmpty())
        m_hatch.id = hatchId;
    emit changed();
    startDetached("deploy sheet detail", loadDetail());
}

QCoro::Task<> HatchDeploySheetModel::loadDetail()
{
    QPointer<HatchDeploySheetModel> self(this);
    m_isLoading = true;
    emit changed();
    if (m_viewModel)
        co_await m_viewModel->loadDetail(m_hatch.id);
    if (!self || !m_viewModel)
        co_return;
    // Another package's detail, left from an earlier load, is never used.
    const auto& selected = m_viewModel->selectedDetail();
    if (selected && selected->id == m_hatch.id) {
        m_detail = selected;
        for (const engine::HatchSettingSchema& setting : m_detail->settings)
            m_configValues.insert(setting.key, setting.defaultValue);
        m_overrideProvider = m_detail->agent ? m_detail->agent->provider : QString();
        m_overrideModel = m_detail->agent ? m_detail->agent->model : QString();
    }
    m_isLoading = false;
    emit detailChanged();
    emit valuesChanged();
    emit changed();
}

QStringList HatchDeploySheetModel::stepTitles() const
{
    QStringList titles{QStringLiteral("Mission")};
    if (!configSettings().isEmpty() || !credentialSettings().isEmpty())
        titles << QStringLiteral("Configure");
    titles << QStringLiteral("Model & Engine");
    if (!m_hatch.requirements.isEmpty())
        titles << QStringLiteral("Requirements");
    titles << QStringLiteral("Deploy");
    return titles;
}

QVariantMap HatchDeploySheetModel::hatchMap() const
{
    return {{QStringLiteral("id"), m_hatch.id},
            {QStringLiteral("name"), m_hatch.name},
            {QStringLiteral("description"), m_hatch.description},
            {QStringLiteral("icon"), m_hatch.icon},
            {QStringLiteral("requirementsMet"), m_hatch.requirementsMet}};
}

bool HatchDeploySheetModel::isReactive() const
{
    return hatchcards::isReactive(m_hatch.id);
}

QList<engine::HatchSettingSchema> HatchDeploySheetModel::missionSettings() const
{
    QList<engine::HatchSettingSchema> kept;
    if (!m_detail)
        return kept;
    const QStringList keys = hatchdeploy::missionKeys(m_hatch.id);
    for (const auto& setting : m_detail->settings) {
        if (keys.contains(setting.key) && !hatch::isSecretSettingKey(setting.key))
            kept.append(setting);
    }
    return kept;
}

QList<engine::HatchSettingSchema> HatchDeploySheetModel::configSettings() const
{
    QList<engine::HatchSettingSchema> kept;
    if (!m_detail)
        return kept;
    const QStringList keys = hatchdeploy::missionKeys(m_hatch.id);
    for (const auto& setting : m_detail->settings) {
        if (!keys.contains(setting.key) && !hatch::isSecretSettingKey(setting.key))
            kept.append(setting);
    }
    return kept;
}

QList<engine::HatchSettingSchema> HatchDeploySheetModel::credentialSettings() const
{
    QList<engine::HatchSettingSchema> kept;
    if (!m_detail)
        return kept;
    for (const auto& setting : m_detail->settings) {
        if (hatch::isSecretSettingKey(setting.key))
            kept.append(setting);
    }
    return kept;
}

QVariantList HatchDeploySheetModel::rowsOf(const QList<engine::HatchSettingSchema>& settings) const
{
    QVariantList rows;
    for (const auto& setting : settings) {
        const auto entry = m_configValues.constFind(setting.key);
        const QString current = entry != m_configValues.constEnd() ? *entry : setting.defaultValue;
        QVariantList options;
        int selected = -1;
        for (qsizetype i = 0; i < setting.options.size(); ++i) {
            const auto& option = setting.options.at(i);
            options.append(QVariantMap{{QStringLiteral("value"), option.value},
                                       {QStringLiteral("text"), option.available ? option.label
                                                                                 : option.label + QStringLiteral(" (unavailable)")}});
            if (selected < 0 && option.value == current)
                selected = int(i);
        }
        rows.append(QVariantMap{
            {QStringLiteral("key"), setting.key},
            {QStringLiteral("label"), setting.label},
            {QStringLiteral("description"), setting.description},
            {QStringLiteral("settingType"), setting.settingType},
            {QStringLiteral("defaultValue"), setting.defaultValue},
            {QStringLiteral("showDefault"), !setting.defaultValue.isEmpty() && setting.settingType == QLatin1String("text")},
            // Text fields show the entry only; a missing entry is not the default.
            {QStringLiteral("text"), m_configValues.value(setting.key)},
            {QStringLiteral("isOn"), current == QLatin1String("true")},
            {QStringLiteral("options"), options},
            {QStringLiteral("selectedIndex"), selected},
        });
    }
    return rows;
}

QVariantMap HatchDeploySheetModel::valuesMap() const
{
    QVariantMap values;
    for (auto it = m_configValues.begin(); it != m_configValues.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void HatchDeploySheetModel::setValue(const QString& key, const QString& value)
{
    if (m_configValues.contains(key) && m_configValues.value(key) == value)
        return;
    m_configValues.insert(key, value);
    emit valuesChanged();
    emit changed();
}

void HatchDeploySheetModel::setInitialTask(const QString& task)
{
    if (task == m_initialTask)
        return;
    m_initialTask = task;
    emit changed();
}

QString HatchDeploySheetModel::agentText() const
{
    return hasAgent() ? m_detail->agent->provider + QStringLiteral(" / ") + m_detail->agent->model : QString();
}

QStringList HatchDeploySheetModel::providerChoices() const
{
    QSet<QString> providers;
    if (m_viewModel) {
        for (const auto& model : m_viewModel->availableModels()) {
            if (model.available.value_or(false))
                providers.insert(model.provider);
        }
    }
    QStringList sorted(providers.begin(), providers.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.prepend(QStringLiteral("All"));
    return sorted;
}

void HatchDeploySheetModel::setProviderFilter(const QString& provider)
{
    m_providerFilter = provider;
    if (provider != QLatin1String("All"))
        m_overrideProvider = provider;
    emit changed();
}

QVariantList HatchDeploySheetModel::modelChoices() const
{
    QVariantList choices;
    if (!m_viewModel)
        return choices;
    for (const auto& model : m_viewModel->availableModels()) {
        if (!model.available.value_or(false))
            continue;
        if (m_providerFilter != QLatin1String("All") && model.provider != m_providerFilter)
            continue;
        choices.append(QVariantMap{{QStringLiteral("value"), model.id},
                                   {QStringLiteral("text"), model.tier ? model.name + QStringLiteral(" (") + *model.tier + QLatin1Char(')')
                                                                       : model.name}});
    }
    // No usable model: no picker, even with an agent.
    if (!choices.isEmpty() && hasAgent())
        choices.prepend(QVariantMap{{QStringLiteral("value"), m_detail->agent->model},
                                    {QStringLiteral("text"), m_detail->agent->model + QStringLiteral(" (default)")}});
    return choices;
}

int HatchDeploySheetModel::modelIndex() const
{
    const QVariantList choices = modelChoices();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).toMap().value(QStringLiteral("value")).toString() == m_overrideModel)
            return int(i);
    }
    return -1;
}

void HatchDeploySheetModel::setOverrideModel(const QString& model)
{
    m_overrideModel = model;
    emit changed();
}

void HatchDeploySheetModel::setScheduleEnabled(bool enabled)
{
    m_scheduleEnabled = enabled;
    emit changed();
}

void HatchDeploySheetModel::setScheduleType(const QString& type)
{
    m_scheduleType = type;
    emit changed();
}

void HatchDeploySheetModel::setScheduleInterval(const QString& interval)
{
    m_scheduleInterval = interval;
    emit changed();
}

void HatchDeploySheetModel::setScheduleCron(const QString& cron)
{
    if (cron == m_scheduleCron)
        return;
    m_scheduleCron = cron;
    emit changed();
}

QString HatchDeploySheetModel::scheduleText() const
{
    return m_scheduleType == QLatin1String("every") ? QStringLiteral("every ") + m_scheduleInterval : m_scheduleCron;
}

QString HatchDeploySheetModel::scheduleSummary() const
{
    return m_scheduleType == QLatin1String("every") ? QStringLiteral("Every ") + m_scheduleInterval : m_scheduleCron;
}

QString HatchDeploySheetModel::requirementsHeader() const
{
    const auto satisfied = std::count_if(m_hatch.requirements.begin(), m_hatch.requirements.end(),
                                         [](const engine::HatchRequirement& r) { return r.satisfied; });
    return QStringLiteral("%1 of %2 requirements satisfied").arg(satisfied).arg(m_hatch.requirements.size());
}

QVariantList HatchDeploySheetModel::requirementRows() const
{
    QVariantList rows;
    if (!m_detail)
        return rows;
    for (const auto& requirement : m_detail->requirements) {
        std::optional<QString> command;
        std::optional<QString> estimate;
        if (requirement.install && !requirement.satisfied) {
            command = hatchdeploy::installCommand(*requirement.install, m_osRelease);
            estimate = requirement.install->estimatedTime;
        }
        rows.append(QVariantMap{
            {QStringLiteral("key"), requirement.key},
            {QStringLiteral("label"), requirement.label},
            {QStringLiteral("satisfied"), requirement.satisfied},
            {QStringLiteral("optional"), requirement.optional},
            {QStringLiteral("type"), requirement.type.value_or(QString())},
            {QStringLiteral("description"), requirement.description.value_or(QString())},
            {QStringLiteral("command"), command.value_or(QString())},
            {QStringLiteral("estimate"), estimate ? QStringLiteral("Est. ") + *estimate : QString()},
        });
    }
    return rows;
}

bool HatchDeploySheetModel::showAutoInstall() const
{
    return m_detail && std::any_of(m_detail->requirements.begin(), m_detail->requirements.end(),
                                   [](const engine::HatchRequirement& r) { return !r.satisfied; });
}

QVariantList HatchDeploySheetModel::installResults() const
{
    QVariantList rows;
    if (!m_installResult)
        return rows;
    for (const auto& result : m_installResult->results)
        rows.append(QVariantMap{{QStringLiteral("key"), result.key},
                                {QStringLiteral("message"), result.message},
                                {QStringLiteral("success"), isSuccess(result.status)}});
    return rows;
}

QCoro::Task<> HatchDeploySheetModel::autoInstall()
{
    if (!m_viewModel)
        co_return;
    QPointer<HatchDeploySheetModel> self(this);
    m_isInstalling = true;
    emit changed();
    auto result = co_await m_viewModel->installDependencies(m_hatch.id);
    if (!self || !m_viewModel)
        co_return;
    m_installResult = std::move(result);
    m_isInstalling = false;
    emit changed();
    co_await m_viewModel->loadDetail(m_hatch.id);
    if (!self || !m_viewModel)
        co_return;
    const auto& selected = m_viewModel->selectedDetail();
    if (selected && selected->id == m_hatch.id)
        m_detail = selected;
    emit detailChanged();
    emit changed();
}

void HatchDeploySheetModel::startAutoInstall()
{
    if (m_isInstalling)
        return;
    startDetached("deploy sheet install", autoInstall());
}

QVariantList HatchDeploySheetModel::reviewMission() const
{
    QVariantList rows;
    for (const auto& setting : missionSettings()) {
        const QString current = m_configValues.value(setting.key, setting.defaultValue);
        if (current.isEmpty())
            continue;
        QString shown = current;
        for (const auto& option : setting.options) {
            if (option.value == current) {
                shown = option.label;
                break;
            }
        }
        rows.append(QVariantMap{{QStringLiteral("label"), setting.label + QLatin1Char(':')}, {QStringLiteral("value"), shown}});
    }
    return rows;
}

QVariantList HatchDeploySheetModel::reviewCustom() const
{
    QVariantList rows;
    for (const auto& setting : configSettings()) {
        const auto entry = m_configValues.constFind(setting.key);
        if (entry != m_configValues.constEnd() && *entry == setting.defaultValue)
            continue;
        rows.append(QVariantMap{{QStringLiteral("label"), setting.label},
                                {QStringLiteral("value"), entry != m_configValues.constEnd() ? *entry : QString()}});
    }
    return rows;
}

QMap<QString, QString> HatchDeploySheetModel::deployConfig() const
{
    QMap<QString, QString> config = m_configValues;
    const QString defaultProvider = m_detail && m_detail->agent ? m_detail->agent->provider : QString();
    const QString defaultModel = m_detail && m_detail->agent ? m_detail->agent->model : QString();
    if (m_overrideProvider != defaultProvider)
        config.insert(QStringLiteral("__provider_override"), m_overrideProvider);
    if (m_overrideModel != defaultModel)
        config.insert(QStringLiteral("__model_override"), m_overrideModel);
    return config;
}

QCoro::Task<bool> HatchDeploySheetModel::deploy()
{
    if (!m_viewModel)
        co_return false;
    QPointer<HatchDeploySheetModel> self(this);
    QPointer<HatchViewModel> viewModel = m_viewModel;
    m_isActivating = true;
    emit changed();
    const QString hatchId = m_hatch.id;
    const QString hatchName = m_hatch.name;
    const QString task = m_initialTask;
    const bool withSchedule = m_scheduleEnabled;
    const QString schedule = scheduleText();
    const QMap<QString, QString> config = deployConfig();
    const auto result = co_await viewModel->deploy(hatchId, config);
    if (!result) {
        // The toast says why; every value stays for another try and nothing more is sent.
        if (self) {
            m_isActivating = false;
            emit changed();
        }
        co_return false;
    }
    // The new agent comes from the activation; the instance list only when it has none.
    std::optional<QString> agentId = result->agentId;
    bool found = agentId.has_value();
    if (!found && viewModel) {
        for (const auto& instance : viewModel->activeInstances()) {
            if (instance.hatchId == hatchId) {
                agentId = instance.agentId;
                found = true;
                break;
            }
        }
    }
    if (!task.isEmpty() && agentId && viewModel)
        co_await viewModel->sendInitialTask(*agentId, task);
    if (withSchedule && found) {
        engine::CronAddPayload payload;
        payload.name = hatchName + QStringLiteral(" Schedule");
        payload.schedule = schedule;
        payload.agentId = agentId;
        payload.enabled = true;
        try {
            co_await engine::MarrowbyAPI::Schedules::create(payload);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            // Not reported: the specialist runs on its default interval.
        }
    }
    if (self) {
        emit dismissRequested();
        m_isActivating = false;
        emit changed();
    }
    co_return true;
}

void HatchDeploySheetModel::startDeploy()
{
    if (m_isActivating)
        return;
    startDetached("deploy sheet deploy", deploy());
}

void HatchDeploySheetModel::goNext()
{
    if (m_currentStep + 1 >= stepTitles().size())
        return;
    ++m_currentStep;
    emit changed();
}

void HatchDeploySheetModel::goBack()
{
    if (m_currentStep == 0)
        return;
    --m_currentStep;
    emit changed();
}

} // namespace pellory::agents
