#pragma once

// Stored raw values of an enumeration, from one table per enumeration:
//   constexpr std::array<std::pair<Kind, QStringView>, 2> kKinds{{{Kind::a, u"a"}, {Kind::b, u"b"}}};
//   enumtext::fromTable(raw, kKinds); enumtext::toText(Kind::a, kKinds);

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace pellory::enumtext {

template<typename E, std::size_t N>
std::optional<E> fromTable(QStringView raw, const std::array<std::pair<E, QStringView>, N>& table)
{
    for (const auto& [value, text] : table) {
        if (text == raw)
            return value;
    }
    return std::nullopt;
}

template<typename E, std::size_t N>
QString toText(E value, const std::array<std::pair<E, QStringView>, N>& table)
{
    for (const auto& [candidate, text] : table) {
        if (candidate == value)
            return text.toString();
    }
    return {};
}

} // namespace pellory::enumtext
