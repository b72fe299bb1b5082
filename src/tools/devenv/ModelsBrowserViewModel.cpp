#include "tools/devenv/ModelsBrowserViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::devenv {

namespace {

const QString allProviders = u"All Providers"_s;
const QString allTiers = u"All Tiers"_s;

} // namespace

ModelsBrowserViewModel::ModelsBrowserViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &ModelsBrowserViewModel::modelsChanged, this, &ModelsBrowserViewModel::shownChanged);
    connect(this, &ModelsBrowserViewModel::filtersChanged, this, &ModelsBrowserViewModel::shownChanged);
}

QList<engine::EngineModelChoice> ModelsBrowserViewModel::filteredModels() const
{
    QList<engine::EngineModelChoice> shown;
    for (const auto& model : m_models) {
        if (!m_searchText.isEmpty() && !model.name.contains(m_searchText, Qt::CaseInsensitive)
            && !model.id.contains(m_searchText, Qt::CaseInsensitive)
            && !model.provider.contains(m_searchText, Qt::CaseInsensitive))
            continue;
        if (m_selectedProvider != allProviders && model.provider != m_selectedProvider)
            continue;
        if (m_selectedTier != allTiers && model.tier != m_selectedTier)
            continue;
        shown.append(model);
    }
    return shown;
}

QStringList ModelsBrowserViewModel::providers() const
{
    QStringList distinct;
    for (const auto& model : m_models) {
        if (!distinct.contains(model.provider))
            distinct.append(model.provider);
    }
    std::sort(distinct.begin(), distinct.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    distinct.prepend(allProviders);
    return distinct;
}

QStringList ModelsBrowserViewModel::tiers()
{
    return {allTiers, u"frontier"_s, u"smart"_s, u"fast"_s, u"balanced"_s};
}

QVariantList ModelsBrowserViewModel::cards() const
{
    QVariantList rows;
    for (const auto& model : filteredModels()) {
        QStringList capabilities;
        QStringList capabilityTones;
        if (model.supportsTools.value_or(false)) {
            capabilities << u"Tools"_s;
            capabilityTones << u"blue"_s;
        }
        if (model.supportsVision.value_or(false)) {
            capabilities << u"Vision"_s;
            capabilityTones << u"purple"_s;
        }
        if (model.supportsStreaming) {
            capabilities << u"Stream"_s;
            capabilityTones << u"success"_s;
        }
        const bool available = model.available.value_or(false);
        rows.append(QVariantMap{
            {u"modelId"_s, model.id},
            {u"name"_s, model.name},
            {u"provider"_s, model.provider},
            {u"tierText"_s, model.tier ? model.tier->toUpper() : u"UNKNOWN"_s},
            {u"tierTone"_s, tierTone(model.tier)},
            {u"context"_s, formatContext(model.contextWindow)},
            {u"input"_s, formatCost(model.inputCostPerM)},
            {u"output"_s, formatCost(model.outputCostPerM)},
            {u"availability"_s, available ? u"AVAILABLE"_s : u"NEEDS KEY"_s},
            {u"availabilityTone"_s, available ? u"success"_s : u"secondary"_s},
            {u"capabilities"_s, capabilities},
            {u"capabilityTones"_s, capabilityTones},
        });
    }
    return rows;
}

void ModelsBrowserViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit filtersChanged();
}

void ModelsBrowserViewModel::setSelectedProvider(const QString& provider)
{
    if (provider == m_selectedProvider)
        return;
    m_selectedProvider = provider;
    emit filtersChanged();
}

void ModelsBrowserViewModel::setSelectedTier(const QString& tier)
{
    if (tier == m_selectedTier)
        return;
    m_selectedTier = tier;
    emit filtersChanged();
}

void ModelsBrowserViewModel::setCustomFields(const QString& name, const QString& baseURL, const QString& apiKey,
                                             const QString& context)
{
    m_customName = name;
    m_customBaseURL = baseURL;
    m_customApiKey = apiKey;
    m_customContext = context;
    emit formChanged();
}

void ModelsBrowserViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ModelsBrowserViewModel::setAdding(bool adding)
{
    if (adding == m_isAddingCustom)
        return;
    m_isAddingCustom = adding;
    emit isAddingCustomChanged();
}

QCoro::Task<> ModelsBrowserViewModel::loadModels()
{
    QPointer<ModelsBrowserViewModel> self(this);
    setLoading(true);
    QList<engine::EngineModelChoice> loaded;
    try {
        loaded = co_await engine::MarrowbyAPI::Models::list();
    } catch (const std::exception&) {
        // An empty catalogue shows the empty state with its Retry button.
        loaded.clear();
    }
    if (!self)
        co_return;
    m_models = std::move(loaded);
    emit modelsChanged();
    setLoading(false);
}

engine::CustomModelPayload ModelsBrowserViewModel::customPayload() const
{
    engine::CustomModelPayload payload;
    payload.name = m_customName;
    payload.baseURL = m_customBaseURL;
    if (!m_customApiKey.isEmpty())
        payload.apiKey = m_customApiKey;
    payload.contextWindow = parseContext(m_customContext);
    return payload;
}

QCoro::Task<> ModelsBrowserViewModel::addCustomModel()
{
    QPointer<ModelsBrowserViewModel> self(this);
    setAdding(true);
    const QString name = m_customName;
    std::optional<QString> failure;
    try {
        (void)co_await engine::MarrowbyAPI::Models::addCustom(customPayload());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_addResult = failure ? u"Error: "_s + *failure : u"Added "_s + name;
    emit addResultChanged();
    if (!failure) {
        co_await loadModels();
        if (!self)
            co_return;
    }
    setAdding(false);
}

void ModelsBrowserViewModel::startLoad()
{
    startDetached("models", loadModels());
}

void ModelsBrowserViewModel::startAddCustom()
{
    if (m_isAddingCustom || !canAdd())
        return;
    startDetached("add custom model", addCustomModel());
}

QString ModelsBrowserViewModel::formatContext(std::optional<qint64> contextWindow)
{
    if (!contextWindow)
        return u"—"_s;
    if (*contextWindow < 1000000)
        return QString::number(*contextWindow / 1000) + u'K';
    return QString::asprintf("%.1fM", double(*contextWindow) / 1000000.0);
}

QString ModelsBrowserViewModel::formatCost(std::optional<double> cost)
{
    if (!cost)
        return u"—"_s;
    if (*cost < 0.01)
        return QString::asprintf("$%.4f", *cost);
    if (*cost < 1)
        return QString::asprintf("$%.3f", *cost);
    return QString::asprintf("$%.2f", *cost);
}

std::optional<qint64> ModelsBrowserViewModel::parseContext(const QString& text)
{
    static const QRegularExpression integer(u"^[+-]?[0-9]+$"_s);
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString ModelsBrowserViewModel::tierTone(const std::optional<QString>& tier)
{
    if (tier == u"frontier"_s)
        return u"orange"_s;
    if (tier == u"smart"_s)
        return u"success"_s;
    if (tier == u"fast"_s)
        return u"blue"_s;
    if (tier == u"balanced"_s)
        return u"purple"_s;
    return u"secondary"_s;
}

} // namespace pellory::devenv
