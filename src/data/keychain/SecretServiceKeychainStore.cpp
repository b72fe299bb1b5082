#include "data/keychain/KeychainStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringDecoder>
#include <QThread>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace {

// One secret as the Secret Service hands it over: (session, parameters, value, content type).
struct SecretValue {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& argument, const SecretValue& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SecretValue& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(SecretValue)

namespace pellory::data {

namespace {

// Long enough for the user to answer an unlock prompt of the secret store.
constexpr int kJobTimeoutMs = 120000;

int statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return keychain_status::success;
    case QKeychain::EntryNotFound:
        return keychain_status::itemNotFound;
    case QKeychain::AccessDeniedByUser:
        return keychain_status::userCanceled;
    case QKeychain::AccessDenied:
        return keychain_status::authFailed;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return keychain_status::notAvailable;
    default:
        return keychain_status::internalComponent;
    }
}

// Whether a secret store QtKeychain can use is on the session bus, running or
// startable on demand. Without one its jobs fail only with a generic error (or
// after a D-Bus time-out), so the bus is asked first and the answer is "not
// available" at once.
bool secretStoreOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    static const QStringList storeNames{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd5"),
                                        QStringLiteral("org.kde.kwalletd")};
    const QDBusReply<QStringList> registered = bus.interface()->registeredServiceNames();
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    if (!registered.isValid() || !activatable.isValid())
        return true; // the bus did not say; let the job find out
    for (const QString& name : storeNames) {
        if (registered.value().contains(name) || activatable.value().contains(name))
            return true;
    }
    return false;
}

// Result of one job, read in the job's thread.
struct JobResult {
    int status = keychain_status::notAvailable;
    QByteArray data;
};

} // namespace

// QtKeychain's jobs are asynchronous; the store's calls are not. Jobs run on a
// thread of their own and the caller waits there, so no event loop is nested
// in the caller's thread (a nested loop could run other code mid-call).
class SecretServiceKeychainStore::Worker {
public:
    Worker()
    {
        m_thread.setObjectName(QStringLiteral("secret-store"));
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~Worker()
    {
        m_thread.quit();
        m_thread.wait();
    }

    // `makeJob` runs on the worker thread and returns a started-to-be job;
    // `read` takes its result when it has finished.
    JobResult run(std::function<QKeychain::Job*()> makeJob, std::function<void(QKeychain::Job&, JobResult&)> read)
    {
        if (!secretStoreOnBus())
            return JobResult{};
        auto promise = std::make_shared<std::promise<JobResult>>();
        auto future = promise->get_future();
        QMetaObject::invokeMethod(&m_context, [makeJob = std::move(makeJob), read = std::move(read), promise] {
            QKeychain::Job* job = makeJob();
            job->setAutoDelete(true);
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, job, [read, promise](QKeychain::Job* finished) {
                JobResult result;
                result.status = statusOf(finished->error());
                if (read)
                    read(*finished, result);
                promise->set_value(std::move(result));
            });
            job->start();
        });
        if (future.wait_for(std::chrono::milliseconds(kJobTimeoutMs)) != std::future_status::ready)
            return JobResult{};
        return future.get();
    }

private:
    QThread m_thread;
    QObject m_context;
};

SecretServiceKeychainStore::SecretServiceKeychainStore() : m_worker(std::make_unique<Worker>()) {}
SecretServiceKeychainStore::~SecretServiceKeychainStore() = default;

namespace {

const QString kSecretsService = QStringLiteral("org.freedesktop.secrets");
const QString kSecretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");

} // namespace

int SecretServiceKeychainStore::add(const QString& service, const QString& account, const QByteArray& data)
{
    return m_worker
        ->run(
            [service, account, data] {
                auto* job = new QKeychain::WritePasswordJob(service);
                job->setKey(account);
                auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString text = decoder.decode(data);
                // Text is stored as text, so other tools of the secret store read it as is.
                if (decoder.hasError())
                    job->setBinaryData(data);
                else
                    job->setTextData(text);
                return job;
            },
            {})
        .status;
}

