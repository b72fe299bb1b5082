#include "ui/design/DesignFonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>

namespace pellory {

namespace {

// Adds every file of `fileNames` that exists and returns the family of the first one.
QString addFamily(const QStringList& fileNames, const QString& expectedFamily, QStringList& missing)
{
    QString family;
    for (const QString& name : fileNames) {
        const QString path = DesignFonts::findFontFile(name);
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
    for (const QString& dir : fontDirectories()) {
        QDirIterator it(dir, {fileName}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

const DesignFonts& DesignFonts::load()
{
    static const DesignFonts fonts = [] {
        DesignFonts result;
        result.text = addFamily({QStringLiteral("Inter-Regular.otf"), QStringLiteral("Inter-Medium.otf"),
                                 QStringLiteral("Inter-SemiBold.otf"), QStringLiteral("Inter-Bold.otf")},
                                QStringLiteral("Inter"), result.missing);
        result.mono = addFamily({QStringLiteral("JetBrainsMono-Regular.ttf"), QStringLiteral("JetBrainsMono-Medium.ttf"),
                                 QStringLiteral("JetBrainsMono-Bold.ttf")},
                                QStringLiteral("JetBrains Mono"), result.missing);
        result.emoji = addFamily({QStringLiteral("NotoColorEmoji.ttf")}, QStringLiteral("Noto Color Emoji"), result.missing);
        result.icons = addFamily({QStringLiteral("MaterialIcons-Regular.ttf")}, QStringLiteral("Material Icons"),
                                 result.missing);
        return result;
    }();
    return fonts;
}

} // namespace pellory
