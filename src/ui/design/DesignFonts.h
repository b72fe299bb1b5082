#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace pellory {

// The fonts of the type scale: Inter for text, JetBrains Mono for code, Noto
// Color Emoji for emoji and Material Icons for symbols, all Debian packages
// under /usr/share/fonts. A family fontconfig does not list has its files added
// to the application's font database once, so the families resolve everywhere.
struct DesignFonts {
    QString text;
    QString mono;
    QString emoji;
    QString icons;
    // Families that were looked for and not found (the fallback then is the system font).
    QStringList missing;

    // Resolves the families on the first call; later calls return the same result.
    static const DesignFonts& load();

    // Every font folder searched, in order.
    [[nodiscard]] static QStringList fontDirectories();
    // The first file named `fileName` under the font folders, or empty.
    [[nodiscard]] static QString findFontFile(const QString& fileName);
    // The same for several names in one walk of the font folders: name -> path
    // for each name found.
    [[nodiscard]] static QHash<QString, QString> findFontFiles(const QStringList& fileNames);
};

} // namespace pellory
