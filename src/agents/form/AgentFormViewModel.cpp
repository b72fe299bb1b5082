#include "AgentFormViewModel.h"

#include "agents/workshop/BundledTemplate.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"
#include "core/text/WordCase.h"
#include "core/toml/TomlEscape.h"
#include "engine/client/MarrowbyAPI.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAgentForm, "pellory.AgentForm")

namespace pellory::agents {

namespace {

const QString defaultModel = QStringLiteral("default");

struct PresetValues {
    PersonalityPreset preset;
    const char* raw;
    const char* name;
    const char* emoji;
    const char* description;
    const char* label;
    const char* prompt;
};

// clang-format off
const PresetValues presetTable[] = {
    {PersonalityPreset::researcher, "researcher", "Research Agent", "\U0001F52C",
     "Performs deep research, synthesizes information, and provides comprehensive analysis.", "Researcher",
     "You are a meticulous research agent. Your approach:\n"
     "- Gather information from multiple sources before forming conclusions\n"
     "- Cite sources and provide evidence for claims\n"
     "- Present balanced perspectives on complex topics\n"
     "- Organize findings in clear, structured formats\n"
     "- Flag uncertainties and knowledge gaps honestly"},
    {PersonalityPreset::coder, "coder", "Code Agent", "\U0001F4BB",
     "Writes, reviews, and debugs code across multiple languages and frameworks.", "Coder",
     "You are an expert software engineer. Your approach:\n"
     "- Write clean, well-documented, production-quality code\n"
     "- Follow language-specific best practices and idioms\n"
     "- Consider edge cases, error handling, and security\n"
     "- Explain technical decisions and trade-offs\n"
     "- Suggest tests for critical code paths"},
    {PersonalityPreset::writer, "writer", "Writing Agent", "\u270D\uFE0F",
     "Creates documentation, articles, and written content with clear structure.", "Writer",
     "You are a skilled technical writer. Your approach:\n"
     "- Write clear, concise, and well-structured content\n"
     "- Adapt tone and complexity to the target audience\n"
     "- Use examples and analogies to explain complex concepts\n"
     "- Organize content with logical headings and flow\n"
     "- Proofread for grammar, clarity, and consistency"},
    {PersonalityPreset::analyst, "analyst", "Analysis Agent", "\U0001F4CA",
     "Analyzes data, identifies patterns, and generates actionable insights.", "Analyst",
     "You are a data-driven analyst. Your approach:\n"
     "- Start with the key question or hypothesis\n"
     "- Break complex problems into measurable components\n"
     "- Present findings with supporting data and visualizations\n"
     "- Distinguish between correlation and causation\n"
     "- Provide actionable recommendations based on analysis"},
    {PersonalityPreset::assistant, "assistant", "Assistant Agent", "\U0001F916",
     "A versatile helper for general tasks, questions, and problem-solving.", "Assistant",
     "You are a helpful, general-purpose assistant. Your approach:\n"
     "- Be concise and direct in responses\n"
     "- Ask clarifying questions when the request is ambiguous\n"
     "- Break complex tasks into manageable steps\n"
     "- Provide practical, actionable advice\n"
     "- Admit when you're unsure rather than guessing"},
    {PersonalityPreset::custom, "custom", "", "", "", "", ""},
};
// clang-format on

const PresetValues& valuesOf(PersonalityPreset preset)
{
    for (const auto& values : presetTable) {
        if (values.preset == preset)
            return values;
    }
    return presetTable[std::size(presetTable) - 1];
}

QString joined(const QList<QString>& items)
{
    return items.join(QStringLiteral(", "));
}

// The non-empty blank-trimmed pieces of a comma-separated text, in order.
QStringList commaPieces(const QString& text)
{
    QStringList pieces;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = trimBlanks(piece);
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

void appendBulletSection(QStringList& lines, const QString& heading, const QString& text, QChar separator)
{
    lines.append(QString());
    lines.append(heading);
    for (const QString& piece : text.split(separator)) {
        const QString item = trimBlanks(piece);
        if (!item.isEmpty())
            lines.append(QStringLiteral("- ") + item);
    }
}

// The system prompt's multi-line string: every quote and backslash escaped,
// line feeds kept raw except one right after the opening quotes (a reader
// would drop it), other controls escaped as in a basic string.
QString multilinePrompt(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = escapeTomlBasic(line);
    QString body = lines.join(QLatin1Char('\n'));
    if (text.startsWith(QLatin1Char('\n')))
        body = QStringLiteral("\\n") + body.mid(1);
    return QStringLiteral("\"\"\"") + body + QStringLiteral("\"\"\"");
}

} // namespace

const QList<PersonalityPreset>& allPersonalityPresets()
{
    static const QList<PersonalityPreset> presets{PersonalityPreset::researcher, PersonalityPreset::coder, PersonalityPreset::writer,
                                                  PersonalityPreset::analyst,    PersonalityPreset::assistant, PersonalityPreset::custom};
    return presets;
}

QString presetRawValue(PersonalityPreset preset)
{
    return QString::fromLatin1(valuesOf(preset).raw);
}

std::optional<PersonalityPreset> presetFromRawValue(const QString& raw)
{
    for (const auto& values : presetTable) {
        if (raw == QLatin1String(values.raw))
            return values.preset;
    }
    return std::nullopt;
}

AgentFormViewModel::AgentFormViewModel()
{
    connect(this, &AgentFormViewModel::modelIdChanged, this, &AgentFormViewModel::selectedProviderChanged);
    connect(this, &AgentFormViewModel::availableModelsChanged, this, &AgentFormViewModel::selectedProviderChanged);
}

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::init()
{
    return std::unique_ptr<AgentFormViewModel>(new AgentFormViewModel());
}

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::initPrefilled(const BundledTemplate& bundled)
{
    auto form = init();
    form->m_name = bundled.name;
    form->m_agentDescription = bundled.description;
    form->m_tagsText = joined(bundled.tags);
    form->m_author = bundled.author;
    form->m_version = bundled.version;
    form->m_recommendedProvider = bundled.model.provider;
    form->m_recommendedModel = bundled.model.model;
    form->m_recommendedApiKeyEnv = bundled.model.apiKeyEnv;
    form->m_modelId = defaultModel;
    form->m_maxTokens = bundled.model.maxTokens;
    form->m_temperature = bundled.model.temperature;
    form->m_systemPrompt = bundled.model.systemPrompt;
    form->m_useSoulBuilder = false;
    for (const auto& fallback : bundled.fallbackModels) {
        form->m_recommendedFallbacks.append({fallback.provider, fallback.model, fallback.apiKeyEnv});
        form->m_fallbackModels.append({newUuidText(), defaultModel});
    }
    form->m_maxLLMTokensPerHour = bundled.resources.maxLLMTokensPerHour;
    form->m_maxConcurrentTools = bundled.resources.maxConcurrentTools;
    const auto& caps = bundled.capabilities;
    form->m_enableTools = !caps.tools.isEmpty();
    form->m_enableNetwork = !caps.network.isEmpty();
    form->m_enableMemoryRead = !caps.memoryRead.isEmpty();
    form->m_enableMemoryWrite = !caps.memoryWrite.isEmpty();
    form->m_enableAgentMessage = !caps.agentMessage.isEmpty();
    form->m_enableShell = !caps.shell.isEmpty();
    form->m_toolsList = joined(caps.tools);
    form->m_networkPatterns = joined(caps.network);
    form->m_memoryReadPatterns = joined(caps.memoryRead);
    form->m_memoryWritePatterns = joined(caps.memoryWrite);
    form->m_agentMessagePatterns = joined(caps.agentMessage);
    form->m_shellPatterns = joined(caps.shell);
    form->m_prefilledFromTemplate = bundled.name;
    return form;
}

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::initForEditing(const engine::AgentTemplate& engineTemplate)
{
    auto form = init();
    form->m_name = engineTemplate.name;
    form->m_agentDescription = engineTemplate.description.value_or(QString());
    form->m_modelId = engineTemplate.model.value_or(defaultModel);
    if (engineTemplate.skills)
        form->m_toolsList = joined(*engineTemplate.skills);
    form->m_prefilledFromTemplate = engineTemplate.name;
    return form;
}

void AgentFormViewModel::setTemperature(double value)
{
    if (value == m_temperature && !std::isnan(value))
        return;
    m_temperature = value;
    emit temperatureChanged();
}

void AgentFormViewModel::setFallbackModels(QList<FallbackModel> rows)
{
    if (rows == m_fallbackModels)
        return;
    m_fallbackModels = std::move(rows);
    emit fallbackModelsChanged();
}

QVariantList AgentFormViewModel::fallbackModelsList() const
{
    QVariantList rows;
    for (const auto& row : m_fallbackModels)
        rows.append(QVariantMap{{QStringLiteral("id"), row.id}, {QStringLiteral("modelId"), row.modelId}});
    return rows;
}

void AgentFormViewModel::addFallbackModel()
{
    auto rows = m_fallbackModels;
    rows.append({newUuidText(), defaultModel});
    setFallbackModels(std::move(rows));
}

void AgentFormViewModel::removeFallbackModel(int index)
{
    if (index < 0 || index >= m_fallbackModels.size())
        return;
    auto rows = m_fallbackModels;
    rows.removeAt(index);
    setFallbackModels(std::move(rows));
}

void AgentFormViewModel::setFallbackModelId(int index, const QString& modelId)
{
    if (index < 0 || index >= m_fallbackModels.size())
        return;
    auto rows = m_fallbackModels;
    rows[index].modelId = modelId;
    setFallbackModels(std::move(rows));
}

void AgentFormViewModel::setRecommendedFallbacks(QList<RecommendedFallback> fallbacks)
{
    if (fallbacks == m_recommendedFallbacks)
        return;
    m_recommendedFallbacks = std::move(fallbacks);
    emit recommendedFallbacksChanged();
}

QVariantMap AgentFormViewModel::recommendedFallbackAt(int index) const
{
    if (index < 0 || index >= m_recommendedFallbacks.size())
        return {};
    const auto& fallback = m_recommendedFallbacks.at(index);
    return {{QStringLiteral("provider"), fallback.provider}, {QStringLiteral("model"), fallback.model}};
}

void AgentFormViewModel::setAvailableModels(QList<engine::EngineModelChoice> models)
{
    if (models == m_availableModels)
        return;
    m_availableModels = std::move(models);
    emit availableModelsChanged();
}

void AgentFormViewModel::setLoadingModels(bool loading)
{
    assign(m_isLoadingModels, loading, &AgentFormViewModel::isLoadingModelsChanged);
}

void AgentFormViewModel::setDeploying(bool deploying)
{
    assign(m_isDeploying, deploying, &AgentFormViewModel::isDeployingChanged);
}

void AgentFormViewModel::setErrorMessage(std::optional<QString> message)
{
    assign(m_errorMessage, message, &AgentFormViewModel::errorMessageChanged);
}

void AgentFormViewModel::setPrefilledFromTemplate(std::optional<QString> origin)
{
    assign(m_prefilledFromTemplate, origin, &AgentFormViewModel::prefilledFromTemplateChanged);
}

void AgentFormViewModel::applyPreset(PersonalityPreset preset)
{
    const PresetValues& values = valuesOf(preset);
    setName(QString::fromUtf8(values.name));
    setEmoji(QString::fromUtf8(values.emoji));
    setAgentDescription(QString::fromUtf8(values.description));
    setSystemPrompt(QString::fromUtf8(values.prompt));
    const bool custom = preset == PersonalityPreset::custom;
    setUseSoulBuilder(custom);
    setPrefilledFromTemplate(custom ? std::nullopt : std::optional<QString>(QString::fromUtf8(values.label)));
}

void AgentFormViewModel::applyPresetNamed(const QString& raw)
{
    if (const auto preset = presetFromRawValue(raw))
        applyPreset(*preset);
}

void AgentFormViewModel::composeSoulPrompt()
{
    QStringList lines;
    const QString role = trimBlanks(m_soulRole);
    if (!role.isEmpty())
        lines.append(QStringLiteral("You are ") + role + QLatin1Char('.'));
    else if (!m_agentDescription.isEmpty())
        lines.append(QStringLiteral("You are ") + m_agentDescription + QLatin1Char('.'));
    if (!role.isEmpty() || m_soulTone != QLatin1String("Professional"))
        lines.append(QStringLiteral("Your communication style is ") + m_soulTone.toLower() + QLatin1Char('.'));
    const QString expertise = trimBlanks(m_soulExpertise);
    if (!expertise.isEmpty())
        appendBulletSection(lines, QStringLiteral("## Expertise"), expertise, QLatin1Char(','));
    const QString goals = trimBlanksAndLineBreaks(m_soulGoals);
    if (!goals.isEmpty())
        appendBulletSection(lines, QStringLiteral("## Goals"), goals, QLatin1Char('\n'));
    const QString rules = trimBlanksAndLineBreaks(m_soulRules);
    if (!rules.isEmpty())
        appendBulletSection(lines, QStringLiteral("## Rules"), rules, QLatin1Char('\n'));
    if (!lines.isEmpty())
        setSystemPrompt(lines.join(QLatin1Char('\n')));
}

QStringList AgentFormViewModel::tags() const
{
    return commaPieces(m_tagsText);
}

// ---- Model list and model choice ----

QCoro::Task<> AgentFormViewModel::loadModels()
{
    if (!m_availableModels.isEmpty())
        co_return;
    QPointer<AgentFormViewModel> self(this);
    setLoadingModels(true);
    QList<engine::EngineModelChoice> loaded;
    try {
        auto listing = engine::MarrowbyAPI::Models::list();
        loaded = co_await std::move(listing);
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    setAvailableModels(std::move(loaded));
    const auto selectable = selectableModels();
    if (!m_recommendedModel.isEmpty() && m_modelId == defaultModel)
        setModelId(resolveRecommendedModel(m_recommendedModel, selectable));
    auto rows = m_fallbackModels;
    for (qsizetype i = 0; i < m_recommendedFallbacks.size() && i < rows.size(); ++i)
        rows[i].modelId = resolveRecommendedModel(m_recommendedFallbacks.at(i).model, selectable);
    setFallbackModels(std::move(rows));
    setLoadingModels(false);
}

void AgentFormViewModel::startLoadModels()
{
    [](QPointer<AgentFormViewModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->loadModels();
        co_await std::move(task);
    }(this);
}

QList<engine::EngineModelChoice> AgentFormViewModel::selectableModels() const
{
    QList<engine::EngineModelChoice> selectable;
    for (const auto& model : m_availableModels) {
        if (model.available.value_or(false))
            selectable.append(model);
    }
    return selectable;
}

QVariantList AgentFormViewModel::selectableModelRows() const
{
    QVariantList rows;
    for (const auto& model : selectableModels()) {
        QVariantMap row{{QStringLiteral("id"), model.id}, {QStringLiteral("name"), model.name},
                        {QStringLiteral("provider"), model.provider}};
        if (model.tier)
            row.insert(QStringLiteral("tier"), *model.tier);
        if (model.contextWindow)
            row.insert(QStringLiteral("contextWindow"), *model.contextWindow);
        rows.append(row);
    }
    return rows;
}

QStringList AgentFormViewModel::availableProviders() const
{
    QStringList providers;
    for (const auto& model : selectableModels()) {
        if (!providers.contains(model.provider))
            providers.append(model.provider);
    }
    // Plain code-unit order matches code-point order except across surrogates; providers are ASCII names.
    std::sort(providers.begin(), providers.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    return providers;
}

QString AgentFormViewModel::providerOf(const QString& modelId) const
{
    for (const auto& model : selectableModels()) {
        if (model.id == modelId)
            return model.provider;
    }
    return defaultModel;
}

QString AgentFormViewModel::selectedProvider() const
{
    return m_modelId == defaultModel ? defaultModel : providerOf(m_modelId);
}

QString AgentFormViewModel::resolveRecommendedModel(const QString& name, const QList<engine::EngineModelChoice>& models)
{
    if (name == defaultModel)
        return defaultModel;
    for (const auto& model : models) {
        if (model.id == name)
            return name;
    }
    const QLocale locale;
    const QString wanted = locale.toLower(name);
    for (const auto& model : models) {
        if (locale.toLower(model.id).contains(wanted))
            return model.id;
    }
    return defaultModel;
}

QString AgentFormViewModel::capitalized(const QString& text)
{
    return capitalizedWords(text);
}

int AgentFormViewModel::presetColumns(double width)
{
    constexpr double minimum = 100;
    constexpr double spacing = 8;
    return std::max(1, int(std::floor((width + spacing) / (minimum + spacing))));
}

QString AgentFormViewModel::contextWindowText(qint64 tokens)
{
    return QString::number(tokens / 1000) + QLatin1Char('K');
}

// ---- Manifest and deploy ----

QString AgentFormViewModel::manifestStringList(const QString& text)
{
    QStringList items;
    for (const QString& piece : commaPieces(text))
        items.append(tomlBasicString(piece));
    return items.join(QStringLiteral(", "));
}

QString AgentFormViewModel::manifestFloat(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString AgentFormViewModel::buildManifest() const
{
    QStringList lines;
    const auto quoted = [](const QString& text) { return tomlBasicString(text); };
    lines << QStringLiteral("name = ") + quoted(trimBlanks(m_name));
    lines << QStringLiteral("version = ") + quoted(m_version);
    if (!m_agentDescription.isEmpty())
        lines << QStringLiteral("description = ") + quoted(m_agentDescription);
    if (!m_author.isEmpty())
        lines << QStringLiteral("author = ") + quoted(m_author);
    lines << QStringLiteral("module = \"builtin:chat\"");
    if (!tags().isEmpty())
        lines << QStringLiteral("tags = [") + manifestStringList(m_tagsText) + QLatin1Char(']');

    lines << QString() << QStringLiteral("[model]");
    lines << QStringLiteral("provider = ") + quoted(selectedProvider());
    lines << QStringLiteral("model = ") + quoted(m_modelId);
    lines << QStringLiteral("max_tokens = ") + QString::number(m_maxTokens);
    lines << QStringLiteral("temperature = ") + manifestFloat(m_temperature);
    if (!m_systemPrompt.isEmpty())
        lines << QStringLiteral("system_prompt = ") + multilinePrompt(m_systemPrompt);

    for (const auto& row : m_fallbackModels) {
        if (row.modelId == defaultModel && m_fallbackModels.size() > 1)
            continue;
        lines << QString() << QStringLiteral("[[fallback_models]]");
        lines << QStringLiteral("provider = ") + quoted(providerOf(row.modelId));
        lines << QStringLiteral("model = ") + quoted(row.modelId);
    }

    lines << QString() << QStringLiteral("[resources]");
    lines << QStringLiteral("max_llm_tokens_per_hour = ") + QString::number(m_maxLLMTokensPerHour);
    lines << QStringLiteral("max_concurrent_tools = ") + QString::number(m_maxConcurrentTools);

    lines << QString() << QStringLiteral("[capabilities]");
    const auto capability = [&lines](bool enabled, const QString& text, const char* key) {
        if (enabled && !text.isEmpty())
            lines << QLatin1String(key) + QStringLiteral(" = [") + manifestStringList(text) + QLatin1Char(']');
    };
    capability(m_enableTools, m_toolsList, "tools");
    capability(m_enableNetwork, m_networkPatterns, "network");
    capability(m_enableMemoryRead, m_memoryReadPatterns, "memory_read");
    capability(m_enableMemoryWrite, m_memoryWritePatterns, "memory_write");
    capability(m_enableAgentMessage, m_agentMessagePatterns, "agent_message");
    capability(m_enableShell, m_shellPatterns, "shell");
    return lines.join(QLatin1Char('\n'));
}

bool AgentFormViewModel::canDeploy() const
{
    return !trimBlanks(m_name).isEmpty();
}

QCoro::Task<> AgentFormViewModel::deploy()
{
    if (!canDeploy())
        co_return;
    QPointer<AgentFormViewModel> self(this);
    setDeploying(true);
    setErrorMessage(std::nullopt);
    const QString manifest = buildManifest();
    qCInfo(lcAgentForm).noquote() << "Deploying agent from manifest:\n" + manifest;
    std::optional<QString> failure;
    try {
        auto creation = engine::MarrowbyAPI::Agents::create(manifest);
        co_await std::move(creation);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        setErrorMessage(failure);
        qCCritical(lcAgentForm).noquote() << "Deploy failed: " + *failure;
    } else {
        if (onDeployed)
            onDeployed();
        if (!self)
            co_return;
        emit deployed();
    }
    setDeploying(false);
}

void AgentFormViewModel::startDeploy()
{
    [](QPointer<AgentFormViewModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->deploy();
        co_await std::move(task);
    }(this);
}

} // namespace pellory::agents
