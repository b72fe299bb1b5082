// The symbol table and the fonts of the type scale.
#include "ui/design/DesignFonts.h"
#include "ui/design/SymbolTable.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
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
    ASSERT_EQ(symbols.size(), 470); // the frame's 290, the dashboard's 12, the app shell's 24, the integration catalogue's 6, the builder's 9, the agents' 5, the Claude panel's 1, the Stripe cards' 5, Linear's 9, the browser's 4, the Vercel screens' 4, the vault's 15, the MCP manager's 7, the dev environment's 3, the task board's 14, the batch dispatcher's 4, the conflict resolver's 4, the Supabase views' 5, the knowledge drop card's 2, the Notion cards' 2, Render and Sentry's 9, the calendar screens' 3, the Vercel tabs' 6, the file diff screen's 2, the agent editor's 1, the PostHog cards' 5, the pull request health tab's 2, the GitHub notifications' 1 the skills page and The Nest's 3, the Sentry cards' 3, the Stripe screen's 1, the Stripe components' 3, the Slack screens' 2, the Discord wizard's 3 and the Netlify cards' 2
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
