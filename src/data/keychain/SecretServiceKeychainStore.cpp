#include "data/keychain/KeychainStore.h"
#include "data/keychain/SecretValue.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QObject>
#include <QStringDecoder>

#include <QCoro/QCoroDBusPendingCall>

#include <coroutine>
#include <optional>
#include <utility>

namespace pellory::data {

namespace {

using Attributes = QMap<QString, QString>;

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kSessionInterface = QStringLiteral("org.freedesktop.Secret.Session");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kNoObject = QStringLiteral("/");

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<SecretValue>();
        qDBusRegisterMetaType<Attributes>();
        qDBusRegisterMetaType<QList<QDBusObjectPath>>();
        qDBusRegisterMetaType<QMap<QDBusObjectPath, SecretValue>>();
        return true;
    }();
    Q_UNUSED(registered);
}

bool isUtf8(const QByteArray& bytes)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

int statusOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return keychain_status::success;
    const QString name = reply.errorName();
    if (name == QLatin1StringView("org.freedesktop.Secret.Error.IsLocked"))
        return keychain_status::interactionNotAllowed;
    if (name == QLatin1StringView("org.freedesktop.Secret.Error.NoSuchObject"))
        return keychain_status::itemNotFound;
    switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork:
        return keychain_status::notAvailable;
    case QDBusError::AccessDenied:
        return keychain_status::authFailed;
    case QDBusError::UnknownObject:
        return keychain_status::itemNotFound;
    default:
        return keychain_status::internalComponent;
    }
}

QString pathAt(const QDBusMessage& reply, int index)
{
    return reply.arguments().value(index).value<QDBusObjectPath>().path();
}

QList<QDBusObjectPath> pathsAt(const QDBusMessage& reply, int index)
{
    return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(index));
}

QDBusMessage methodCall(const QString& path, const QString& interface, const QString& member, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, member);
    message.setArguments(arguments);
    return message;
}

// How one operation's calls travel. Blocking (the plain calls): each call
// holds the caller until its answer, all of them under one deadline of
// `callBound`; the operation's coroutine then never suspends and has finished
// when it returns. Awaited (start-up and awaited saves): the caller's
// coroutine suspends on each call and its thread runs on. Nothing sent on a
// channel lets the service prompt, except the start-up's Prompt call.
class Channel {
public:
    enum class Mode { blocking, awaited };

