#include "platform/auth/PolkitOwnerCheck.h"

#include <QCoro/QCoroDBusPendingCall>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QUuid>

#include <unistd.h>

#include <limits>

Q_LOGGING_CATEGORY(lcPolkit, "pellory.auth.polkit")

namespace pellory::auth {

namespace {

const QString authorityService = QStringLiteral("org.freedesktop.PolicyKit1");
const QString authorityPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString authorityInterface = QStringLiteral("org.freedesktop.PolicyKit1.Authority");
const QString cancelledError = QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled");
const QString notAuthorizedError = QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized");
constexpr quint32 allowUserInteraction = 1;
// The agent waits for a person: no time-out of ours ends the request.
constexpr int noTimeout = std::numeric_limits<int>::max();

QDBusMessage authorityCall(const QString& member)
{
    return QDBusMessage::createMethodCall(authorityService, authorityPath, authorityInterface, member);
}

QDBusArgument subjectArgument(const PolkitProcess& process)
{
    QDBusArgument subject;
    subject.beginStructure();
    subject << QStringLiteral("unix-process");
    subject.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    const auto entry = [&subject](const QString& key, const QVariant& value) {
        subject.beginMapEntry();
        subject << key << QDBusVariant(value);
        subject.endMapEntry();
    };
    entry(QStringLiteral("pid"), QVariant::fromValue(process.pid));
    entry(QStringLiteral("start-time"), QVariant::fromValue(process.startTime));
    entry(QStringLiteral("uid"), QVariant::fromValue(process.uid));
    subject.endMap();
    subject.endStructure();
    return subject;
}

QDBusArgument detailsArgument(const QMap<QString, QString>& details)
{
    QDBusArgument argument;
    argument << details;
    return argument;
}

QDBusMessage checkCall(const QString& actionId, const QMap<QString, QString>& details, const QString& cancellationId)
{
    QDBusMessage call = authorityCall(QStringLiteral("CheckAuthorization"));
    call << QVariant::fromValue(subjectArgument(currentPolkitProcess())) << actionId
         << QVariant::fromValue(detailsArgument(details)) << allowUserInteraction << cancellationId;
    return call;
}

struct Verdict {
    bool authorized = false;
    bool challenge = false;
    QMap<QString, QString> details;
};

std::optional<Verdict> readVerdict(const QDBusMessage& reply)
{
    if (reply.arguments().isEmpty() || !reply.arguments().constFirst().canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(bba{ss})"))
        return std::nullopt;
    Verdict verdict;
    argument.beginStructure();
    argument >> verdict.authorized >> verdict.challenge >> verdict.details;
    argument.endStructure();
    return verdict;
}

OwnerCheckAnswer answerFor(const Verdict& verdict)
{
    if (verdict.authorized)
        return OwnerCheckAnswer::allowed;
    if (verdict.details.value(QStringLiteral("polkit.dismissed")) == QLatin1String("true"))
        return OwnerCheckAnswer::cancelled;
    // Still a challenge after asking: no agent could show it.
    if (verdict.challenge)
        return OwnerCheckAnswer::unavailable;
    return OwnerCheckAnswer::denied;
}

} // namespace

PolkitProcess currentPolkitProcess()
{
    PolkitProcess process;
    process.pid = static_cast<quint32>(getpid());
    process.uid = static_cast<qint32>(getuid());
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        // The command name in parentheses may hold spaces: count fields after it.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        constexpr int startTimeAfterName = 19; // field 22, the third after the name being field 0
        if (fields.size() > startTimeAfterName)
            process.startTime = fields[startTimeAfterName].toULongLong();
    }
    return process;
}

PolkitOwnerCheck::PolkitOwnerCheck(QDBusConnection bus, QString actionId)
    : m_bus(std::move(bus))
    , m_actionId(std::move(actionId))
{
}

PolkitOwnerCheck::~PolkitOwnerCheck()
{
    m_waiting->closed = true;
    for (const QString& id : std::as_const(m_waiting->cancellationIds)) {
        QDBusMessage cancel = authorityCall(QStringLiteral("CancelCheckAuthorization"));
        cancel << id;
        m_bus.send(cancel);
    }
}

bool PolkitOwnerCheck::canEvaluate() { return m_bus.isConnected(); }

QCoro::Task<OwnerCheckAnswer> PolkitOwnerCheck::evaluate(QString reason)
{
    if (!canEvaluate())
        co_return OwnerCheckAnswer::unavailable;
    // Copies: this object may be destroyed while the agent waits.
    const QDBusConnection bus = m_bus;
    const QString actionId = m_actionId;
    const std::shared_ptr<Waiting> waiting = m_waiting;

    // polkit shows our reason in place of the action's message only for
    // callers it trusts (root, the action's owner); others get NotAuthorized
    // for passing details, and from then on ask without them.
    QDBusMessage answer;
    for (;;) {
        if (waiting->closed)
            co_return OwnerCheckAnswer::cancelled;
        const bool withDetails = !waiting->detailsRefused;
        QMap<QString, QString> details;
        if (withDetails)
            details.insert(QStringLiteral("polkit.message"), reason);
        const QString cancellationId = QStringLiteral("pellory-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        waiting->cancellationIds.insert(cancellationId);
        const QDBusPendingCall pending = bus.asyncCall(checkCall(actionId, details, cancellationId), noTimeout);
        answer = co_await pending;
        waiting->cancellationIds.remove(cancellationId);
        if (!withDetails || answer.type() != QDBusMessage::ErrorMessage || answer.errorName() != notAuthorizedError)
            break;
        qCInfo(lcPolkit) << "polkit takes no details from us:" << answer.errorMessage();
        waiting->detailsRefused = true;
    }
    if (answer.type() == QDBusMessage::ErrorMessage) {
        if (answer.errorName() == cancelledError)
            co_return OwnerCheckAnswer::cancelled;
        // No authority, the action not installed, or a refusal of this caller.
        qCInfo(lcPolkit) << "polkit cannot check:" << answer.errorName() << answer.errorMessage();
        co_return OwnerCheckAnswer::unavailable;
    }
    const std::optional<Verdict> verdict = readVerdict(answer);
    if (!verdict) {
        qCWarning(lcPolkit) << "polkit answered in an unknown shape:" << answer.signature();
        co_return OwnerCheckAnswer::unavailable;
    }
    co_return answerFor(*verdict);
}

FallbackOwnerCheck::FallbackOwnerCheck(std::unique_ptr<OwnerCheck> first, std::unique_ptr<OwnerCheck> second)
    : m_first(std::move(first))
    , m_second(std::move(second))
{
}

bool FallbackOwnerCheck::canEvaluate() { return m_first->canEvaluate() || m_second->canEvaluate(); }

QCoro::Task<OwnerCheckAnswer> FallbackOwnerCheck::evaluate(QString reason)
{
    if (m_first->canEvaluate()) {
        QCoro::Task<OwnerCheckAnswer> asking = m_first->evaluate(reason);
        const OwnerCheckAnswer answer = co_await std::move(asking);
        if (answer != OwnerCheckAnswer::unavailable)
            co_return answer;
    }
    QCoro::Task<OwnerCheckAnswer> asking = m_second->evaluate(std::move(reason));
    co_return co_await std::move(asking);
}

std::unique_ptr<OwnerCheck> makeOwnerCheck(PasswordOwnerCheck::AskPassword ask, QDBusConnection bus)
{
    return std::make_unique<FallbackOwnerCheck>(std::make_unique<PolkitOwnerCheck>(std::move(bus)),
                                                std::make_unique<PasswordOwnerCheck>(std::move(ask)));
}

} // namespace pellory::auth
