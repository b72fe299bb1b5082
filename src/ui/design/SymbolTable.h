#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// Maps the symbol names the screens use ("gearshape", "folder.badge.plus") to
// glyph names of the Material Icons font, which draws a glyph for its name as
// a ligature. An unknown name gets a neutral ring, never a blank.
class SymbolTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON

public:
    explicit SymbolTable(QObject* parent = nullptr);

    [[nodiscard]] static QString glyphName(const QString& symbol);
    [[nodiscard]] static bool isKnown(const QString& symbol);
    [[nodiscard]] static QString fallbackGlyphName();
    [[nodiscard]] static QStringList knownSymbols();
    // A fingerprint of the outline the icon font draws for `symbol`. Two names
    // with equal fingerprints look alike, even under different glyph names:
    // the font draws some glyphs twice ("key" and "vpn_key").
    [[nodiscard]] static QByteArray outlineKey(const QString& symbol);

    // For QML: the text to draw in the icon font.
    Q_INVOKABLE [[nodiscard]] QString glyph(const QString& symbol) const;
};

} // namespace pellory