    Channel(const QDBusConnection& bus, Mode mode, std::chrono::milliseconds budget)
        : m_bus(bus), m_mode(mode), m_deadline(budget.count())
    {
        registerTypes();
    }
    ~Channel()
    {
        if (!m_session.path().isEmpty())
            m_bus.send(methodCall(m_session.path(), kSessionInterface, QStringLiteral("Close"), {}));
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    [[nodiscard]] bool connected() const { return m_bus.isConnected(); }
    [[nodiscard]] const QDBusConnection& bus() const { return m_bus; }

    QCoro::Task<QDBusMessage> call(QDBusMessage message)
    {
        const qint64 left = m_deadline.remainingTime();
        if (left <= 0)
            co_return message.createErrorReply(QDBusError::Timeout, QStringLiteral("the secret store did not answer in time"));
        if (m_mode == Mode::blocking)
            co_return m_bus.call(message, QDBus::Block, static_cast<int>(left));
        const QDBusPendingCall pending = m_bus.asyncCall(message, static_cast<int>(left));
        co_return co_await pending;
    }

    // Answers a prompt the service handed back instead of showing it.
    void dismiss(const QString& prompt)
    {
        m_bus.send(methodCall(prompt, kPromptInterface, QStringLiteral("Dismiss"), {}));
    }

    // The session secrets travel in (plain: the bus is the user's own).
    QCoro::Task<int> session(QDBusObjectPath* session)
    {
        if (m_session.path().isEmpty()) {
            const QDBusMessage open = methodCall(kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
                                                 {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
            const QDBusMessage reply = co_await call(open);
            if (const int status = statusOf(reply))
                co_return status;
            m_session = reply.arguments().value(1).value<QDBusObjectPath>();
            if (m_session.path().isEmpty())
                co_return keychain_status::internalComponent;
        }
        *session = m_session;
        co_return keychain_status::success;
    }

    // The default collection's path, "/" when there is none.
    QCoro::Task<int> defaultAlias(QString* collection)
    {
        const QDBusMessage read =
            methodCall(kServicePath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
        const QDBusMessage reply = co_await call(read);
        if (const int status = statusOf(reply))
            co_return status;
        *collection = pathAt(reply, 0);
        if (collection->isEmpty())
            *collection = kNoObject;
        co_return keychain_status::success;
    }

    QCoro::Task<Attributes> attributes(QString item)
    {
        const QDBusMessage get =
            methodCall(item, kPropertiesInterface, QStringLiteral("Get"), {kItemInterface, QStringLiteral("Attributes")});
        const QDBusMessage reply = co_await call(get);
        Attributes result;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>() >> result;
        co_return result;
    }

    // The items matching `query`, split by whether they can be read without a prompt.
    QCoro::Task<int> search(Attributes query, QList<QDBusObjectPath>* unlocked, QList<QDBusObjectPath>* locked)
    {
        const QDBusMessage find =
            methodCall(kServicePath, kServiceInterface, QStringLiteral("SearchItems"), {QVariant::fromValue(query)});
        const QDBusMessage reply = co_await call(find);
        if (const int status = statusOf(reply))
            co_return status;
        *unlocked = pathsAt(reply, 0);
        *locked = pathsAt(reply, 1);
        co_return keychain_status::success;
    }

private:
    QDBusConnection m_bus;
    Mode m_mode;
    QDeadlineTimer m_deadline;
    QDBusObjectPath m_session;
};

Attributes itemQuery(const QString& service, const QString& account)
{
    return {{QStringLiteral("server"), service}, {QStringLiteral("user"), account}};
}

// The secret's bytes as they were stored: binary values travel as base64 text.
QByteArray storedBytes(const SecretValue& secret, const Attributes& attributes)
{
    if (attributes.value(QStringLiteral("type")) == QLatin1StringView("base64"))
        return QByteArray::fromBase64(secret.value);
    return secret.value;
}

QCoro::Task<int> addItem(Channel& channel, QString service, QString account, QByteArray data)
{
    if (!channel.connected())
        co_return keychain_status::notAvailable;
    QString collection;
    if (const int status = co_await channel.defaultAlias(&collection))
        co_return status;
    if (collection == kNoObject)
        co_return keychain_status::noDefaultKeychain; // only the start-up may create one
    QDBusObjectPath session;
    if (const int status = co_await channel.session(&session))
        co_return status;
    // The attribute layout earlier versions wrote, so old and new items read alike.
    const bool text = isUtf8(data);
    const Attributes attributes{{QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")},
                                {QStringLiteral("server"), service},
                                {QStringLiteral("user"), account},
                                {QStringLiteral("type"), text ? QStringLiteral("plaintext") : QStringLiteral("base64")}};
    const QVariantMap properties{
        {QStringLiteral("org.freedesktop.Secret.Item.Label"), QStringLiteral("%1 (%2)").arg(account, service)},
        {QStringLiteral("org.freedesktop.Secret.Item.Attributes"), QVariant::fromValue(attributes)}};
    const SecretValue secret{session, {}, text ? data : data.toBase64(), QStringLiteral("text/plain")};
    const QDBusMessage create = methodCall(collection, kCollectionInterface, QStringLiteral("CreateItem"),
                                           {properties, QVariant::fromValue(secret), true});
    const QDBusMessage reply = co_await channel.call(create);
    if (const int status = statusOf(reply))
        co_return status;
    const QString prompt = pathAt(reply, 1);
    if (!prompt.isEmpty() && prompt != kNoObject) {
        channel.dismiss(prompt); // the collection was locked again: no prompt here
        co_return keychain_status::interactionNotAllowed;
    }
    co_return pathAt(reply, 0).isEmpty() ? keychain_status::internalComponent : keychain_status::success;
}

QCoro::Task<int> copyItem(Channel& channel, QString service, QString account, QByteArray* data)
{
    if (!channel.connected())
        co_return keychain_status::notAvailable;
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
    if (const int status = co_await channel.search(itemQuery(service, account), &unlocked, &locked))
        co_return status;
    if (unlocked.isEmpty())
        co_return locked.isEmpty() ? keychain_status::itemNotFound : keychain_status::interactionNotAllowed;
    QDBusObjectPath session;
    if (const int status = co_await channel.session(&session))
        co_return status;
    const QString item = unlocked.first().path();
    const QDBusMessage get = methodCall(item, kItemInterface, QStringLiteral("GetSecret"), {QVariant::fromValue(session)});
    const QDBusMessage reply = co_await channel.call(get);
    if (const int status = statusOf(reply))
        co_return status;
    const auto secret = qdbus_cast<SecretValue>(reply.arguments().value(0));
    const Attributes attributes = co_await channel.attributes(item);
    if (data)
        *data = storedBytes(secret, attributes);
    co_return keychain_status::success;
}

QCoro::Task<int> removeItems(Channel& channel, QString service, QString account)
{
    if (!channel.connected())
        co_return keychain_status::notAvailable;
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
    if (const int status = co_await channel.search(itemQuery(service, account), &unlocked, &locked))
        co_return status;
    int result = locked.isEmpty() ? keychain_status::itemNotFound : keychain_status::interactionNotAllowed;
    for (const QDBusObjectPath& item : unlocked) {
        const QDBusMessage remove = methodCall(item.path(), kItemInterface, QStringLiteral("Delete"), {});
        const QDBusMessage reply = co_await channel.call(remove);
        if (const int status = statusOf(reply)) {
            result = status;
            continue;
        }
        const QString prompt = pathAt(reply, 0);
        if (!prompt.isEmpty() && prompt != kNoObject) {
            channel.dismiss(prompt);
            result = keychain_status::interactionNotAllowed;
            continue;
        }
        result = keychain_status::success;
    }
    co_return result;
}

// Lists the items earlier versions wrote for the service ("server" is the
// service, "user" the account). Items that are locked are listed without data
// and stay where they are.
QCoro::Task<int> copyServiceItems(Channel& channel, QString service, QList<KeychainItem>* items)
{
    if (!channel.connected())
        co_return keychain_status::notAvailable;
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
    const Attributes query{{QStringLiteral("server"), service}};
    if (const int status = co_await channel.search(query, &unlocked, &locked))
        co_return status;
    QMap<QDBusObjectPath, SecretValue> values;
    if (!unlocked.isEmpty()) {
        QDBusObjectPath session;
        if (const int status = co_await channel.session(&session))
            co_return status;
        const QDBusMessage get = methodCall(kServicePath, kServiceInterface, QStringLiteral("GetSecrets"),
                                            {QVariant::fromValue(unlocked), QVariant::fromValue(session)});
        const QDBusMessage reply = co_await channel.call(get);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            values = qdbus_cast<QMap<QDBusObjectPath, SecretValue>>(reply.arguments().first());
    }
    QList<KeychainItem> found;
    for (const QList<QDBusObjectPath>* list : {&unlocked, &locked}) {
        for (const QDBusObjectPath& path : *list) {
            const Attributes attributes = co_await channel.attributes(path.path());
            KeychainItem item;
            if (attributes.contains(QStringLiteral("user")))
                item.account = attributes.value(QStringLiteral("user"));
            if (list == &unlocked && values.contains(path))
                item.data = storedBytes(values.value(path), attributes);
            found.append(item);
        }
    }
    if (found.isEmpty())
        co_return keychain_status::itemNotFound;
    if (items)
        *items = found;
    co_return keychain_status::success;
}

QCoro::Task<> keepResult(QCoro::Task<int> task, int* result)
{
    *result = co_await task;
}

// The status of an operation on a blocking channel: it never suspended, so it
// has already run to its end.
int finishedStatus(QCoro::Task<int> task)
{
    int result = keychain_status::internalComponent;
    const QCoro::Task<> kept = keepResult(std::move(task), &result);
    Q_ASSERT(kept.isReady());
    return result;
}

int blocking(const QDBusConnection& bus, const std::function<QCoro::Task<int>(Channel&)>& operation)
{
    Channel channel(bus, Channel::Mode::blocking, SecretServiceKeychainStore::callBound);
    return finishedStatus(operation(channel));
}

} // namespace

namespace secretservice {

// Waits for the answer to one prompt: its Completed signal, or the service
// leaving the bus (which counts as dismissed). The waiting coroutine resumes
// from the event loop.
class PromptWatcher : public QObject {
    Q_OBJECT
public:
    PromptWatcher(const QDBusConnection& bus, QString prompt)
        : m_bus(bus)
        , m_prompt(std::move(prompt))
        , m_serviceWatcher(kService, bus, QDBusServiceWatcher::WatchForUnregistration)
    {
        m_subscribed = m_bus.connect(kService, m_prompt, kPromptInterface, QStringLiteral("Completed"), this,
                                     SLOT(completed(bool, QDBusVariant)));
        connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { finish(true); });
    }
    ~PromptWatcher() override
    {
        if (m_subscribed)
            m_bus.disconnect(kService, m_prompt, kPromptInterface, QStringLiteral("Completed"), this,
                             SLOT(completed(bool, QDBusVariant)));
    }

    [[nodiscard]] bool subscribed() const { return m_subscribed; }

    struct Awaiter {
        PromptWatcher& watcher;
        bool await_ready() const { return watcher.m_done; }
        void await_suspend(std::coroutine_handle<> handle) { watcher.m_waiter = handle; }
        bool await_resume() const { return watcher.m_dismissed; }
    };
    // Resumes with whether the prompt was dismissed.
    [[nodiscard]] Awaiter answer() { return Awaiter{*this}; }

public Q_SLOTS:
    void completed(bool dismissed, const QDBusVariant&) { finish(dismissed); }

private:
    void finish(bool dismissed)
    {
        if (m_done)
            return;
        m_done = true;
        m_dismissed = dismissed;
        if (auto waiter = std::exchange(m_waiter, {}))
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); },
                                      Qt::QueuedConnection);
    }

    QDBusConnection m_bus;
    QString m_prompt;
    QDBusServiceWatcher m_serviceWatcher;
    bool m_subscribed = false;
    bool m_done = false;
    bool m_dismissed = false;
    std::coroutine_handle<> m_waiter;
};

} // namespace secretservice

