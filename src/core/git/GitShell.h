#pragma once

// Runs the git command-line tool in a local working copy. Stateless: every
// operation starts its own git process(es) and keeps nothing afterwards.
//
// Every run:
//  - uses one fixed executable (never looked up on PATH; replaceable in tests),
//  - has its standard input on the null device and GIT_TERMINAL_PROMPT=0, so
//    git can never sit waiting for a password,
//  - takes a stop token: a stop kills the child and the run throws Cancelled.
// Paths always follow "--", and a reference or remote that starts with "-" is
// refused (GitShell::RefusedArgument) before git runs, so user text can never
// become an option such as "--output=<file>".
//
// Working copies and folders are local file-system paths. Main thread only.

#include "core/git/FileRevision.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <stop_token>
#include <utility>

namespace pellory::GitShell {

// git ended with a non-zero status: "git exited <code>: <output>".
class ShellError : public std::runtime_error {
public:
    ShellError(int code, QString output);

    [[nodiscard]] int code() const { return m_code; }
    // Standard output followed directly by standard error.
    [[nodiscard]] const QString& output() const { return m_output; }
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }

private:
    int m_code;
    QString m_output;
};

// A reference or remote that git would read as an option; git did not run.
class RefusedArgument : public std::runtime_error {
public:
    explicit RefusedArgument(const QString& value);
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

// The git executable every run starts ("/usr/bin/git" unless replaced).
[[nodiscard]] QString executable();
// Replaces the executable for this process; an empty path restores the default. Tests only.
void setExecutable(const QString& path);

// Throws RefusedArgument when `value` (a reference, revision or remote) starts with "-".
void requireNotOption(const QString& value);

// Runs git with `args` exactly as given, in `in` when set. Returns standard
// output followed directly by standard error (a stream that is not UTF-8 counts
// as empty). Throws ShellError on a non-zero status, ProcessStartFailed when git
// cannot be started, Cancelled when `stop` fires (the child is killed).
QCoro::Task<QString> run(QStringList args, std::optional<QString> in, std::stop_token stop);

// "diff --unified=<context> --no-color <base>..<head>"; empty text when git fails.
QCoro::Task<QString> diff(QString base, QString head, int context, QString workingCopy, std::stop_token stop);
// Local branches, the 20 newest tags and the first 20 remote branches,
// without duplicates, sorted by code point; a failed listing counts as empty.
QCoro::Task<QStringList> localBranches(QString workingCopy, std::stop_token stop);
// The commits that touched `path`, newest first, with their line counts.
QCoro::Task<QList<git::FileRevision>> fileHistory(QString path, int limit, QString workingCopy, std::stop_token stop);
// The file's content at `revision` ("show <revision>:<path>").
QCoro::Task<QString> show(QString revision, QString path, QString workingCopy, std::stop_token stop);
// Unified diff of two files outside any repository; empty when equal or when git fails.
QCoro::Task<QString> diffFiles(QString left, QString right, std::stop_token stop);
// Paths of the unmerged files; empty when git fails.
QCoro::Task<QStringList> conflictedFiles(QString workingCopy, std::stop_token stop);
QCoro::Task<> add(QString path, QString workingCopy, std::stop_token stop);
// Commits the index, or only `paths` when given ("commit -m <message> -- <paths>").
QCoro::Task<> commit(QString message, QString workingCopy, std::stop_token stop, QStringList paths = {});
QCoro::Task<> push(QString workingCopy, std::stop_token stop);
QCoro::Task<> initRepository(QString folder, std::stop_token stop);
QCoro::Task<> clone(QString remote, QString destination, std::stop_token stop);
// Takes our (their) side of a conflicted file and stages it; nothing is staged when the checkout fails.
QCoro::Task<> resolveOurs(QString path, QString workingCopy, std::stop_token stop);
QCoro::Task<> resolveTheirs(QString path, QString workingCopy, std::stop_token stop);
// The checked-out branch, trimmed; empty on a detached head.
QCoro::Task<QString> currentBranch(std::optional<QString> workingCopy, std::stop_token stop);
// Commits ahead of and behind the upstream; (0, 0) when that cannot be read.
QCoro::Task<std::pair<int, int>> aheadBehind(QString workingCopy, std::stop_token stop);

// The parsing steps, exposed for tests.
[[nodiscard]] QList<git::FileRevision> parseFileHistory(const QString& output);
[[nodiscard]] std::pair<int, int> parseAheadBehind(const QString& output);

} // namespace pellory::GitShell
