#pragma once

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pellory::test {

// HOME and MARROWBY_STATE_DIR in a scratch folder, provider variables cleared,
// so nothing of the machine's own environment leaks into a test.
class StateDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("HOME", scratch.path().toLocal8Bit());
        stateDir = scratch.filePath(QStringLiteral("state"));
        qputenv("MARROWBY_STATE_DIR", stateDir.toLocal8Bit());
        qunsetenv("MARROWBY_CONFIG_PATH");
        for (const char* name : {"GROQ_API_KEY", "GEMINI_API_KEY", "DEEPSEEK_API_KEY", "ANTHROPIC_API_KEY",
                                 "OPENAI_API_KEY", "OPENROUTER_API_KEY", "GOOGLE_API_KEY"})
            qunsetenv(name);
    }

    QString path(const QString& name) const { return QDir(stateDir).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScratchDir scratch;
    QString stateDir;
};

} // namespace pellory::test
