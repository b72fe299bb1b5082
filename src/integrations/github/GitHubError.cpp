#include "integrations/github/GitHubError.h"

namespace pellory::github {

GitHubError::GitHubError(Code code, QString description, int statusCode)
    : m_code(code)
    , m_description(std::move(description))
    , m_statusCode(statusCode)
    , m_what(m_description.toUtf8())
{
}

GitHubError GitHubError::authenticationRequired()
{
    return GitHubError(Code::userAuthenticationRequired, QStringLiteral("Authentication is required to reach GitHub."));
}

GitHubError GitHubError::badURL()
{
    return GitHubError(Code::badURL, QStringLiteral("The address of the GitHub request is not valid."));
}

} // namespace pellory::github
