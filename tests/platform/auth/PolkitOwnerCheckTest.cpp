// The polkit owner check against a bus daemon of its own, with a stand-in
// authority that allows, refuses, is dismissed, holds its answer or is absent.

#include "platform/auth/PolkitOwnerCheck.h"

#include "core/async/TaskHandle.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <unistd.h>

using namespace pellory;
using namespace pellory::auth;
using pellory::test::runTask;

namespace {

const QString authorityName = QStringLiteral("org.freedesktop.PolicyKit1");
const QString authorityPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");

enum class Authority {
    allows,
    refuses,         // not authorized after asking
    dismissed,       // the user closed the agent's dialog
    cancelledError,  // the request was cancelled
    noAgent,         // a challenge nobody could show
    unknownAction,   // the policy file is not installed
    refusesDetails,  // untrusted callers may not pass details; allows without
    holds,           // answers only when cancelled
};

struct Check {
    QString kind;
    QVariantMap subject;
    QString actionId;
    QMap<QString, QString> details;
    uint flags = 0;
    QString cancellationId;
};

// org.freedesktop.PolicyKit1.Authority as far as checking goes.
class StandInAuthority : public QDBusVirtualObject {
public:
    explicit StandInAuthority(Authority mode)
        : m_mode(mode)
    {
    }
    QList<Check> checks;
    QStringList cancels;
    QList<QDBusMessage> held;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() == QLatin1String("CancelCheckAuthorization")) {
            cancels.append(message.arguments().value(0).toString());
            for (const QDBusMessage& waiting : std::as_const(held))
                bus.send(waiting.createErrorReply(QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"),
                                                  QStringLiteral("cancelled")));
            held.clear();
            bus.send(message.createReply());
            return true;
        }
        if (message.member() != QLatin1String("CheckAuthorization"))
            return false;
        const Check check = read(message);
        checks.append(check);
        switch (m_mode) {
        case Authority::allows:
            return answer(bus, message, true, false, {});
        case Authority::refuses:
            return answer(bus, message, false, false, {});
        case Authority::dismissed:
            return answer(bus, message, false, false, {{QStringLiteral("polkit.dismissed"), QStringLiteral("true")}});
        case Authority::noAgent:
            return answer(bus, message, false, true, {});
        case Authority::cancelledError:
            return fail(bus, message, QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"));
        case Authority::unknownAction:
            return fail(bus, message, QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"));
        case Authority::refusesDetails:
            if (!check.details.isEmpty())
                return fail(bus, message, QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"));
            return answer(bus, message, true, false, {});
        case Authority::holds:
            message.setDelayedReply(true);
            held.append(message);
            return true;
        }
        return false;
    }

private:
    static Check read(const QDBusMessage& message)
    {
        Check check;
        const QList<QVariant> args = message.arguments();
        if (args.size() != 5)
            return check;
        const auto subject = args[0].value<QDBusArgument>();
        subject.beginStructure();
        subject >> check.kind >> check.subject;
        subject.endStructure();
        check.actionId = args[1].toString();
        args[2].value<QDBusArgument>() >> check.details;
        check.flags = args[3].toUInt();
        check.cancellationId = args[4].toString();
        return check;
    }
    static bool answer(const QDBusConnection& bus, const QDBusMessage& message, bool authorized, bool challenge,
                       const QMap<QString, QString>& details)
    {
        QDBusArgument result;
        result.beginStructure();
        result << authorized << challenge << details;
        result.endStructure();
        QDBusMessage reply = message.createReply();
        reply << QVariant::fromValue(result);
        bus.send(reply);
        return true;
    }
    static bool fail(const QDBusConnection& bus, const QDBusMessage& message, const QString& error)
    {
        bus.send(message.createErrorReply(error, QStringLiteral("no")));
        return true;
    }

    Authority m_mode;
};

// A private bus with two connections: one for the authority, one for the app.
class PolkitBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(10000))
            GTEST_SKIP() << "dbus-daemon is not available";
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_daemon.canReadLine(); }, 10000));
        const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_tag = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_server = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, server()));
        m_client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, client()));
        ASSERT_TRUE(m_server->isConnected());
        ASSERT_TRUE(m_client->isConnected());
    }
    void TearDown() override
    {
        if (m_server) {
            m_server->unregisterObject(authorityPath);
            m_server->unregisterService(authorityName);
        }
        m_server.reset();
        m_client.reset();
        QDBusConnection::disconnectFromBus(server());
        QDBusConnection::disconnectFromBus(client());
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    void serve(StandInAuthority& authority)
    {
        ASSERT_TRUE(m_server->registerService(authorityName));
        ASSERT_TRUE(m_server->registerVirtualObject(authorityPath, &authority));
    }
    void withdraw()
    {
        m_server->unregisterObject(authorityPath);
        m_server->unregisterService(authorityName);
    }

    [[nodiscard]] QString server() const { return QStringLiteral("polkit-server-") + m_tag; }
    [[nodiscard]] QString client() const { return QStringLiteral("polkit-client-") + m_tag; }

    QProcess m_daemon;
    QString m_tag;
    std::unique_ptr<QDBusConnection> m_server;
    std::unique_ptr<QDBusConnection> m_client;
};

