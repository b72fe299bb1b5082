#include "tools/diff/engine/RemotePatch.h"

namespace pellory::diff {

QString patchForRemoteFile(const github::GitHubPRFile& file)
{
    const QString& now = file.filename;
    const QString before = file.previousFilename.value_or(file.filename);
    if (file.status == u"added") {
        return QStringLiteral("diff --git a/%1 b/%1\nnew file mode 100644\n--- /dev/null\n+++ b/%1\n").arg(now);
    }
    if (file.status == u"removed") {
        return QStringLiteral("diff --git a/%1 b/%1\ndeleted file mode 100644\n--- a/%1\n+++ /dev/null\n").arg(now);
    }
    if (file.status == u"renamed") {
        return QStringLiteral("diff --git a/") + before + QStringLiteral(" b/") + now + QStringLiteral("\nrename from ")
            + before + QStringLiteral("\nrename to ") + now + QStringLiteral("\n--- a/") + before
            + QStringLiteral("\n+++ b/") + now + QStringLiteral("\n");
    }
    return QStringLiteral("diff --git a/%1 b/%1\n--- a/%1\n+++ b/%1\n").arg(now);
}

} // namespace pellory::diff
