#pragma once

// Collects the messages logged (qWarning and friends) while it is alive.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <mutex>

namespace pellory::test {

class MessageLog {
public:
    MessageLog()
    {
        std::lock_guard lock(mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        std::lock_guard lock(mutex());
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    [[nodiscard]] QStringList warnings() const
    {
        std::lock_guard lock(mutex());
        return m_warnings;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static MessageLog*& current()
    {
        static MessageLog* instance = nullptr;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        QtMessageHandler previous = nullptr;
        {
            std::lock_guard lock(mutex());
            if (auto* log = current()) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    log->m_warnings.append(message);
                previous = log->m_previous;
            }
        }
        if (previous)
            previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};

} // namespace pellory::test
