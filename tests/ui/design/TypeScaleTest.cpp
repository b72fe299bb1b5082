// The shared fonts: made once, on first read, whoever reads first.

#include "ui/design/DesignFonts.h"
#include "ui/design/Theme.h"
#include "ui/design/TypeScale.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace pellory;

TEST(TypeScale, ASecondReadReturnsTheSameFont)
{
    const QFont& first = typescale::hvTitle();
    const QFont& second = typescale::hvTitle();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(typescale::timesMade(u"hvTitle"), 1);
    EXPECT_EQ(Theme::shared().hvTitle(), first);
    EXPECT_EQ(first.weight(), QFont::Bold);
    EXPECT_EQ(typescale::hvMonoCaption().styleHint(), QFont::Monospace);
    EXPECT_EQ(typescale::hvMonoCaption().pixelSize(), typescale::hvCaption().pixelSize());
    EXPECT_EQ(typescale::hvMonoBody().pixelSize() > typescale::hvMonoCaption().pixelSize(), true);
}

TEST(TypeScale, TwoThreadsReadingFirstMakeItOnce)
{
    DesignFonts::load(); // the font files are registered from the main thread
    const QFont* seen[2] = {nullptr, nullptr};
    std::latch start(2);
    std::thread a([&] {
        start.arrive_and_wait();
        seen[0] = &typescale::hvSubheadline();
    });
    std::thread b([&] {
        start.arrive_and_wait();
        seen[1] = &typescale::hvSubheadline();
    });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(typescale::timesMade(u"hvSubheadline"), 1);
    EXPECT_EQ(seen[0]->weight(), QFont::Medium);
}
