#pragma once

#include <QFont>
#include <QStringView>

// The seven shared fonts of the screens. Each is made on its first read, once
// even when several threads read it first at the same time, and the same value
// is returned from then on.
namespace pellory::typescale {

[[nodiscard]] const QFont& hvTitle();       // title, bold
[[nodiscard]] const QFont& hvHeadline();    // headline, semibold
[[nodiscard]] const QFont& hvSubheadline(); // subheadline, medium
[[nodiscard]] const QFont& hvBody();
[[nodiscard]] const QFont& hvCaption();
[[nodiscard]] const QFont& hvMonoCaption(); // caption, monospaced
[[nodiscard]] const QFont& hvMonoBody();    // body, monospaced

// How many times the named font was made (0 before its first read).
[[nodiscard]] int timesMade(QStringView name);

// The fonts of the scale at other sizes or weights.
[[nodiscard]] QFont textFont(int pixelSize, QFont::Weight weight);
[[nodiscard]] QFont monoFont(int pixelSize, QFont::Weight weight);

} // namespace pellory::typescale
