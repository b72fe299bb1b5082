#include "ui/design/DesignFonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>

#include <algorithm>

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

// Whether fontconfig lists `family` (a family in several foundries is listed as
// "Family [Foundry]"). Looked up in the list: hasFamily() first has fontconfig
// resolve the name as an alias, which costs more than the list itself.
bool isListed(const QStringList& families, const QString& family)
{
    const QString inFoundry = family + QStringLiteral(" [");
    return std::any_of(families.cbegin(), families.cend(), [&](const QString& listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 || listed.startsWith(inFoundry, Qt::CaseInsensitive);
    });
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
        struct Wanted {
            QString DesignFonts::*slot;
            QString family;
            QStringList files;
        };
        const Wanted wanted[] = {
            {&DesignFonts::text, QStringLiteral("Inter"),
             {QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-Medium.otf"), QStringLiteral("Inter-SemiBold.otf"),
              QStringLiteral("Inter-Bold.otf")}},
            {&DesignFonts::mono, QStringLiteral("JetBrains Mono"),
             {QStringLiteral("JetBrainsMono-Regular.ttf"), QStringLiteral("JetBrainsMono-Medium.ttf"),
              QStringLiteral("JetBrainsMono-Bold.ttf")}},
            {&DesignFonts::emoji, QStringLiteral("Noto Color Emoji"), {QStringLiteral("NotoColorEmoji.ttf")}},
            {&DesignFonts::icons, QStringLiteral("Material Icons"), {QStringLiteral("MaterialIcons-Regular.ttf")}},
        };
        // A family the system already lists is used as it is: adding its files
        // again parses each one (the emoji font alone is 10 MB) before the first
        // window can draw.
        DesignFonts result;
        QStringList filesToAdd;
        const QStringList families = QFontDatabase::families();
        for (const Wanted& font : wanted) {
            if (isListed(families, font.family))
                result.*font.slot = font.family;
            else
                filesToAdd += font.files;
        }
        if (filesToAdd.isEmpty())
            return result;
        const auto paths = findFontFiles(filesToAdd);
        for (const Wanted& font : wanted) {
            if ((result.*font.slot).isEmpty())
                result.*font.slot = addFamily(font.files, paths, font.family, result.missing);
        }
        return result;
    }();
    return fonts;
}

} // namespace pellory