namespace {

using secretservice::PromptWatcher;

QCoro::Task<int> runPrompt(Channel& channel, QString prompt, std::function<void()> promptShown)
{
    PromptWatcher watcher(channel.bus(), prompt);
    if (!watcher.subscribed())
        co_return keychain_status::internalComponent;
    if (promptShown)
        promptShown();
    const QDBusMessage show = methodCall(prompt, kPromptInterface, QStringLiteral("Prompt"), {QString()});
    const QDBusMessage shown = co_await channel.call(show);
    if (shown.type() == QDBusMessage::ErrorMessage)
        co_return keychain_status::authFailed;
    const bool dismissed = co_await watcher.answer();
    co_return dismissed ? keychain_status::userCanceled : keychain_status::success;
}

QCoro::Task<int> openDefaultCollection(QDBusConnection bus, std::function<void()> promptShown)
{
    // The calls may wait for the service to be started on demand; the prompt
    // itself is waited on without a limit, since the user answers it.
    Channel channel(bus, Channel::Mode::awaited, std::chrono::seconds(25));
    if (!channel.connected())
        co_return keychain_status::notAvailable;
    QString collection;
    if (const int status = co_await channel.defaultAlias(&collection))
        co_return status;

    if (collection == kNoObject) {
        // No keyring yet: the service asks the user for the new one's password.
        const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("Login")}};
        const QDBusMessage create = methodCall(kServicePath, kServiceInterface, QStringLiteral("CreateCollection"),
                                               {properties, QStringLiteral("default")});
        const QDBusMessage created = co_await channel.call(create);
        if (const int status = statusOf(created))
            co_return status;
        const QString prompt = pathAt(created, 1);
        if (prompt.isEmpty() || prompt == kNoObject)
            co_return pathAt(created, 0) == kNoObject ? keychain_status::internalComponent : keychain_status::success;
        QCoro::Task<int> prompting = runPrompt(channel, prompt, std::move(promptShown));
        co_return co_await prompting;
    }

    const QDBusMessage askLocked =
        methodCall(collection, kPropertiesInterface, QStringLiteral("Get"), {kCollectionInterface, QStringLiteral("Locked")});
    const QDBusMessage locked = co_await channel.call(askLocked);
    if (const int status = statusOf(locked))
        co_return status;
    if (!locked.arguments().value(0).value<QDBusVariant>().variant().toBool())
        co_return keychain_status::success;

    const QList<QDBusObjectPath> wanted{QDBusObjectPath(collection)};
    const QDBusMessage unlock =
        methodCall(kServicePath, kServiceInterface, QStringLiteral("Unlock"), {QVariant::fromValue(wanted)});
    const QDBusMessage unlocked = co_await channel.call(unlock);
    if (const int status = statusOf(unlocked))
        co_return status;
    const QString prompt = pathAt(unlocked, 1);
    if (prompt.isEmpty() || prompt == kNoObject)
        co_return pathsAt(unlocked, 0).contains(wanted.first()) ? keychain_status::success : keychain_status::authFailed;
    QCoro::Task<int> prompting = runPrompt(channel, prompt, std::move(promptShown));
    co_return co_await prompting;
}

