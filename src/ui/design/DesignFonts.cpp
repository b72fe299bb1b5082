#include "ui/design/DesignFonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>

namespace pellory {

namespace {

// Adds every file of `fileNames` found in `paths` and returns the family of the first one.
QString addFamily(const QStringList& fileNames, const QHash<QString, QString>& paths, const QString& expectedFamily,
                  QStringList& missing)
{
    QString family;
    for (const QString& name : fileNames) {
        const QString path = paths.value(name);
        if (path.isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0 && family.isEmpty()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                family = families.first();
        }
    }
    if (family.isEmpty()) {
        if (QFontDatabase::hasFamily(expectedFamily))
            return expectedFamily;
        missing << expectedFamily;
    }
    return family.isEmpty() ? expectedFamily : family;
}

} // namespace

QStringList DesignFonts::fontDirectories()
{
    QStringList dirs;
    for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << base + QStringLiteral("/fonts");
    dirs << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    dirs.removeDuplicates();
    return dirs;
}

QString DesignFonts::findFontFile(const QString& fileName)
{
    return findFontFiles({fileName}).value(fileName);
}

QHash<QString, QString> DesignFonts::findFontFiles(const QStringList& fileNames)
{
    // One walk for all names: a desktop's font folders can hold thousands of files.
    QHash<QString, QString> found;
    for (const QString& dir : fontDirectories()) {
        QDirIterator it(dir, fileNames, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext() && found.size() < fileNames.size()) {
            const QString path = it.next();
            if (!found.contains(it.fileName())) // the first hit wins
                found.insert(it.fileName(), path);
        }
        if (found.size() == fileNames.size())
            break;
    }
    return found;
}

const DesignFonts& DesignFonts::load()
{
    static const DesignFonts fonts = [] {
        const QStringList text{QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-Medium.otf"),
                               QStringLiteral("Inter-SemiBold.otf"), QStringLiteral("Inter-Bold.otf")};
        const QStringList mono{QStringLiteral("JetBrainsMono-Regular.ttf"), QStringLiteral("JetBrainsMono-Medium.ttf"),
                               QStringLiteral("JetBrainsMono-Bold.ttf")};
        const QStringList emoji{QStringLiteral("NotoColorEmoji.ttf")};
        const QStringList icons{QStringLiteral("MaterialIcons-Regular.ttf")};
        const auto paths = findFontFiles(text + mono + emoji + icons);
        DesignFonts result;
        result.text = addFamily(text, paths, QStringLiteral("Inter"), result.missing);
        result.mono = addFamily(mono, paths, QStringLiteral("JetBrains Mono"), result.missing);
        result.emoji = addFamily(emoji, paths, QStringLiteral("Noto Color Emoji"), result.missing);
        result.icons = addFamily(icons, paths, QStringLiteral("Material Icons"), result.missing);
        return result;
    }();
    return fonts;
}

} // namespace pellory
