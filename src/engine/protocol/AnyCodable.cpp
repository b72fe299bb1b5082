#include "engine/protocol/AnyCodable.h"

#include "core/json/Json.h"
#include "core/json/JsonNumbers.h"

#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonObject>
#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace pellory::engine {

// One value of a compact tree. A container's members follow it, each with
// its subtree, up to `end`; a member of a map carries its key.
struct AnyCodableNode {
    AnyCodable::Kind kind = AnyCodable::Kind::None;
    quint32 end = 0;
    QString key;
    AnyCodable scalar; // every kind but List and Map
};

struct AnyCodable::Tree {
    QVarLengthArray<AnyCodableNode, 6> nodes;

    // The box for the node at `index`: containers share this tree.
    static AnyCodable box(const std::shared_ptr<const Tree>& tree, quint32 index)
    {
        const AnyCodableNode& node = tree->nodes[index];
        if (node.kind != Kind::List && node.kind != Kind::Map)
            return node.scalar;
        AnyCodable out;
        out.m_storage = Compact{tree, index};
        return out;
    }

    // Adds `value` and everything in it, the value under `key` when it is
    // a map's member.
    void add(const json::Value& value, QString* key)
    {
        using Type = json::Value::Type;
        const qsizetype index = nodes.size();
        AnyCodableNode& added = nodes.emplace_back();
        // Scalars are made in their place, never moved between boxes.
        Storage& scalar = added.scalar.m_storage;
        switch (value.type()) {
        case Type::List:
            added.kind = Kind::List;
            value.forEachElement([this](const json::Value& element) { add(element, nullptr); });
            break;
        case Type::Object:
            added.kind = Kind::Map;
            value.forEachMember([this](QString& memberKey, const json::Value& member) { add(member, &memberKey); });
            break;
        case Type::Null:
            break;
        case Type::Flag:
            added.kind = Kind::Flag;
            scalar.emplace<bool>(value.flagValue());
            break;
        case Type::Integer:
            added.kind = Kind::Integer;
            scalar.emplace<qint64>(value.integerValue());
            break;
        case Type::Unsigned: // whole, but beyond the signed 64-bit range
        case Type::Number:
            added.kind = Kind::Number;
            scalar.emplace<double>(value.numberValue());
            break;
        case Type::Text:
            added.kind = Kind::Text;
            scalar.emplace<QString>(value.textValue());
            break;
        case Type::Absent:
            value.dataCorrupted(QStringLiteral("AnyCodable: unsupported JSON type"));
        }
        // The array may have grown meanwhile.
        AnyCodableNode& node = nodes[index];
        node.end = quint32(nodes.size());
        // The key is taken last: the value's path names it until then.
        if (key)
            node.key = std::move(*key);
    }
};

std::shared_ptr<const AnyCodable::List> AnyCodable::listPtr() const
{
    if (const auto* list = std::get_if<std::shared_ptr<const List>>(&m_storage))
        return *list;
    const auto* compact = std::get_if<Compact>(&m_storage);
    if (!compact || compact->tree->nodes[compact->node].kind != Kind::List)
        return nullptr;
    const auto& nodes = compact->tree->nodes;
    auto list = std::make_shared<List>();
    for (quint32 i = compact->node + 1; i < nodes[compact->node].end; i = nodes[i].end)
        list->append(Tree::box(compact->tree, i));
    return list;
}

std::shared_ptr<const AnyCodable::Map> AnyCodable::mapPtr() const
{
    if (const auto* map = std::get_if<std::shared_ptr<const Map>>(&m_storage))
        return *map;
    const auto* compact = std::get_if<Compact>(&m_storage);
    if (!compact || compact->tree->nodes[compact->node].kind != Kind::Map)
        return nullptr;
    const auto& nodes = compact->tree->nodes;
    auto map = std::make_shared<Map>();
    // In document order: a repeated key keeps its last value.
    for (quint32 i = compact->node + 1; i < nodes[compact->node].end; i = nodes[i].end)
        map->insert(nodes[i].key, Tree::box(compact->tree, i));
    return map;
}

AnyCodable::AnyCodable(bool flag) : m_storage(flag) { }
AnyCodable::AnyCodable(double number) : m_storage(number) { }
AnyCodable::AnyCodable(const QString& text) : m_storage(text) { }
AnyCodable::AnyCodable(QString&& text) : m_storage(std::move(text)) { }
AnyCodable::AnyCodable(const char* text) : m_storage(QString::fromUtf8(text)) { }
AnyCodable::AnyCodable(List list) : m_storage(std::make_shared<const List>(std::move(list))) { }
AnyCodable::AnyCodable(Map map) : m_storage(std::make_shared<const Map>(std::move(map))) { }

