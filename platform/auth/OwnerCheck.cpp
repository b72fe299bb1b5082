#include "platform/auth/OwnerCheck.h"

#include <QByteArray>
#include <QLibrary>
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace pellory::auth {

namespace {

// PAM's service for the check: the system's own password stack.
constexpr const char* pamService = "login";

// Answers PAM's password question with the typed password; anything else it
// asks gets an empty answer, and messages are ignored.
int converse(int count, const pam_message** messages, pam_response** responses, void* data)
{
    auto* answers = static_cast<pam_response*>(std::calloc(static_cast<size_t>(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    const auto* password = static_cast<const QByteArray*>(data);
    for (int i = 0; i < count; ++i) {
        if (messages[i]->msg_style == PAM_PROMPT_ECHO_OFF)
            answers[i].resp = strdup(password->constData());
        else if (messages[i]->msg_style == PAM_PROMPT_ECHO_ON)
            answers[i].resp = strdup("");
    }
    *responses = answers; // PAM frees them
    return PAM_SUCCESS;
}

// PAM is opened on the first check, not linked: the app would otherwise load
// and bind it and its audit libraries at every launch for a check most
// sessions never make.
struct PamFunctions {
    decltype(&pam_start) start = nullptr;
    decltype(&pam_authenticate) authenticate = nullptr;
    decltype(&pam_acct_mgmt) accountManagement = nullptr;
    decltype(&pam_end) end = nullptr;
};

const PamFunctions& pam()
{
    static const PamFunctions functions = [] {
        QLibrary library(QStringLiteral("pam"), 0);
        PamFunctions found;
        if (!library.load()) {
            qWarning("owner check: PAM could not be loaded (%s)", qPrintable(library.errorString()));
            return found;
        }
        found.start = reinterpret_cast<decltype(&pam_start)>(library.resolve("pam_start"));
        found.authenticate = reinterpret_cast<decltype(&pam_authenticate)>(library.resolve("pam_authenticate"));
        found.accountManagement = reinterpret_cast<decltype(&pam_acct_mgmt)>(library.resolve("pam_acct_mgmt"));
        found.end = reinterpret_cast<decltype(&pam_end)>(library.resolve("pam_end"));
        if (!found.start || !found.authenticate || !found.accountManagement || !found.end)
            return PamFunctions{};
        return found;
    }();
    return functions;
}

} // namespace

QString currentLoginName()
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

bool verifyPasswordWithPam(const QString& user, const QString& password)
{
    const PamFunctions& functions = pam();
    if (!functions.start)
        return false;
    QByteArray secret = password.toUtf8();
    const QByteArray name = user.toLocal8Bit();
    const pam_conv conversation{&converse, &secret};
    pam_handle_t* handle = nullptr;
    if (functions.start(pamService, name.constData(), &conversation, &handle) != PAM_SUCCESS)
        return false;
    int status = functions.authenticate(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    if (status == PAM_SUCCESS)
        status = functions.accountManagement(handle, PAM_SILENT);
    functions.end(handle, status);
    secret.fill('\0');
    return status == PAM_SUCCESS;
}

PasswordOwnerCheck::PasswordOwnerCheck(AskPassword ask, QString user, Verify verify)
    : m_ask(std::move(ask))
    , m_user(user.isEmpty() ? currentLoginName() : std::move(user))
    , m_verify(verify ? std::move(verify) : Verify(&verifyPasswordWithPam))
{
}

bool PasswordOwnerCheck::canEvaluate() { return m_ask && !m_user.isEmpty(); }

QCoro::Task<OwnerCheckAnswer> PasswordOwnerCheck::evaluate(QString reason)
{
    if (!canEvaluate())
        co_return OwnerCheckAnswer::unavailable;
    QCoro::Task<std::optional<QString>> asking = m_ask(reason);
    std::optional<QString> password = co_await std::move(asking);
    if (!password)
        co_return OwnerCheckAnswer::cancelled;
    const Verify verify = m_verify;
    const QString user = m_user;
    const QString typed = *password;
    password.reset();
    QFuture<bool> checking = QtConcurrent::run([verify, user, typed] { return verify(user, typed); });
    const bool allowed = co_await checking;
    co_return allowed ? OwnerCheckAnswer::allowed : OwnerCheckAnswer::denied;
}

} // namespace pellory::auth
