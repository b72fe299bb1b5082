#pragma once

#include <QByteArray>

#include <cstdio>
#include <exception>

namespace pellory::tasks {

// "[<Service>] <operation> error: <description>" on standard output.
inline void logServiceError(const char* service, const char* operation, const std::exception& error)
{
    const QByteArray line = QByteArray("[") + service + "] " + operation + " error: " + error.what() + '\n';
    std::fputs(line.constData(), stdout);
    std::fflush(stdout);
}

} // namespace pellory::tasks