// A password dialog that records what it was asked and is closed.
PasswordOwnerCheck::AskPassword closedDialog(QStringList* reasons)
{
    return [reasons](QString reason) -> QCoro::Task<std::optional<QString>> {
        reasons->append(reason);
        co_return std::nullopt;
    };
}

const QString reason = QStringLiteral("Reveal the value of API_KEY");

} // namespace

TEST_F(PolkitBus, EachAnswerOfTheAuthorityMaps)
{
    struct Case {
        Authority authority;
        OwnerCheckAnswer answer;
        int checks;
    };
    const Case cases[] = {
        {Authority::allows, OwnerCheckAnswer::allowed, 1},
        {Authority::refuses, OwnerCheckAnswer::denied, 1},
        {Authority::dismissed, OwnerCheckAnswer::cancelled, 1},
        {Authority::cancelledError, OwnerCheckAnswer::cancelled, 1},
        {Authority::noAgent, OwnerCheckAnswer::unavailable, 1},
        {Authority::unknownAction, OwnerCheckAnswer::unavailable, 1},
        {Authority::refusesDetails, OwnerCheckAnswer::allowed, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.authority));
        StandInAuthority authority(c.authority);
        serve(authority);
        PolkitOwnerCheck check(*m_client);
        EXPECT_TRUE(check.canEvaluate());
        EXPECT_EQ(runTask(check.evaluate(reason)), c.answer);
        ASSERT_EQ(authority.checks.size(), c.checks);
        // The reason goes first as the message to show; a retry goes without.
        EXPECT_EQ(authority.checks[0].details.value(QStringLiteral("polkit.message")), reason);
        if (c.checks == 2) {
            EXPECT_TRUE(authority.checks[1].details.isEmpty());
        }
        EXPECT_TRUE(authority.cancels.isEmpty());
        withdraw();
    }
}

TEST_F(PolkitBus, ARefusalOfDetailsIsRememberedByTheCheck)
{
    StandInAuthority authority(Authority::refusesDetails);
    serve(authority);
    PolkitOwnerCheck check(*m_client);
    ASSERT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::allowed);
    ASSERT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::allowed);
    ASSERT_EQ(authority.checks.size(), 3);
    EXPECT_FALSE(authority.checks[0].details.isEmpty());
    EXPECT_TRUE(authority.checks[1].details.isEmpty());
    EXPECT_TRUE(authority.checks[2].details.isEmpty());
}

TEST_F(PolkitBus, TheRequestNamesThisProcessAndOurAction)
{
    StandInAuthority authority(Authority::allows);
    serve(authority);
    PolkitOwnerCheck check(*m_client);
    ASSERT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::allowed);
    ASSERT_EQ(authority.checks.size(), 1);
    const Check& sent = authority.checks[0];
    EXPECT_EQ(sent.kind, QStringLiteral("unix-process"));
    EXPECT_EQ(sent.subject.value(QStringLiteral("pid")).toUInt(), static_cast<uint>(getpid()));
    EXPECT_EQ(sent.subject.value(QStringLiteral("uid")).toInt(), static_cast<int>(getuid()));
    const quint64 startTime = sent.subject.value(QStringLiteral("start-time")).toULongLong();
    EXPECT_GT(startTime, 0u);
    EXPECT_EQ(startTime, currentPolkitProcess().startTime);
    EXPECT_EQ(sent.actionId, QStringLiteral("app.pellory.reveal-secret"));
    EXPECT_EQ(sent.flags, 1u); // AllowUserInteraction
    EXPECT_FALSE(sent.cancellationId.isEmpty());

    // Each request has a cancellation id of its own.
    ASSERT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::allowed);
    ASSERT_EQ(authority.checks.size(), 2);
    EXPECT_NE(authority.checks[1].cancellationId, sent.cancellationId);
}

