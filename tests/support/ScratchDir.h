#pragma once

// A temporary folder for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace pellory::test {

class ScratchDir {
public:
    ScratchDir()
        : m_dir(QDir::tempPath() + QStringLiteral("/pellory-test-XXXXXX"))
    {
        if (!m_dir.isValid())
            ADD_FAILURE() << "cannot create a scratch folder: " << m_dir.errorString().toStdString();
    }

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Absolute path of the folder.
    [[nodiscard]] QString path() const { return m_dir.path(); }
    // Absolute path of `name` inside the folder (the file need not exist).
    [[nodiscard]] QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace pellory::test
