#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <concepts>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace pellory::engine {

// One free-form JSON value (agent metadata, tool inputs, memory values, event
// payloads). Immutable; copies share the tree. Equality and hashing never
// cross kinds: integer 1 differs from number 1.0.
class AnyCodable {
public:
    enum class Kind { None, Flag, Integer, Number, Text, List, Map, Other };
    using List = QList<AnyCodable>;
    using Map = QMap<QString, AnyCodable>;

    AnyCodable() = default;
    AnyCodable(std::nullptr_t) { }
    AnyCodable(bool flag);
    // Any integer type; unsigned values beyond the signed range become numbers.
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    AnyCodable(I integer)
    {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(qint64)) {
            if (integer > static_cast<I>(std::numeric_limits<qint64>::max())) {
                m_storage = static_cast<double>(integer);
                return;
            }
        }
        m_storage = static_cast<qint64>(integer);
    }
    AnyCodable(double number);
    AnyCodable(const QString& text);
    AnyCodable(QString&& text);
    AnyCodable(const char* text);
    AnyCodable(List list);
    AnyCodable(Map map);

    // Any value of the program: JSON-like values take their kind (a box
    // inside a QVariant is unwrapped), everything else is kept as kind Other.
    [[nodiscard]] static AnyCodable fromVariant(const QVariant& value);
    // Literal forms: a list of boxes, a map from pairs with distinct keys.
    [[nodiscard]] static AnyCodable list(std::initializer_list<AnyCodable> items);
    [[nodiscard]] static AnyCodable map(std::initializer_list<std::pair<QString, AnyCodable>> entries);

    [[nodiscard]] Kind kind() const;
    // The held value as a QVariant: invalid for none, QVariantList and
    // QVariantMap for the containers.
    [[nodiscard]] QVariant value() const;

    [[nodiscard]] bool isNull() const { return kind() == Kind::None; }
    [[nodiscard]] std::optional<QString> stringValue() const;
    [[nodiscard]] std::optional<qint64> intValue() const;
    [[nodiscard]] std::optional<double> doubleValue() const;
    [[nodiscard]] std::optional<bool> boolValue() const;
    [[nodiscard]] std::optional<List> arrayValue() const;
    [[nodiscard]] std::optional<Map> dictionaryValue() const;
    [[nodiscard]] std::optional<AnyCodable> valueForKey(const QString& key) const;
    [[nodiscard]] std::optional<AnyCodable> valueAtIndex(qint64 index) const;
    [[nodiscard]] QString displayString() const;
    [[nodiscard]] QString debugDisplayString() const;

    [[nodiscard]] static AnyCodable fromJson(const json::Value& value);
    [[nodiscard]] static AnyCodable fromJson(const QJsonValue& value);
    // Throws json::EncodeError for a box of kind Other anywhere in the tree.
    [[nodiscard]] QJsonValue toJson() const;

    friend bool operator==(const AnyCodable& a, const AnyCodable& b);
    friend size_t qHash(const AnyCodable& value, size_t seed) noexcept;

private:
    // The text form of `value` added to `out`, containers included.
    static void appendDisplayText(QString& out, const AnyCodable& value);

    // The held list or map (null for another kind), made from the compact
    // form when the box holds that.
    [[nodiscard]] std::shared_ptr<const List> listPtr() const;
    [[nodiscard]] std::shared_ptr<const Map> mapPtr() const;

    struct OtherValue {
        QVariant value;
    };
    // A list or map read from JSON: its whole tree in one allocation (tool
    // inputs and payloads are small, and a QMap of boxes costs several
    // allocations per member). `node` is the container's place in the tree.
    struct Tree;
    struct Compact {
        std::shared_ptr<const Tree> tree;
        quint32 node = 0;
    };
    using Storage = std::variant<std::monostate, bool, qint64, double, QString,
        std::shared_ptr<const List>, std::shared_ptr<const Map>, OtherValue, Compact>;
    Storage m_storage;
};

} // namespace pellory::engine

Q_DECLARE_METATYPE(pellory::engine::AnyCodable)