AnyCodable AnyCodable::fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.metaType().id();
    if (type == qMetaTypeId<AnyCodable>())
        return value.value<AnyCodable>();
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong n = value.toULongLong();
        if (n <= qulonglong(std::numeric_limits<qint64>::max()))
            return qint64(n);
        return double(n);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList: {
        List list;
        for (const QString& s : value.toStringList())
            list.append(s);
        return list;
    }
    case QMetaType::QVariantList: {
        List list;
        for (const QVariant& v : value.toList())
            list.append(fromVariant(v));
        return list;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        Map map;
        const QVariantMap source = value.toMap();
        for (auto it = source.constBegin(); it != source.constEnd(); ++it)
            map.insert(it.key(), fromVariant(it.value()));
        return map;
    }
    default:
        break;
    }
    AnyCodable other;
    other.m_storage = OtherValue{value};
    return other;
}

AnyCodable AnyCodable::list(std::initializer_list<AnyCodable> items)
{
    return List(items);
}

AnyCodable AnyCodable::map(std::initializer_list<std::pair<QString, AnyCodable>> entries)
{
    Map map;
    for (const auto& [key, value] : entries) {
        Q_ASSERT_X(!map.contains(key), "AnyCodable::map", "repeated key in a map literal");
        map.insert(key, value);
    }
    return map;
}

AnyCodable::Kind AnyCodable::kind() const
{
    if (const auto* compact = std::get_if<Compact>(&m_storage))
        return compact->tree->nodes[compact->node].kind;
    return static_cast<Kind>(m_storage.index());
}

QVariant AnyCodable::value() const
{
    switch (kind()) {
    case Kind::None:
        return {};
    case Kind::Flag:
        return std::get<bool>(m_storage);
    case Kind::Integer:
        return std::get<qint64>(m_storage);
    case Kind::Number:
        return std::get<double>(m_storage);
    case Kind::Text:
        return std::get<QString>(m_storage);
    case Kind::List: {
        QVariantList out;
        const auto list = listPtr();
        for (const AnyCodable& item : *list)
            out.append(item.value());
        return out;
    }
    case Kind::Map: {
        QVariantMap out;
        const auto held = mapPtr();
        const Map& map = *held;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            out.insert(it.key(), it.value().value());
        return out;
    }
    case Kind::Other:
        return std::get<OtherValue>(m_storage).value;
    }
    return {};
}

std::optional<QString> AnyCodable::stringValue() const
{
    if (const auto* text = std::get_if<QString>(&m_storage))
        return *text;
    return std::nullopt;
}

std::optional<qint64> AnyCodable::intValue() const
{
    switch (kind()) {
    case Kind::Integer:
        return std::get<qint64>(m_storage);
    case Kind::Number:
        return json::integralDouble(std::get<double>(m_storage));
    case Kind::Text:
        return json::parseDecimalInteger(std::get<QString>(m_storage));
    default:
        return std::nullopt;
    }
}

std::optional<double> AnyCodable::doubleValue() const
{
    switch (kind()) {
    case Kind::Number:
        return std::get<double>(m_storage);
    case Kind::Integer:
        return static_cast<double>(std::get<qint64>(m_storage));
    case Kind::Text:
        return json::parseCLocaleDouble(QStringView(std::get<QString>(m_storage)));
    default:
        return std::nullopt;
    }
}