QCoro::Task<int> replaceItem(QDBusConnection bus, QString service, QString account, QByteArray data)
{
    Channel channel(bus, Channel::Mode::awaited, SecretServiceKeychainStore::awaitedBound);
    // CreateItem replaces the item with the same attributes in place.
    co_return co_await addItem(channel, service, account, data);
}

} // namespace

// The bus the store talks on; the session bus is looked up at the first
// call, not at construction, so the store can exist before the bus is known.
class SecretServiceKeychainStore::Bus {
public:
    Bus() = default;
    explicit Bus(const QDBusConnection& bus) : m_given(bus) {}
    [[nodiscard]] QDBusConnection connection() const { return m_given ? *m_given : QDBusConnection::sessionBus(); }

private:
    std::optional<QDBusConnection> m_given;
};

SecretServiceKeychainStore::SecretServiceKeychainStore()
    : m_bus(std::make_shared<Bus>())
{
}

SecretServiceKeychainStore::SecretServiceKeychainStore(const QDBusConnection& bus)
    : m_bus(std::make_shared<Bus>(bus))
{
}

SecretServiceKeychainStore::~SecretServiceKeychainStore() = default;

int SecretServiceKeychainStore::add(const QString& service, const QString& account, const QByteArray& data)
{
    return blocking(m_bus->connection(), [&](Channel& channel) { return addItem(channel, service, account, data); });
}

int SecretServiceKeychainStore::copy(const QString& service, const QString& account, QByteArray* data)
{
    return blocking(m_bus->connection(), [&](Channel& channel) { return copyItem(channel, service, account, data); });
}

int SecretServiceKeychainStore::set(const QString& service, const QString& account, const QByteArray& data)
{
    return add(service, account, data);
}

int SecretServiceKeychainStore::remove(const QString& service, const QString& account)
{
    return blocking(m_bus->connection(), [&](Channel& channel) { return removeItems(channel, service, account); });
}

int SecretServiceKeychainStore::copyAll(const QString& service, QList<KeychainItem>* items)
{
    return blocking(m_bus->connection(), [&](Channel& channel) { return copyServiceItems(channel, service, items); });
}

QCoro::Task<int> SecretServiceKeychainStore::open(std::function<void()> promptShown)
{
    return openDefaultCollection(m_bus->connection(), std::move(promptShown));
}

QCoro::Task<int> SecretServiceKeychainStore::replace(QString service, QString account, QByteArray data)
{
    return replaceItem(m_bus->connection(), std::move(service), std::move(account), std::move(data));
}

} // namespace pellory::data

#include "SecretServiceKeychainStore.moc"
