#include "ui/design/TypeScale.h"

#include "ui/design/DesignFonts.h"

#include <array>
#include <atomic>

namespace pellory::typescale {

namespace {

constexpr std::array<QStringView, 7> names{u"hvTitle",   u"hvHeadline",    u"hvSubheadline", u"hvBody",
                                           u"hvCaption", u"hvMonoCaption", u"hvMonoBody"};
std::array<std::atomic<int>, 7> made{};

template<typename Build>
QFont counted(int index, Build build)
{
    made[static_cast<size_t>(index)].fetch_add(1, std::memory_order_relaxed);
    return build();
}

} // namespace

QFont textFont(int pixelSize, QFont::Weight weight)
{
    const DesignFonts& fonts = DesignFonts::load();
    QFont font(fonts.text);
    font.setFamilies({fonts.text, fonts.emoji});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont monoFont(int pixelSize, QFont::Weight weight)
{
    const DesignFonts& fonts = DesignFonts::load();
    QFont font(fonts.mono);
    font.setFamilies({fonts.mono, fonts.emoji});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setStyleHint(QFont::Monospace);
    // Code reads as typed: no "->" or "+++" ligatures.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Function-local statics: the language makes their first initialisation
// happen once, with concurrent first readers waiting for it.
const QFont& hvTitle()
{
    static const QFont font = counted(0, [] { return textFont(20, QFont::Bold); });
    return font;
}

const QFont& hvHeadline()
{
    static const QFont font = counted(1, [] { return textFont(14, QFont::DemiBold); });
    return font;
}

const QFont& hvSubheadline()
{
    static const QFont font = counted(2, [] { return textFont(13, QFont::Medium); });
    return font;
}

const QFont& hvBody()
{
    static const QFont font = counted(3, [] { return textFont(14, QFont::Normal); });
    return font;
}

const QFont& hvCaption()
{
    static const QFont font = counted(4, [] { return textFont(12, QFont::Normal); });
    return font;
}

const QFont& hvMonoCaption()
{
    static const QFont font = counted(5, [] { return monoFont(12, QFont::Normal); });
    return font;
}

const QFont& hvMonoBody()
{
    static const QFont font = counted(6, [] { return monoFont(13, QFont::Normal); });
    return font;
}

int timesMade(QStringView name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return made[i].load(std::memory_order_relaxed);
    }
    return 0;
}

} // namespace pellory::typescale
