#include "core/git/FileRevision.h"

namespace pellory::git {

QString FileRevision::subject() const
{
    const auto end = message.indexOf(QLatin1Char('\n'));
    return end < 0 ? message : message.left(end);
}

size_t qHash(const FileRevision& revision, size_t seed) noexcept
{
    return qHashMulti(seed, revision.sha, revision.message, revision.authorName, revision.authorEmail,
                      revision.date, revision.additions, revision.deletions);
}

} // namespace pellory::git
