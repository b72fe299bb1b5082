// A Secret Service for tests: one collection ("login", the default alias),
// items in memory, and prompts whose answer the command line decides.
//
//   fake-secret-service [--collection=unlocked|locked|absent] [--hold-ms=N] [--answer=accept|dismiss] [--silent]
//
// --silent: takes every call and answers none, like a service that hangs.
// Prints "ready" once it owns its name, then a line per call it receives
// ("call <Member> <path>"), per prompt shown ("prompt <path>") and per answer
// ("completed accepted|dismissed"). Run it on a bus of the test's own.

#include "data/keychain/SecretValue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <functional>

using pellory::data::SecretValue;

namespace {

using Attributes = QMap<QString, QString>;

const QString kRoot = QStringLiteral("/org/freedesktop/secrets");
const QString kCollection = kRoot + QStringLiteral("/collection/login");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kIsLocked = QStringLiteral("org.freedesktop.Secret.Error.IsLocked");

void say(const QString& line)
{
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

QVariant path(const QString& value)
{
    return QVariant::fromValue(QDBusObjectPath(value));
}

QVariant paths(const QStringList& values)
{
    QList<QDBusObjectPath> list;
    for (const QString& value : values)
        list.append(QDBusObjectPath(value));
    return QVariant::fromValue(list);
}

class FakeSecrets : public QDBusVirtualObject {
public:
    enum class Collection { unlocked, locked, absent };

    FakeSecrets(QDBusConnection bus, Collection collection, int holdMs, bool dismiss, bool silent)
        : m_bus(std::move(bus)), m_collection(collection), m_holdMs(holdMs), m_dismiss(dismiss), m_silent(silent)
    {
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        say(QStringLiteral("call %1 %2").arg(message.member(), message.path()));
        if (!m_silent)
            m_bus.send(answer(message));
        return true;
    }

private:
    struct Item {
        Attributes attributes;
        QByteArray value;
    };

    [[nodiscard]] bool unlocked() const { return m_collection == Collection::unlocked; }

    QDBusMessage answer(const QDBusMessage& call)
    {
        const QString member = call.member();
        const QVariantList arguments = call.arguments();
        const QString at = call.path();

        if (member == QLatin1StringView("Get") && arguments.size() == 2) {
            const QString property = arguments.at(1).toString();
            if (property == QLatin1StringView("Locked"))
                return call.createReply(QVariant::fromValue(QDBusVariant(!unlocked())));
            if (property == QLatin1StringView("Attributes") && m_items.contains(at))
                return call.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(m_items.value(at).attributes))));
            return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), property);
        }

        if (at == kRoot) {
            if (member == QLatin1StringView("OpenSession"))
                return call.createReply({QVariant::fromValue(QDBusVariant(QString())),
                                         path(kRoot + QStringLiteral("/session/%1").arg(++m_sessions))});
            if (member == QLatin1StringView("ReadAlias"))
                return call.createReply(path(m_collection == Collection::absent ? QStringLiteral("/") : kCollection));
            if (member == QLatin1StringView("CreateCollection")) {
                if (m_collection != Collection::absent)
                    return call.createReply({path(kCollection), path(QStringLiteral("/"))});
                return call.createReply({path(QStringLiteral("/")), path(newPrompt(path(kCollection)))});
            }
            if (member == QLatin1StringView("Unlock")) {
                if (unlocked())
                    return call.createReply({paths({kCollection}), path(QStringLiteral("/"))});
                return call.createReply({paths({}), path(newPrompt(paths({kCollection})))});
            }
            if (member == QLatin1StringView("Lock")) {
                m_collection = Collection::locked;
                return call.createReply({paths({kCollection}), path(QStringLiteral("/"))});
            }
            if (member == QLatin1StringView("SearchItems")) {
                const auto query = qdbus_cast<Attributes>(arguments.value(0));
                QStringList found;
                for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
                    bool matches = true;
                    for (auto wanted = query.cbegin(); wanted != query.cend(); ++wanted)
                        matches = matches && it->attributes.value(wanted.key()) == wanted.value();
                    if (matches)
                        found.append(it.key());
                }
                return call.createReply({paths(unlocked() ? found : QStringList()), paths(unlocked() ? QStringList() : found)});
            }
            if (member == QLatin1StringView("GetSecrets")) {
                if (!unlocked())
                    return call.createErrorReply(kIsLocked, QStringLiteral("locked"));
                QMap<QDBusObjectPath, SecretValue> secrets;
                for (const QDBusObjectPath& item : qdbus_cast<QList<QDBusObjectPath>>(arguments.value(0))) {
                    if (m_items.contains(item.path()))
                        secrets.insert(item, SecretValue{arguments.value(1).value<QDBusObjectPath>(), {},
                                                         m_items.value(item.path()).value, QStringLiteral("text/plain")});
                }
                return call.createReply(QVariant::fromValue(secrets));
            }
        }

        if (at == kCollection && member == QLatin1StringView("CreateItem")) {
            if (!unlocked())
                return call.createErrorReply(kIsLocked, QStringLiteral("locked"));
            const auto properties = qdbus_cast<QVariantMap>(arguments.value(0));
            const auto attributes =
                qdbus_cast<Attributes>(properties.value(QStringLiteral("org.freedesktop.Secret.Item.Attributes")));
            const auto secret = qdbus_cast<SecretValue>(arguments.value(1));
            QString item;
            for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
                if (it->attributes == attributes && arguments.value(2).toBool())
                    item = it.key();
            }
            if (item.isEmpty())
                item = kCollection + QStringLiteral("/%1").arg(++m_itemCount);
            m_items.insert(item, Item{attributes, secret.value});
            return call.createReply({path(item), path(QStringLiteral("/"))});
        }

        if (m_items.contains(at)) {
            if (!unlocked())
                return call.createErrorReply(kIsLocked, QStringLiteral("locked"));
            if (member == QLatin1StringView("GetSecret"))
                return call.createReply(QVariant::fromValue(SecretValue{arguments.value(0).value<QDBusObjectPath>(), {},
                                                                        m_items.value(at).value,
                                                                        QStringLiteral("text/plain")}));
            if (member == QLatin1StringView("Delete")) {
                m_items.remove(at);
                return call.createReply(path(QStringLiteral("/")));
            }
        }

        if (m_prompts.contains(at)) {
            if (member == QLatin1StringView("Prompt")) {
                say(QStringLiteral("prompt ") + at);
                QTimer::singleShot(m_holdMs, [this, at] { complete(at, m_dismiss); });
                return call.createReply();
            }
            if (member == QLatin1StringView("Dismiss")) {
                complete(at, true);
                return call.createReply();
            }
        }

        if (member == QLatin1StringView("Close"))
            return call.createReply();
        return call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
    }

    // A prompt that, when accepted, unlocks (or creates) the collection and
    // answers with `result`.
    QString newPrompt(QVariant result)
    {
        const QString prompt = kRoot + QStringLiteral("/prompt/p%1").arg(++m_promptCount);
        m_prompts.insert(prompt, std::move(result));
        return prompt;
    }

    void complete(const QString& prompt, bool dismissed)
    {
        if (!m_prompts.contains(prompt))
            return;
        const QVariant result = m_prompts.take(prompt);
        if (!dismissed)
            m_collection = Collection::unlocked;
        QDBusMessage signal = QDBusMessage::createSignal(prompt, kPromptInterface, QStringLiteral("Completed"));
        signal << dismissed << QVariant::fromValue(QDBusVariant(dismissed ? QVariant(QString()) : result));
        m_bus.send(signal);
        say(dismissed ? QStringLiteral("completed dismissed") : QStringLiteral("completed accepted"));
    }

    QDBusConnection m_bus;
    Collection m_collection;
    int m_holdMs;
    bool m_dismiss;
    bool m_silent;
    QMap<QString, Item> m_items;
    QHash<QString, QVariant> m_prompts;
    int m_sessions = 0;
    int m_itemCount = 0;
    int m_promptCount = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("collection"), QStringLiteral("unlocked, locked or absent"), QStringLiteral("state"),
                      QStringLiteral("unlocked")});
    parser.addOption({QStringLiteral("hold-ms"), QStringLiteral("how long a prompt stays open"), QStringLiteral("ms"),
                      QStringLiteral("0")});
    parser.addOption({QStringLiteral("answer"), QStringLiteral("accept or dismiss"), QStringLiteral("answer"),
                      QStringLiteral("accept")});
    parser.addOption({QStringLiteral("silent"), QStringLiteral("answer no call")});
    parser.process(app);

    qDBusRegisterMetaType<SecretValue>();
    qDBusRegisterMetaType<Attributes>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    qDBusRegisterMetaType<QMap<QDBusObjectPath, SecretValue>>();

    const QString state = parser.value(QStringLiteral("collection"));
    const auto collection = state == QLatin1StringView("locked")   ? FakeSecrets::Collection::locked
                            : state == QLatin1StringView("absent") ? FakeSecrets::Collection::absent
                                                                    : FakeSecrets::Collection::unlocked;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("no session bus\n", stderr);
        return 2;
    }
    FakeSecrets secrets(bus, collection, parser.value(QStringLiteral("hold-ms")).toInt(),
                        parser.value(QStringLiteral("answer")) == QLatin1StringView("dismiss"),
                        parser.isSet(QStringLiteral("silent")));
    if (!bus.registerVirtualObject(kRoot, &secrets, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::fputs("cannot register on the bus\n", stderr);
        return 3;
    }
    say(QStringLiteral("ready"));
    return app.exec();
}
