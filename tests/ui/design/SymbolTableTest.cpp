// The symbol table and the fonts of the type scale.
#include "ui/design/DesignFonts.h"
#include "ui/design/SymbolTable.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

using namespace pellory;

namespace {

// The glyphs the icon font shapes `name` into (a known name is one ligature glyph).
QList<quint32> shapedGlyphs(const QString& name)
{
    QFont font(DesignFonts::load().icons);
    font.setPixelSize(24);
    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

} // namespace

TEST(DesignFonts, EveryFamilyOfTheTypeScaleIsInstalled)
{
    const auto& fonts = DesignFonts::load();
    EXPECT_TRUE(fonts.missing.isEmpty()) << fonts.missing.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(fonts.text, QStringLiteral("Inter"));
    EXPECT_EQ(fonts.mono, QStringLiteral("JetBrains Mono"));
    EXPECT_EQ(fonts.icons, QStringLiteral("Material Icons"));
    EXPECT_FALSE(DesignFonts::findFontFile(QStringLiteral("MaterialIcons-Regular.ttf")).isEmpty());
}

TEST(SymbolTable, EveryKnownSymbolShapesIntoOneGlyph)
{
    const QStringList symbols = SymbolTable::knownSymbols();
    ASSERT_EQ(symbols.size(), 481);
    // A name listed twice would map to whichever entry came last.
    ASSERT_EQ(QSet<QString>(symbols.begin(), symbols.end()).size(), symbols.size());
    for (const QString& symbol : symbols) {
        const QString glyph = SymbolTable::glyphName(symbol);
        ASSERT_TRUE(SymbolTable::isKnown(symbol));
        const auto glyphs = shapedGlyphs(glyph);
        EXPECT_EQ(glyphs.size(), 1) << symbol.toStdString() << " -> " << glyph.toStdString();
        if (glyphs.size() == 1)
            EXPECT_NE(glyphs.first(), 0u) << symbol.toStdString() << " -> " << glyph.toStdString();
    }
}

TEST(SymbolTable, UnknownNamesFallBackToTheNeutralGlyph)
{
    EXPECT_FALSE(SymbolTable::isKnown(QStringLiteral("no.such.symbol")));
    EXPECT_EQ(SymbolTable::glyphName(QStringLiteral("no.such.symbol")), SymbolTable::fallbackGlyphName());
    EXPECT_EQ(SymbolTable::glyphName(QString()), SymbolTable::fallbackGlyphName());
    EXPECT_EQ(shapedGlyphs(SymbolTable::fallbackGlyphName()).size(), 1);
    // Names are exact: case matters.
    EXPECT_FALSE(SymbolTable::isKnown(QStringLiteral("Globe")));
}