TEST_F(PolkitBus, ADestroyedWaitingCheckCancelsItsRequest)
{
    StandInAuthority authority(Authority::holds);
    serve(authority);
    auto check = std::make_unique<PolkitOwnerCheck>(*m_client);
    std::optional<OwnerCheckAnswer> answer;
    QCoro::Task<OwnerCheckAnswer> asking = check->evaluate(reason);
    startDetached("test polkit check", [&answer](QCoro::Task<OwnerCheckAnswer> task) -> QCoro::Task<> {
        answer = co_await std::move(task);
    }(std::move(asking)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return authority.held.size() == 1; }, 10000));
    EXPECT_TRUE(authority.cancels.isEmpty());
    EXPECT_FALSE(answer.has_value());

    check.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_EQ(authority.cancels, QStringList{authority.checks[0].cancellationId});
    EXPECT_EQ(*answer, OwnerCheckAnswer::cancelled);
    EXPECT_EQ(authority.checks.size(), 1);
}

TEST_F(PolkitBus, WithoutAnAuthorityThePasswordDialogAsks)
{
    PolkitOwnerCheck check(*m_client);
    EXPECT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::unavailable);

    QStringList asked;
    const std::unique_ptr<OwnerCheck> chosen = makeOwnerCheck(closedDialog(&asked), *m_client);
    EXPECT_TRUE(chosen->canEvaluate());
    EXPECT_EQ(runTask(chosen->evaluate(reason)), OwnerCheckAnswer::cancelled);
    EXPECT_EQ(asked, QStringList{reason});
}

TEST_F(PolkitBus, TheChooserAsksThePasswordOnlyWhenPolkitCannot)
{
    struct Case {
        Authority authority;
        OwnerCheckAnswer answer;
        bool dialogAsked;
    };
    const Case cases[] = {
        {Authority::allows, OwnerCheckAnswer::allowed, false},
        {Authority::refuses, OwnerCheckAnswer::denied, false},
        {Authority::dismissed, OwnerCheckAnswer::cancelled, false},
        {Authority::noAgent, OwnerCheckAnswer::cancelled, true},       // the dialog was closed
        {Authority::unknownAction, OwnerCheckAnswer::cancelled, true}, // likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.authority));
        StandInAuthority authority(c.authority);
        serve(authority);
        QStringList asked;
        const std::unique_ptr<OwnerCheck> chosen = makeOwnerCheck(closedDialog(&asked), *m_client);
        EXPECT_EQ(runTask(chosen->evaluate(reason)), c.answer);
        EXPECT_EQ(asked, c.dialogAsked ? QStringList{reason} : QStringList{});
        EXPECT_FALSE(authority.checks.isEmpty());
        withdraw();
    }
}

TEST(PolkitOwnerCheck, WithoutABusOnlyThePasswordDialogCanAsk)
{
    const QDBusConnection nowhere =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("polkit-nowhere"));
    ASSERT_FALSE(nowhere.isConnected());
    PolkitOwnerCheck check(nowhere);
    EXPECT_FALSE(check.canEvaluate());
    EXPECT_EQ(runTask(check.evaluate(reason)), OwnerCheckAnswer::unavailable);

    QStringList asked;
    const std::unique_ptr<OwnerCheck> chosen = makeOwnerCheck(closedDialog(&asked), nowhere);
    EXPECT_TRUE(chosen->canEvaluate());
    EXPECT_EQ(runTask(chosen->evaluate(reason)), OwnerCheckAnswer::cancelled);
    EXPECT_EQ(asked, QStringList{reason});
    QDBusConnection::disconnectFromBus(QStringLiteral("polkit-nowhere"));
}
