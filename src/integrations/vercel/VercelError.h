#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace pellory::vercel {

// The Vercel client's own failure; description() is the text users see.
// Transport failures and decoding failures reach callers as their own errors.
class VercelError : public std::exception {
public:
    enum class Kind {
        http,               // a status outside 200 to 299 without a Vercel error object: "HTTP <status>"
        api,                // the interface's own message, or one of the client's
        invalidResponse,    // the answer was no HTTP answer
        notAvailableOnPlan, // analytics refused with 402 or 403
    };

    [[nodiscard]] static VercelError http(int status);
    [[nodiscard]] static VercelError api(QString message);
    [[nodiscard]] static VercelError invalidResponse();
    [[nodiscard]] static VercelError notAvailableOnPlan();

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The status an http failure carries, else 0.
    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    VercelError(Kind kind, QString description, int status);

    Kind m_kind;
    QString m_description;
    int m_status;
    QByteArray m_what;
};

// The user-facing text of any failure a Vercel operation can end with.
[[nodiscard]] QString failureText(std::exception_ptr error);

// Awaits `request`: nothing when it went through, else `prefix` and its
// failure text. A cancellation goes on to the caller.
[[nodiscard]] QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<> request, QString prefix = {});

} // namespace pellory::vercel
