#include "ChannelSetupWizardModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

namespace pellory::agents {

QString trimSpacesAndTabs(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString channelBadgeText(const engine::EngineChannelStatus& channel)
{
    if (channel.icon)
        return *channel.icon;
    return channel.displayName.left(2).toUpper();
}

ChannelSetupWizardModel::ChannelSetupWizardModel(engine::EngineChannelStatus channel,
                                                 std::function<QCoro::Task<>()> onComplete, QObject* parent)
    : QObject(parent)
    , m_channel(std::move(channel))
    , m_onComplete(std::move(onComplete))
{
    connect(this, &ChannelSetupWizardModel::showAdvancedChanged, this, &ChannelSetupWizardModel::fieldsChanged);
}

QString ChannelSetupWizardModel::badgeText() const { return channelBadgeText(m_channel); }

void ChannelSetupWizardModel::setWizardStep(int step)
{
    if (step == m_wizardStep)
        return;
    m_wizardStep = step;
    emit wizardStepChanged();
}

void ChannelSetupWizardModel::setShowAdvanced(bool show)
{
    if (show == m_showAdvanced)
        return;
    m_showAdvanced = show;
    emit showAdvancedChanged();
}

void ChannelSetupWizardModel::setShowHelp(bool show)
{
    if (show == m_showHelp)
        return;
    m_showHelp = show;
    emit showHelpChanged();
}

void ChannelSetupWizardModel::setSaving(bool saving)
{
    if (saving == m_isSaving)
        return;
    m_isSaving = saving;
    emit isSavingChanged();
}

void ChannelSetupWizardModel::setTestResult(std::optional<TestOutcome> result)
{
    if (result == m_testResult)
        return;
    m_testResult = std::move(result);
    emit testResultChanged();
}

void ChannelSetupWizardModel::setFieldValue(const QString& key, const QString& value)
{
    if (m_fieldValues.contains(key) && m_fieldValues.value(key) == value)
        return;
    m_fieldValues.insert(key, value);
    emit fieldValuesChanged();
}

QList<engine::ChannelAPIField> ChannelSetupWizardModel::basicFields() const
{
    QList<engine::ChannelAPIField> fields;
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{}))
        if (!field.advanced)
            fields.append(field);
    return fields;
}

QList<engine::ChannelAPIField> ChannelSetupWizardModel::advancedFields() const
{
    QList<engine::ChannelAPIField> fields;
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{}))
        if (field.advanced)
            fields.append(field);
    return fields;
}

bool ChannelSetupWizardModel::requiredFieldsFilled() const
{
    for (const auto& field : m_channel.fields.value_or(QList<engine::ChannelAPIField>{}))
        if (field.required && !field.hasValue && trimSpacesAndTabs(m_fieldValues.value(field.key)).isEmpty())
            return false;
    return true;
}

QMap<QString, QString> ChannelSetupWizardModel::configuration() const
{
    QMap<QString, QString> config;
    for (auto it = m_fieldValues.cbegin(); it != m_fieldValues.cend(); ++it)
        if (!trimSpacesAndTabs(it.value()).isEmpty())
            config.insert(it.key(), it.value());
    return config;
}

QVariantList ChannelSetupWizardModel::visibleFields() const
{
    QList<engine::ChannelAPIField> fields = basicFields();
    if (m_showAdvanced)
        fields += advancedFields();
    QVariantList rows;
    for (const auto& field : fields) {
        const bool secret = field.isSecret();
        QString placeholder = field.placeholder.value_or(QString());
        if (secret && field.hasValue)
            placeholder = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022  (already set \u2014 leave blank to keep)");
        rows.append(QVariantMap{{QStringLiteral("key"), field.key},
                                {QStringLiteral("label"), field.label},
                                {QStringLiteral("required"), field.required},
                                {QStringLiteral("hasValue"), field.hasValue},
                                {QStringLiteral("input"), secret ? QStringLiteral("secret")
                                                          : field.key == QLatin1String("default_agent") ? QStringLiteral("agent")
                                                                                                        : QStringLiteral("text")},
                                {QStringLiteral("placeholder"), placeholder}});
    }
    return rows;
}

QVariantList ChannelSetupWizardModel::agentChoices() const
{
    QVariantList choices{QVariantMap{{QStringLiteral("label"), QStringLiteral("(none)")}, {QStringLiteral("value"), QString()}}};
    for (const auto& agent : m_availableAgents) {
        const QString name = agent.name.value_or(agent.id);
        choices.append(QVariantMap{{QStringLiteral("label"), name}, {QStringLiteral("value"), name}});
    }
    return choices;
}

ChannelSetupWizardModel::TestOutcome ChannelSetupWizardModel::outcomeOf(const engine::ChannelTestResult& result)
{
    if (result.status == QLatin1String("ok"))
        return {true, result.message.value_or(QStringLiteral("Channel responding normally"))};
    return {false, result.error.value_or(result.message.value_or(QStringLiteral("Test failed")))};
}

QCoro::Task<> ChannelSetupWizardModel::loadAgents()
{
    QPointer<ChannelSetupWizardModel> self(this);
    try {
        auto result = co_await engine::MarrowbyAPI::Agents::list();
        if (!self)
            co_return;
        m_availableAgents = std::move(result.agents);
        emit availableAgentsChanged();
    } catch (const std::exception&) {
        // The picker keeps "(none)" alone.
    }
}

QCoro::Task<> ChannelSetupWizardModel::saveAndTest()
{
    QPointer<ChannelSetupWizardModel> self(this);
    setSaving(true);
    // The values may be secrets: they go to the engine and nowhere else.
    const QMap<QString, QString> config = configuration();
    std::optional<TestOutcome> outcome;
    try {
        co_await engine::MarrowbyAPI::Channels::configure(m_channel.name, config);
    } catch (const std::exception& error) {
        outcome = TestOutcome{false, QString::fromUtf8(error.what())};
    }
    if (!self)
        co_return;
    if (!outcome) {
        try {
            const auto result = co_await engine::MarrowbyAPI::Channels::test(m_channel.name);
            outcome = outcomeOf(result);
        } catch (const std::exception& error) {
            outcome = TestOutcome{false, QString::fromUtf8(error.what())};
        }
        if (!self)
            co_return;
    }
    setTestResult(outcome);
    setWizardStep(2);
    setSaving(false);
}

QCoro::Task<> ChannelSetupWizardModel::runTest()
{
    QPointer<ChannelSetupWizardModel> self(this);
    setSaving(true);
    setTestResult(std::nullopt);
    TestOutcome outcome;
    try {
        outcome = outcomeOf(co_await engine::MarrowbyAPI::Channels::test(m_channel.name));
    } catch (const std::exception& error) {
        outcome = TestOutcome{false, QString::fromUtf8(error.what())};
    }
    if (!self)
        co_return;
    setTestResult(outcome);
    setSaving(false);
}

QCoro::Task<> ChannelSetupWizardModel::finish()
{
    QPointer<ChannelSetupWizardModel> self(this);
    // A copy: the action's captures must outlive this wizard if it closes meanwhile.
    const auto action = m_onComplete;
    if (action)
        co_await action();
    if (self)
        emit dismissRequested();
}

void ChannelSetupWizardModel::startLoadAgents() { startDetached("channel wizard agents", loadAgents()); }
void ChannelSetupWizardModel::startSaveAndTest() { startDetached("channel wizard save", saveAndTest()); }
void ChannelSetupWizardModel::startRunTest() { startDetached("channel wizard test", runTest()); }
void ChannelSetupWizardModel::startFinish() { startDetached("channel wizard finish", finish()); }

} // namespace pellory::agents