std::optional<bool> AnyCodable::boolValue() const
{
    switch (kind()) {
    case Kind::Flag:
        return std::get<bool>(m_storage);
    case Kind::Integer:
        return std::get<qint64>(m_storage) != 0;
    case Kind::Text: {
        const QString text = std::get<QString>(m_storage).toLower();
        if (text == u"true" || text == u"yes" || text == u"1")
            return true;
        if (text == u"false" || text == u"no" || text == u"0")
            return false;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<AnyCodable::List> AnyCodable::arrayValue() const
{
    if (const auto list = listPtr())
        return *list;
    return std::nullopt;
}

std::optional<AnyCodable::Map> AnyCodable::dictionaryValue() const
{
    if (const auto map = mapPtr())
        return *map;
    return std::nullopt;
}

std::optional<AnyCodable> AnyCodable::valueForKey(const QString& key) const
{
    if (const auto* compact = std::get_if<Compact>(&m_storage)) {
        const auto& nodes = compact->tree->nodes;
        if (nodes[compact->node].kind != Kind::Map)
            return std::nullopt;
        // The last of a repeated key counts, as in the map.
        std::optional<quint32> found;
        for (quint32 i = compact->node + 1; i < nodes[compact->node].end; i = nodes[i].end) {
            if (nodes[i].key == key)
                found = i;
        }
        if (!found)
            return std::nullopt;
        return Tree::box(compact->tree, *found);
    }
    const auto* map = std::get_if<std::shared_ptr<const Map>>(&m_storage);
    if (!map)
        return std::nullopt;
    const auto it = (*map)->constFind(key);
    if (it == (*map)->constEnd())
        return std::nullopt;
    return *it;
}

std::optional<AnyCodable> AnyCodable::valueAtIndex(qint64 index) const
{
    if (const auto* compact = std::get_if<Compact>(&m_storage)) {
        const auto& nodes = compact->tree->nodes;
        if (nodes[compact->node].kind != Kind::List || index < 0)
            return std::nullopt;
        for (quint32 i = compact->node + 1; i < nodes[compact->node].end; i = nodes[i].end) {
            if (index-- == 0)
                return Tree::box(compact->tree, i);
        }
        return std::nullopt;
    }
    const auto* list = std::get_if<std::shared_ptr<const List>>(&m_storage);
    if (!list || index < 0 || index >= (*list)->size())
        return std::nullopt;
    return (*list)->at(index);
}

namespace {

// A key written as a quoted string literal.
void appendQuoted(QString& out, const QString& text)
{
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\'': out += QStringLiteral("\\'"); break;
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\0': out += QStringLiteral("\\0"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    out += u'"';
}

QString numberText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Integral values keep a point so that number 3.0 and integer 3 read apart.
    bool onlyDigits = !text.isEmpty();
    for (const QChar c : text) {
        if (!c.isDigit() && c != u'-') {
            onlyDigits = false;
            break;
        }
    }
    if (onlyDigits)
        text += QStringLiteral(".0");
    if (value == 0 && std::signbit(value))
        text = QStringLiteral("-0.0");
    return text;
}

} // namespace

void AnyCodable::appendDisplayText(QString& out, const AnyCodable& value)
{
    const auto boxed = [&out](const AnyCodable& element) {
        out += QLatin1String("AnyCodable(");
        appendDisplayText(out, element);
        out += u')';
    };
    switch (value.kind()) {
    case Kind::List: {
        out += u'[';
        bool first = true;
        const auto list = value.listPtr();
        for (const AnyCodable& item : *list) {
            if (!first)
                out += QLatin1String(", ");
            first = false;
            boxed(item);
        }
        out += u']';
        return;
    }
    case Kind::Map: {
        const auto held = value.mapPtr();
        const Map& map = *held;
        if (map.isEmpty()) {
            out += QLatin1String("[:]");
            return;
        }
        out += u'[';
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (it != map.constBegin())
                out += QLatin1String(", ");
            appendQuoted(out, it.key());
            out += QLatin1String(": ");
            boxed(it.value());
        }
        out += u']';
        return;
    }
    default:
        out += value.displayString();
        return;
    }
}

QString AnyCodable::displayString() const
{
    switch (kind()) {
    case Kind::None:
        return QStringLiteral("nil");
    case Kind::Flag:
        return std::get<bool>(m_storage) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_storage));
    case Kind::Number:
        return numberText(std::get<double>(m_storage));
    case Kind::Text:
        return std::get<QString>(m_storage);
    case Kind::List:
    case Kind::Map: {
        // Containers are written into one buffer: the live log shows every
        // event's payload this way, and per-element strings dominated its cost.
        QString out;
        out.reserve(64);
        appendDisplayText(out, *this);
        return out;
    }
    case Kind::Other: {
        const QVariant& other = std::get<OtherValue>(m_storage).value;
        QString description = other.toString();
        if (description.isEmpty())
            description = QString::fromLatin1(other.metaType().name());
        return QStringLiteral("AnyCodable(") + description + u')';
    }
    }
    return {};
}

QString AnyCodable::debugDisplayString() const
{
    return QStringLiteral("AnyCodable(") + displayString() + u')';
}

