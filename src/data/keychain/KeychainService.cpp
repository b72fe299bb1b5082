#include "data/keychain/KeychainService.h"

#include "core/settings/Settings.h"
#include <QStringDecoder>

#include <cstdio>

namespace pellory::data {

namespace {

bool isEncodable(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= size || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

KeychainError::KeychainError(int status)
    : std::runtime_error(QStringLiteral("Keychain save failed (OSStatus %1)").arg(status).toStdString()), m_status(status)
{
}

QString KeychainError::description() const { return QString::fromUtf8(what()); }

QString KeychainService::applicationIdentifier() { return QStringLiteral("app.pellory.Pellory"); }
QString KeychainService::legacyApplicationIdentifier() { return QStringLiteral("app.halvard.Halvard"); }
QString KeychainService::migratedFlagKey() { return QStringLiteral("keychainMigratedToPellory"); }

KeychainService& KeychainService::shared()
{
    static KeychainService instance(Options{std::make_shared<SecretServiceKeychainStore>(), applicationIdentifier(),
                                            legacyApplicationIdentifier(), &Settings::app(), {}});
    return instance;
}

KeychainService::KeychainService(Options options) : m_options(std::move(options)) {}

void KeychainService::log(const QString& line) const
{
    if (m_options.log) {
        m_options.log(line);
        return;
    }
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

QCoro::Task<KeychainService::Access> KeychainService::open(std::function<void()> promptShown)
{
    QCoro::Task<int> opening = m_options.store->open(std::move(promptShown));
    const int status = co_await opening;
    if (status == keychain_status::success) {
        m_refusal.reset();
        co_return Access::available;
    }
    m_refusal = status;
    if (status == keychain_status::userCanceled || status == keychain_status::authFailed)
        co_return Access::locked;
    co_return Access::unavailable;
}

void KeychainService::logSaveFailure(const QString& key, int status) const
{
    log(QStringLiteral("[Keychain] save failed for key '") + key + QStringLiteral("': ") + QString::number(status));
}

void KeychainService::failSave(const QString& key, int status) const
{
    logSaveFailure(key, status);
    throw KeychainError(status);
}

void KeychainService::save(const QString& value, const QString& key)
{
    if (!isEncodable(value))
        throw KeychainError(keychain_status::param);
    if (m_refusal)
        failSave(key, *m_refusal);
    const int status = m_options.store->set(m_options.serviceName, key, value.toUtf8());
    if (status != keychain_status::success)
        failSave(key, status);
}

QCoro::Task<int> KeychainService::replaceValue(QString value, QString key)
{
    if (!isEncodable(value))
        co_return keychain_status::param;
    if (m_refusal) {
        logSaveFailure(key, *m_refusal);
        co_return *m_refusal;
    }
    QCoro::Task<int> replacing = m_options.store->replace(m_options.serviceName, key, value.toUtf8());
    const int status = co_await replacing;
    if (status != keychain_status::success)
        logSaveFailure(key, status);
    co_return status;
}

QCoro::Task<> KeychainService::saveAsync(QString value, QString key)
{
    QCoro::Task<int> saving = replaceValue(std::move(value), std::move(key));
    const int status = co_await saving;
    if (status != keychain_status::success)
        throw KeychainError(status);
}

QCoro::Task<bool> KeychainService::trySaveAsync(QString value, QString key)
{
    QCoro::Task<int> saving = replaceValue(std::move(value), std::move(key));
    co_return co_await saving == keychain_status::success;
}

std::optional<QString> KeychainService::load(const QString& key)
{
    if (m_refusal)
        return std::nullopt;
    QByteArray data;
    if (m_options.store->copy(m_options.serviceName, key, &data) != keychain_status::success)
        return std::nullopt;
    return decodeUtf8(data);
}

void KeychainService::remove(const QString& key)
{
    if (m_refusal)
        return;
    (void)m_options.store->remove(m_options.serviceName, key);
}

void KeychainService::migrateLegacyItems()
{
    Settings* defaults = m_options.defaults;
    if (defaults && defaults->value(migratedFlagKey(), false))
        return;
    // Nothing can move while the store is closed; the next start tries again.
    if (m_refusal)
        return;
    QList<KeychainItem> items;
    const int status = m_options.store->copyAll(m_options.legacyServiceName, &items);
    if (status == keychain_status::success) {
        for (const KeychainItem& item : items) {
            if (!item.account || !item.data)
                continue;
            const auto text = decodeUtf8(*item.data);
            if (!text)
                continue;
            try {
                save(*text, *item.account);
            } catch (const KeychainError&) {
                continue; // the former item stays; save logged it
            }
            (void)m_options.store->remove(m_options.legacyServiceName, *item.account);
        }
        log(QStringLiteral("[Keychain] Migrated %1 item(s) from legacy service.").arg(items.size()));
    } else if (status != keychain_status::itemNotFound) {
        log(QStringLiteral("[Keychain] Migration query failed: ") + QString::number(status));
    }
    if (defaults)
        defaults->setValue(migratedFlagKey(), true);
}

} // namespace pellory::data