int SecretServiceKeychainStore::copy(const QString& service, const QString& account, QByteArray* data)
{
    const JobResult result = m_worker->run(
        [service, account] {
            auto* job = new QKeychain::ReadPasswordJob(service);
            job->setKey(account);
            return job;
        },
        [](QKeychain::Job& job, JobResult& result) {
            if (result.status == keychain_status::success)
                result.data = static_cast<QKeychain::ReadPasswordJob&>(job).binaryData();
        });
    if (result.status == keychain_status::success && data)
        *data = result.data;
    return result.status;
}

int SecretServiceKeychainStore::remove(const QString& service, const QString& account)
{
    return m_worker
        ->run(
            [service, account] {
                auto* job = new QKeychain::DeletePasswordJob(service);
                job->setKey(account);
                return job;
            },
            {})
        .status;
}

// QtKeychain cannot list a service's items, so the search asks the Secret
// Service itself for the items QtKeychain wrote ("server" is the service,
// "user" the account).
int SecretServiceKeychainStore::copyAll(const QString& service, QList<KeychainItem>* items)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<SecretValue>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        qDBusRegisterMetaType<QMap<QDBusObjectPath, SecretValue>>();
        return true;
    }();
    Q_UNUSED(registered);

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return keychain_status::notAvailable;
    QDBusInterface secrets(kSecretsService, kSecretsPath, kServiceInterface, bus);
    if (!secrets.isValid())
        return keychain_status::notAvailable;

    QDBusMessage opened = secrets.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                       QVariant::fromValue(QDBusVariant(QString())));
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return keychain_status::notAvailable;
    const QDBusObjectPath session = opened.arguments().at(1).value<QDBusObjectPath>();

    QMap<QString, QString> attributes{{QStringLiteral("server"), service}};
    QDBusMessage searched = secrets.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
    if (searched.type() != QDBusMessage::ReplyMessage || searched.arguments().size() < 2) {
        QDBusInterface(kSecretsService, session.path(), QStringLiteral("org.freedesktop.Secret.Session"), bus)
            .call(QStringLiteral("Close"));
        return keychain_status::internalComponent;
    }
    const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(searched.arguments().at(0));
    const auto locked = qdbus_cast<QList<QDBusObjectPath>>(searched.arguments().at(1));

    QMap<QDBusObjectPath, SecretValue> values;
    if (!unlocked.isEmpty()) {
        QDBusReply<QMap<QDBusObjectPath, SecretValue>> reply =
            secrets.call(QStringLiteral("GetSecrets"), QVariant::fromValue(unlocked), QVariant::fromValue(session));
        if (reply.isValid())
            values = reply.value();
    }

    QList<KeychainItem> found;
    const auto describe = [&](const QDBusObjectPath& path, bool readable) {
        KeychainItem item;
        QDBusInterface properties(kSecretsService, path.path(), QStringLiteral("org.freedesktop.DBus.Properties"), bus);
        QDBusMessage reply = properties.call(QStringLiteral("Get"), kItemInterface, QStringLiteral("Attributes"));
        QMap<QString, QString> itemAttributes;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const QDBusArgument argument =
                reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
            argument >> itemAttributes;
        }
        if (itemAttributes.contains(QStringLiteral("user")))
            item.account = itemAttributes.value(QStringLiteral("user"));
        if (readable && values.contains(path)) {
            QByteArray secret = values.value(path).value;
            if (itemAttributes.value(QStringLiteral("type")) == QLatin1StringView("base64"))
                secret = QByteArray::fromBase64(secret);
            item.data = secret;
        }
        found.append(item);
    };
    for (const QDBusObjectPath& path : unlocked)
        describe(path, true);
    for (const QDBusObjectPath& path : locked)
        describe(path, false); // stays where it is

    QDBusInterface(kSecretsService, session.path(), QStringLiteral("org.freedesktop.Secret.Session"), bus)
        .call(QStringLiteral("Close"));
    if (found.isEmpty())
        return keychain_status::itemNotFound;
    if (items)
        *items = found;
    return keychain_status::success;
}

} // namespace pellory::data
