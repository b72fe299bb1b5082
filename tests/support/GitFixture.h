#pragma once

// Real git repositories for tests, built in a scratch folder with a private
// global configuration and fixed dates, so hashes and orders are the same on
// every run and no user or system git setting leaks in.
//
// While a GitFixture lives, the test process's environment points git at its
// configuration (GIT_CONFIG_GLOBAL, GIT_CONFIG_NOSYSTEM) and pins
// GIT_AUTHOR_DATE/GIT_COMMITTER_DATE, so git started by the code under test
// sees the same; the previous values come back when it is destroyed.
// Repositories are built with blocking git runs: test setup only.

#include "support/ScratchDir.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::test {

class GitFixture {
public:
    // The author and committer date of commits the code under test makes.
    static constexpr const char* kFixedDate = "2024-03-01T12:00:00+00:00";
    static constexpr const char* kUserName = "Pellory Tester";
    static constexpr const char* kUserEmail = "tester@example.invalid";

    GitFixture();
    ~GitFixture();
    GitFixture(const GitFixture&) = delete;
    GitFixture& operator=(const GitFixture&) = delete;

    [[nodiscard]] QString root() const { return m_scratch.path(); }
    // Absolute path of `name` inside the scratch folder.
    [[nodiscard]] QString path(const QString& name) const { return m_scratch.filePath(name); }

    // Runs git in `dir` and returns its standard output. Each run gets the next
    // fixed date (one second later), so commits and tags made here are ordered.
    // A non-zero status fails the test unless `exitCode` is given to receive it.
    QString git(const QString& dir, const QStringList& args, int* exitCode = nullptr);

    // Writes `content` to `relativePath` inside `repo`, creating folders.
    void writeFile(const QString& repo, const QString& relativePath, const QByteArray& content);
    [[nodiscard]] QByteArray readFile(const QString& repo, const QString& relativePath) const;
    // Stages everything and commits; returns the new commit's full hash.
    QString commitAll(const QString& repo, const QString& message);
    [[nodiscard]] QString head(const QString& repo);

    // A new repository on branch "main" with one commit adding README.md.
    QString initRepo(const QString& name);
    // A new empty bare repository (an upstream to clone and push to).
    QString bareUpstream(const QString& name);
    // A clone of `upstream` (a path); its "main" tracks origin/main.
    QString cloneOf(const QString& upstream, const QString& name);

    enum class ConflictStyle {
        Merge, // git's default markers: <<<<<<< ======= >>>>>>>
        Diff3, // with the base section: ||||||| (merge.conflictStyle=diff3)
    };
    struct ConflictOptions {
        ConflictStyle style = ConflictStyle::Merge;
        bool binaryConflict = false;  // also "image.bin", changed on both sides
        bool deletedConflict = false; // also "gone.txt", changed on main, deleted on the other side
    };
    struct ConflictRepo {
        QString path;
        QString file = QStringLiteral("conflict.txt"); // two conflicting blocks
        QByteArray base, ours, theirs;                  // the three versions of `file`
    };
    // A repository stopped in a merge of branch "feature" into "main" with conflicts.
    ConflictRepo conflictRepo(const QString& name, ConflictOptions options);
    ConflictRepo conflictRepo(const QString& name) { return conflictRepo(name, ConflictOptions{}); }

    struct ChangesRepo {
        QString path;
        QString base; // hash before the changes
        QString head; // hash after them
    };
    // Two commits: the second modifies "keep.txt" (one line), renames
    // "old-name.txt" to "new-name.txt" unchanged, rewrites the binary
    // "image.bin", makes "script.sh" executable without touching its content
    // and adds the empty file "empty.txt".
    ChangesRepo changesRepo(const QString& name);

    // An executable shell script standing in for git; `body` follows "#!/bin/sh".
    QString fakeGit(const QString& name, const QString& body);

private:
    ScratchDir m_scratch;
    int m_tick = 0;
    QHash<QByteArray, std::optional<QByteArray>> m_savedEnvironment;

    void setEnvironment(const char* name, const QByteArray& value);
};

} // namespace pellory::test
