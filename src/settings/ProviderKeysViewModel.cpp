#include "settings/ProviderKeysViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::settings {

namespace Providers = engine::MarrowbyAPI::Providers;

namespace {

// The user-facing description of a failed engine request.
QString describe(const std::exception& error)
{
    if (const auto* response = dynamic_cast<const engine::EngineResponseError*>(&error))
        return response->errorDescription();
    if (const auto* decoding = dynamic_cast<const engine::EngineDecodingError*>(&error))
        return decoding->errorDescription();
    if (const auto* transport = dynamic_cast<const engine::EngineTransportError*>(&error))
        return transport->description();
    return QString::fromUtf8(error.what());
}

QString wholeMilliseconds(double latency)
{
    // Beyond a 64-bit integer, or not a number at all, there is no whole number to show.
    if (!std::isfinite(latency) || std::abs(latency) >= 9.2e18)
        return u"?"_s;
    return QString::number(qint64(std::trunc(latency)));
}

} // namespace

ProviderKeysViewModel::ProviderKeysViewModel(QObject* parent)
    : QObject(parent)
{
}

QVariantList ProviderKeysViewModel::providerList() const
{
    QVariantList list;
    for (const auto& p : m_providers) {
        const bool configured = p.authStatus == u"configured"_s;
        const bool noKeyNeeded = p.authStatus == u"not_required"_s;
        const bool local = p.isLocal.value_or(false);
        QString area;
        if (configured)
            area = u"configured"_s;
        else if (noKeyNeeded)
            area = local ? u"local"_s : QString();
        else
            area = u"key"_s;
        QVariantMap row{
            {u"id"_s, p.id},
            {u"displayName"_s, p.displayName},
            {u"modelCount"_s, p.modelCount},
            {u"apiKeyEnv"_s, p.apiKeyEnv},
            {u"configured"_s, configured},
            {u"badge"_s, configured ? u"CONFIGURED"_s : noKeyNeeded ? u"NO KEY NEEDED"_s : u"NOT SET"_s},
            {u"badgeTone"_s, configured ? u"success"_s : noKeyNeeded ? u"secondary"_s : u"danger"_s},
            {u"area"_s, area},
            {u"hasReachable"_s, p.reachable.has_value()},
            {u"reachable"_s, p.reachable.value_or(false)},
            {u"latencyText"_s, p.reachable.value_or(false) && p.latencyMs
                                   ? u"("_s + wholeMilliseconds(*p.latencyMs) + u"ms)"_s
                                   : QString()},
            {u"urlPlaceholder"_s, p.baseUrl.isEmpty() ? u"http://localhost:8080/v1"_s : p.baseUrl},
            {u"urlText"_s, m_urlInputs.contains(p.id) ? m_urlInputs.value(p.id) : p.baseUrl},
            {u"keyPlaceholder"_s, u"Enter "_s + (p.apiKeyEnv.isEmpty() ? u"API key"_s : p.apiKeyEnv)},
            {u"keyText"_s, m_keyInputs.value(p.id)},
            {u"savingKey"_s, m_savingKey.contains(p.id)},
            {u"savingURL"_s, m_savingURL.contains(p.id)},
            {u"removing"_s, m_removing.contains(p.id)},
            {u"hasStatus"_s, m_testResults.contains(p.id)},
            {u"status"_s, m_testResults.value(p.id)},
        };
        list.append(row);
    }
    return list;
}

void ProviderKeysViewModel::setKeyInput(const QString& id, const QString& text)
{
    m_keyInputs.insert(id, text);
    ++m_inputRevision;
    emit inputsChanged();
}

void ProviderKeysViewModel::setURLInput(const QString& id, const QString& text)
{
    m_urlInputs.insert(id, text);
    ++m_inputRevision;
    emit inputsChanged();
}

