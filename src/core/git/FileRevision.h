#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

namespace pellory::git {

// One commit that touched a file, with the lines it added to and removed from it.
struct FileRevision {
    QString sha; // full 40-character hash
    QString message;
    QString authorName;
    QString authorEmail;
    QDateTime date; // the author date
    qint64 additions = 0;
    qint64 deletions = 0;

    // The message's first line (the whole message when it has no line feed).
    [[nodiscard]] QString subject() const;

    friend bool operator==(const FileRevision&, const FileRevision&) = default;
};

[[nodiscard]] size_t qHash(const FileRevision& revision, size_t seed = 0) noexcept;

} // namespace pellory::git
