#pragma once

// The failures of the engine client that screens show: a failed HTTP status,
// an answer that does not decode, and a transport failure (no connection,
// time-out, bad URL). A cancelled request ends with pellory::Cancelled instead.

#include "core/http/HttpError.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <exception>

namespace pellory::engine {

// A failed status from the engine.
class EngineResponseError : public std::exception {
public:
    EngineResponseError(qint64 statusCode, QString message, QString path);

    [[nodiscard]] qint64 statusCode() const { return m_statusCode; }
    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] const QString& path() const { return m_path; }
    // The machine-readable "code" of the error body, when it had one.
    [[nodiscard]] const QString& code() const { return m_code; }
    void setCode(QString code) { m_code = std::move(code); }

    // "Marrowby API error <code> at <path>: <message>"
    [[nodiscard]] QString errorDescription() const;
    // A text for users, chosen by status code.
    [[nodiscard]] QString userMessage() const;

    [[nodiscard]] bool isAuthError() const { return m_statusCode == 401 || m_statusCode == 403; }
    [[nodiscard]] bool isBudgetExceeded() const { return m_statusCode == 402; }
    [[nodiscard]] bool isNotFound() const { return m_statusCode == 404; }
    [[nodiscard]] bool isRateLimited() const { return m_statusCode == 429; }
    [[nodiscard]] bool isServerError() const { return m_statusCode >= 500; }

    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    qint64 m_statusCode;
    QString m_message;
    QString m_path;
    QString m_code;
    QByteArray m_what;
};

// A successful answer whose body does not decode into the expected record.
class EngineDecodingError : public std::exception {
public:
    EngineDecodingError(QString path, QString underlying);

    [[nodiscard]] const QString& path() const { return m_path; }
    // The decoder's own description of what failed.
    [[nodiscard]] const QString& underlying() const { return m_underlying; }
    // "Failed to decode Marrowby response for <path>: <underlying>"
    [[nodiscard]] QString errorDescription() const;
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_underlying;
    QByteArray m_what;
};

// The request never got an HTTP answer (or could not be sent at all).
class EngineTransportError : public std::exception {
public:
    enum class Kind {
        BadURL,         // the URL cannot be formed; nothing was sent
        CannotConnect,  // refused or host not found: the request never reached the engine
        TimedOut,       // no progress within the time-out
        ConnectionLost, // the connection broke after the request went out
        NotConnected,   // no socket exists to send on
        Unknown,
    };

    EngineTransportError(Kind kind, QString description, QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const { return m_code; }
    [[nodiscard]] const QString& description() const { return m_description; }
    // True when the request certainly did not reach the engine.
    [[nodiscard]] bool neverReachedEngine() const { return m_kind == Kind::CannotConnect || m_kind == Kind::BadURL; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

    // The transport error of a finished reply that has no HTTP status.
    [[nodiscard]] static EngineTransportError fromReply(QNetworkReply::NetworkError code, const QString& errorString,
                                                        bool timedOut);

private:
    Kind m_kind;
    QString m_description;
    QNetworkReply::NetworkError m_code;
    QByteArray m_what;
};

// The engine's form of a failure of the shared HTTP exchange.
[[nodiscard]] EngineTransportError engineTransportError(const http::TransportError& error);

} // namespace pellory::engine