AnyCodable AnyCodable::fromJson(const json::Value& value)
{
    using Type = json::Value::Type;
    switch (value.type()) {
    case Type::Null:
        return {};
    case Type::Flag:
        return value.flagValue();
    case Type::Integer:
        return value.integerValue();
    case Type::Unsigned: // whole, but beyond the signed 64-bit range
    case Type::Number:
        return value.numberValue();
    case Type::Text:
        return value.textValue();
    case Type::List:
    case Type::Object: {
        auto tree = std::make_shared<Tree>();
        tree->add(value, nullptr);
        AnyCodable out;
        out.m_storage = Compact{std::move(tree), 0};
        return out;
    }
    case Type::Absent:
        break;
    }
    value.dataCorrupted(QStringLiteral("AnyCodable: unsupported JSON type"));
}

AnyCodable AnyCodable::fromJson(const QJsonValue& value)
{
    return json::decode<AnyCodable>(value);
}

QJsonValue AnyCodable::toJson() const
{
    switch (kind()) {
    case Kind::None:
        return QJsonValue::Null;
    case Kind::Flag:
        return std::get<bool>(m_storage);
    case Kind::Integer:
        return std::get<qint64>(m_storage);
    case Kind::Number:
        return std::get<double>(m_storage);
    case Kind::Text:
        return std::get<QString>(m_storage);
    case Kind::List:
        return json::toJsonValue(*listPtr());
    case Kind::Map:
        return json::toJsonValue(*mapPtr());
    case Kind::Other:
        break;
    }
    throw json::EncodeError(QStringLiteral("AnyCodable: value of type Optional<Sendable> is not encodable"));
}

bool operator==(const AnyCodable& a, const AnyCodable& b)
{
    using Kind = AnyCodable::Kind;
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case Kind::None:
        return true;
    case Kind::Flag:
        return std::get<bool>(a.m_storage) == std::get<bool>(b.m_storage);
    case Kind::Integer:
        return std::get<qint64>(a.m_storage) == std::get<qint64>(b.m_storage);
    case Kind::Number:
        return std::get<double>(a.m_storage) == std::get<double>(b.m_storage);
    case Kind::Text:
        return std::get<QString>(a.m_storage) == std::get<QString>(b.m_storage);
    case Kind::List: {
        const auto leftHeld = a.listPtr();
        const auto rightHeld = b.listPtr();
        const auto& left = *leftHeld;
        const auto& right = *rightHeld;
        if (left.size() != right.size())
            return false;
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (!(left.at(i) == right.at(i)))
                return false;
        }
        return true;
    }
    case Kind::Map: {
        const auto leftHeld = a.mapPtr();
        const auto rightHeld = b.mapPtr();
        const auto& left = *leftHeld;
        const auto& right = *rightHeld;
        if (left.size() != right.size())
            return false;
        for (auto it = left.constBegin(); it != left.constEnd(); ++it) {
            const auto other = right.constFind(it.key());
            if (other == right.constEnd() || !(it.value() == *other))
                return false;
        }
        return true;
    }
    case Kind::Other:
        return false;
    }
    return false;
}

size_t qHash(const AnyCodable& value, size_t seed) noexcept
{
    using Kind = AnyCodable::Kind;
    const auto tag = static_cast<int>(value.kind());
    switch (value.kind()) {
    case Kind::None:
    case Kind::Other:
        return ::qHash(tag, seed);
    case Kind::Flag:
        return qHashMulti(seed, tag, std::get<bool>(value.m_storage));
    case Kind::Integer:
        return qHashMulti(seed, tag, std::get<qint64>(value.m_storage));
    case Kind::Number: {
        const double number = std::get<double>(value.m_storage);
        return qHashMulti(seed, tag, number == 0 ? 0.0 : number);
    }
    case Kind::Text:
        return qHashMulti(seed, tag, std::get<QString>(value.m_storage));
    case Kind::List: {
        const auto held = value.listPtr();
        const auto& list = *held;
        size_t state = qHashMulti(seed, tag, list.size());
        for (const AnyCodable& item : list)
            state = qHash(item, state);
        return state;
    }
    case Kind::Map: {
        // Order-independent: each entry is hashed from the same state and the
        // results are merged by exclusive or.
        const auto held = value.mapPtr();
        const auto& map = *held;
        const size_t state = ::qHash(tag, seed);
        size_t merged = 0;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            merged ^= qHash(it.value(), ::qHash(it.key(), state));
        return qHashMulti(state, merged);
    }
    }
    return seed;
}

} // namespace pellory::engine