QCoro::Task<> ProviderKeysViewModel::load()
{
    QPointer<ProviderKeysViewModel> self(this);
    m_isLoading = true;
    emit changed();
    QList<engine::EngineProvider> loaded;
    try {
        auto request = Providers::list();
        loaded = co_await std::move(request);
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    m_providers = loaded;
    for (const auto& provider : m_providers)
        if (!provider.baseUrl.isEmpty() && provider.isLocal.value_or(false))
            m_urlInputs.insert(provider.id, provider.baseUrl);
    m_isLoading = false;
    emit changed();
}

QCoro::Task<> ProviderKeysViewModel::saveKey(QString id)
{
    const QString key = m_keyInputs.value(id);
    if (key.isEmpty())
        co_return;
    auto saving = save(id, m_savingKey, Providers::setKey(id, key), u"Save failed"_s, true);
    co_await std::move(saving);
}

QCoro::Task<> ProviderKeysViewModel::saveURL(QString id)
{
    const QString url = m_urlInputs.value(id);
    if (url.isEmpty())
        co_return;
    auto saving = save(id, m_savingURL, Providers::setURL(id, url), u"URL save failed"_s, false);
    co_await std::move(saving);
}

QCoro::Task<> ProviderKeysViewModel::save(QString id, QSet<QString>& busy, QCoro::Task<> request, QString failure,
                                          bool clearKeyInput)
{
    QPointer<ProviderKeysViewModel> self(this);
    busy.insert(id);
    emit changed();
    bool saved = true;
    try {
        co_await std::move(request);
    } catch (const std::exception&) {
        saved = false;
    }
    if (!self)
        co_return;
    if (saved) {
        // A saved key leaves its field; a failed one stays for another try.
        if (clearKeyInput)
            m_keyInputs.insert(id, QString());
        auto reload = load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_testResults.insert(id, failure);
    }
    busy.remove(id);
    emit changed();
}

QString ProviderKeysViewModel::testText(const engine::ProviderTestResult& result)
{
    if (result.status == u"ok"_s)
        return u"\u2713 "_s + (result.latencyMs ? wholeMilliseconds(*result.latencyMs) : u"0"_s) + u"ms"_s;
    return u"\u2717 "_s + result.error.value_or(u"failed"_s);
}

QCoro::Task<> ProviderKeysViewModel::test(QString id)
{
    QPointer<ProviderKeysViewModel> self(this);
    m_testResults.insert(id, u"Testing..."_s);
    emit changed();
    QString text;
    try {
        auto request = Providers::test(id);
        const auto result = co_await std::move(request);
        text = testText(result);
    } catch (const std::exception& error) {
        text = u"\u2717 "_s + describe(error);
    }
    if (!self)
        co_return;
    m_testResults.insert(id, text);
    emit changed();
}

QCoro::Task<> ProviderKeysViewModel::removeKey(QString id)
{
    QPointer<ProviderKeysViewModel> self(this);
    m_removing.insert(id);
    emit changed();
    bool removed = true;
    try {
        auto request = Providers::deleteKey(id);
        co_await std::move(request);
    } catch (const std::exception&) {
        removed = false;
    }
    if (!self)
        co_return;
    if (removed) {
        auto reload = load();
        co_await std::move(reload);
        if (!self)
            co_return;
    } else {
        m_testResults.insert(id, u"Remove failed"_s);
    }
    m_removing.remove(id);
    emit changed();
}

QString ProviderKeysViewModel::statusTone(const QString& text)
{
    if (text.startsWith(u'\u2713'))
        return u"success"_s;
    if (text.contains(u"Testing"_s))
        return u"secondary"_s;
    return u"danger"_s;
}

void ProviderKeysViewModel::startLoad()
{
    startDetached("ProviderKeys.load", load());
}

void ProviderKeysViewModel::startSaveKey(const QString& id)
{
    startDetached("ProviderKeys.saveKey", saveKey(id));
}

void ProviderKeysViewModel::startSaveURL(const QString& id)
{
    startDetached("ProviderKeys.saveURL", saveURL(id));
}

void ProviderKeysViewModel::startTest(const QString& id)
{
    startDetached("ProviderKeys.test", test(id));
}

void ProviderKeysViewModel::startRemoveKey(const QString& id)
{
    startDetached("ProviderKeys.removeKey", removeKey(id));
}

} // namespace pellory::settings
