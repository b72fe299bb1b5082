#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace pellory::github {

// A failure of a GitHub request that the client words itself: no token, an
// address that cannot be used, or an answer outside 200 to 299. Transport
// and decoding failures reach callers as their own errors.
class GitHubError : public std::exception {
public:
    enum class Code {
        userAuthenticationRequired, // nobody is signed in, or GitHub refused the token
        badURL,                     // the path forms no address on GitHub's origin
        badServerResponse,          // a status outside 200 to 299
    };

    GitHubError(Code code, QString description, int statusCode = 0);

    [[nodiscard]] static GitHubError authenticationRequired();
    [[nodiscard]] static GitHubError badURL();

    [[nodiscard]] Code code() const { return m_code; }
    [[nodiscard]] const QString& description() const { return m_description; }
    // The answer's status for badServerResponse, else 0.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Code m_code;
    QString m_description;
    int m_statusCode;
    QByteArray m_what;
};

} // namespace pellory::github
