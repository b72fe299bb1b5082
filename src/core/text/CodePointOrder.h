#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <compare>
#include <numeric>
#include <utility>
#include <vector>

namespace pellory {

// Orders two texts by their Unicode code points (not UTF-16 units, so a
// character beyond U+FFFF sorts after U+E000..U+FFFF); no locale rules, so
// upper-case ASCII letters come before lower-case ones.
[[nodiscard]] std::strong_ordering compareCodePoints(QStringView a, QStringView b);

// The text in Unicode normalisation form C (canonical composition).
[[nodiscard]] QString nfcText(const QString& text);

// Orders two texts by code points after canonical (NFC) normalisation, so a
// precomposed letter and the same letter with a combining mark are equal.
[[nodiscard]] std::strong_ordering compareNfc(const QString& a, const QString& b);

// Sorts `items` ascending by the text `key` gives for each, compared as
// compareNfc does; items with equal texts keep their order. Each key is
// normalised once.
template<typename T, typename KeyOf>
void stableSortByNfc(QList<T>& items, KeyOf key)
{
    std::vector<QString> keys;
    keys.reserve(size_t(items.size()));
    for (const T& item : std::as_const(items))
        keys.push_back(nfcText(key(item)));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return compareCodePoints(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype index : order)
        sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

inline void stableSortByNfc(QStringList& texts)
{
    stableSortByNfc(texts, [](const QString& text) -> const QString& { return text; });
}

} // namespace pellory
