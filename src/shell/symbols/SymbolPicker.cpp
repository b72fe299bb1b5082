#include "shell/symbols/SymbolPicker.h"

#include "ui/design/SymbolTable.h"

#include <QHash>

namespace pellory {

const QStringList& SymbolPickerModel::symbols()
{
    // Related symbols stand next to each other; the order is the grid's.
    static const QStringList list{
    QStringLiteral("globe"), QStringLiteral("globe.americas"), QStringLiteral("globe.europe.africa"),
    QStringLiteral("globe.asia.australia"), QStringLiteral("network"), QStringLiteral("wifi"),
    QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("link"), QStringLiteral("link.circle"),
    QStringLiteral("safari"), QStringLiteral("desktopcomputer"),
    QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("terminal"),
    QStringLiteral("terminal.fill"), QStringLiteral("hammer"), QStringLiteral("hammer.fill"),
    QStringLiteral("wrench"), QStringLiteral("wrench.fill"), QStringLiteral("gearshape"),
    QStringLiteral("gearshape.fill"), QStringLiteral("gearshape.2"), QStringLiteral("gearshape.2.fill"),
    QStringLiteral("cpu"), QStringLiteral("cpu.fill"), QStringLiteral("memorychip"),
    QStringLiteral("memorychip.fill"), QStringLiteral("server.rack"), QStringLiteral("externaldrive"),
    QStringLiteral("externaldrive.fill"), QStringLiteral("internaldrive"),
    QStringLiteral("internaldrive.fill"), QStringLiteral("chart.bar"), QStringLiteral("chart.bar.fill"),
    QStringLiteral("chart.pie"), QStringLiteral("chart.pie.fill"), QStringLiteral("chart.line.uptrend.xyaxis"),
    QStringLiteral("chart.xyaxis.line"), QStringLiteral("chart.bar.doc.horizontal"),
    QStringLiteral("chart.bar.doc.horizontal.fill"), QStringLiteral("gauge"),
    QStringLiteral("gauge.with.needle"), QStringLiteral("speedometer"), QStringLiteral("cloud"),
    QStringLiteral("cloud.fill"), QStringLiteral("cloud.bolt"), QStringLiteral("cloud.bolt.fill"),
    QStringLiteral("icloud"), QStringLiteral("icloud.fill"), QStringLiteral("arrow.up.arrow.down.circle"),
    QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("arrow.clockwise"),
    QStringLiteral("paperplane"), QStringLiteral("paperplane.fill"), QStringLiteral("shippingbox"),
    QStringLiteral("shippingbox.fill"), QStringLiteral("lock"), QStringLiteral("lock.fill"),
    QStringLiteral("lock.open"), QStringLiteral("lock.open.fill"), QStringLiteral("lock.shield"),
    QStringLiteral("lock.shield.fill"), QStringLiteral("shield"), QStringLiteral("shield.fill"),
    QStringLiteral("shield.checkered"), QStringLiteral("key"), QStringLiteral("key.fill"),
    QStringLiteral("envelope"), QStringLiteral("envelope.fill"), QStringLiteral("envelope.open"),
    QStringLiteral("envelope.open.fill"), QStringLiteral("bubble.left"), QStringLiteral("bubble.left.fill"),
    QStringLiteral("bubble.right"), QStringLiteral("bubble.right.fill"),
    QStringLiteral("bubble.left.and.bubble.right"), QStringLiteral("bubble.left.and.bubble.right.fill"),
    QStringLiteral("phone"), QStringLiteral("phone.fill"), QStringLiteral("video"),
    QStringLiteral("video.fill"), QStringLiteral("bell"), QStringLiteral("bell.fill"),
    QStringLiteral("bell.badge"), QStringLiteral("bell.badge.fill"), QStringLiteral("doc"),
    QStringLiteral("doc.fill"), QStringLiteral("doc.text"), QStringLiteral("doc.text.fill"),
    QStringLiteral("doc.on.doc"), QStringLiteral("doc.on.doc.fill"), QStringLiteral("folder"),
    QStringLiteral("folder.fill"), QStringLiteral("folder.badge.plus"), QStringLiteral("archivebox"),
    QStringLiteral("archivebox.fill"), QStringLiteral("tray"), QStringLiteral("tray.fill"),
    QStringLiteral("tray.2"), QStringLiteral("tray.2.fill"), QStringLiteral("book"),
    QStringLiteral("book.fill"), QStringLiteral("book.closed"), QStringLiteral("book.closed.fill"),
    QStringLiteral("bookmark"), QStringLiteral("bookmark.fill"), QStringLiteral("text.book.closed"),
    QStringLiteral("text.book.closed.fill"), QStringLiteral("rectangle.grid.2x2"),
    QStringLiteral("rectangle.grid.3x2"), QStringLiteral("square.grid.2x2"),
    QStringLiteral("square.grid.2x2.fill"), QStringLiteral("square.grid.3x3"),
    QStringLiteral("rectangle.stack"), QStringLiteral("rectangle.stack.fill"), QStringLiteral("sidebar.left"),
    QStringLiteral("sidebar.right"), QStringLiteral("sidebar.squares.left"),
    QStringLiteral("rectangle.split.3x1"), QStringLiteral("rectangle.split.3x3"), QStringLiteral("tablecells"),
    QStringLiteral("tablecells.fill"), QStringLiteral("list.bullet"), QStringLiteral("list.dash"),
    QStringLiteral("list.number"), QStringLiteral("play"), QStringLiteral("play.fill"),
    QStringLiteral("play.circle"), QStringLiteral("play.circle.fill"), QStringLiteral("pause"),
    QStringLiteral("pause.fill"), QStringLiteral("stop"), QStringLiteral("stop.fill"), QStringLiteral("photo"),
    QStringLiteral("photo.fill"), QStringLiteral("camera"), QStringLiteral("camera.fill"),
    QStringLiteral("music.note"), QStringLiteral("music.note.list"), QStringLiteral("headphones"),
    QStringLiteral("person"), QStringLiteral("person.fill"), QStringLiteral("person.2"),
    QStringLiteral("person.2.fill"), QStringLiteral("person.3"), QStringLiteral("person.3.fill"),
    QStringLiteral("person.crop.circle"), QStringLiteral("person.crop.circle.fill"),
    QStringLiteral("figure.stand"), QStringLiteral("figure.walk"), QStringLiteral("checkmark"),
    QStringLiteral("checkmark.circle"), QStringLiteral("checkmark.circle.fill"), QStringLiteral("xmark"),
    QStringLiteral("xmark.circle"), QStringLiteral("xmark.circle.fill"),
    QStringLiteral("exclamationmark.triangle"), QStringLiteral("exclamationmark.triangle.fill"),
    QStringLiteral("info.circle"), QStringLiteral("info.circle.fill"), QStringLiteral("questionmark.circle"),
    QStringLiteral("questionmark.circle.fill"), QStringLiteral("bolt"), QStringLiteral("bolt.fill"),
    QStringLiteral("bolt.circle"), QStringLiteral("bolt.circle.fill"), QStringLiteral("flame"),
    QStringLiteral("flame.fill"), QStringLiteral("light.max"), QStringLiteral("lightbulb"),
    QStringLiteral("lightbulb.fill"), QStringLiteral("star"), QStringLiteral("star.fill"),
    QStringLiteral("heart"), QStringLiteral("heart.fill"), QStringLiteral("flag"), QStringLiteral("flag.fill"),
    QStringLiteral("tag"), QStringLiteral("tag.fill"), QStringLiteral("pin"), QStringLiteral("pin.fill"),
    QStringLiteral("mappin"), QStringLiteral("mappin.circle"), QStringLiteral("location"),
    QStringLiteral("location.fill"), QStringLiteral("map"), QStringLiteral("map.fill"),
    QStringLiteral("clock"), QStringLiteral("clock.fill"), QStringLiteral("timer"),
    QStringLiteral("stopwatch"), QStringLiteral("stopwatch.fill"), QStringLiteral("calendar"),
    QStringLiteral("calendar.badge.plus"), QStringLiteral("arrow.up"), QStringLiteral("arrow.down"),
    QStringLiteral("arrow.left"), QStringLiteral("arrow.right"), QStringLiteral("arrow.up.arrow.down"),
    QStringLiteral("arrow.left.arrow.right"), QStringLiteral("arrow.up.right.square"),
    QStringLiteral("arrow.down.to.line"), QStringLiteral("arrow.triangle.branch"),
    QStringLiteral("arrow.triangle.merge"), QStringLiteral("creditcard"), QStringLiteral("creditcard.fill"),
    QStringLiteral("cart"), QStringLiteral("cart.fill"), QStringLiteral("bag"), QStringLiteral("bag.fill"),
    QStringLiteral("dollarsign.circle"), QStringLiteral("dollarsign.circle.fill"), QStringLiteral("atom"),
    QStringLiteral("function"), QStringLiteral("sum"), QStringLiteral("number"), QStringLiteral("brain"),
    QStringLiteral("brain.head.profile"), QStringLiteral("scissors"), QStringLiteral("paintbrush"),
    QStringLiteral("paintbrush.fill"), QStringLiteral("pencil"), QStringLiteral("pencil.circle"),
    QStringLiteral("pencil.circle.fill"), QStringLiteral("square.and.pencil"), QStringLiteral("highlighter"),
    QStringLiteral("eraser"), QStringLiteral("eraser.fill"), QStringLiteral("wand.and.stars"),
    QStringLiteral("sparkles"), QStringLiteral("wand.and.rays"), QStringLiteral("puzzlepiece"),
    QStringLiteral("puzzlepiece.fill"), QStringLiteral("puzzlepiece.extension"), QStringLiteral("apps"),
    QStringLiteral("apps.iphone"), QStringLiteral("command"), QStringLiteral("option"),
    QStringLiteral("power"), QStringLiteral("trash"), QStringLiteral("trash.fill"), QStringLiteral("eye"),
    QStringLiteral("eye.fill"), QStringLiteral("eye.slash"), QStringLiteral("eye.slash.fill"),
    QStringLiteral("hand.raised"), QStringLiteral("hand.raised.fill"), QStringLiteral("hand.thumbsup"),
    QStringLiteral("hand.thumbsup.fill"), QStringLiteral("rectangle.connected.to.line.below"),
    QStringLiteral("point.3.connected.trianglepath.dotted"),
    QStringLiteral("antenna.radiowaves.left.and.right.circle"), QStringLiteral("display"),
    QStringLiteral("laptopcomputer"), QStringLiteral("iphone"), QStringLiteral("ipad"),
    QStringLiteral("applewatch"), QStringLiteral("airpods"), QStringLiteral("homepod"),
    QStringLiteral("hifispeaker"), QStringLiteral("gamecontroller"), QStringLiteral("gamecontroller.fill"),
    QStringLiteral("house"), QStringLiteral("house.fill"), QStringLiteral("building"),
    QStringLiteral("building.fill"), QStringLiteral("building.2"), QStringLiteral("building.2.fill"),
    QStringLiteral("leaf"), QStringLiteral("leaf.fill"), QStringLiteral("drop"), QStringLiteral("drop.fill"),
    QStringLiteral("sun.max"), QStringLiteral("sun.max.fill"), QStringLiteral("moon"),
    QStringLiteral("moon.fill"), QStringLiteral("snowflake"), QStringLiteral("wind"),
    QStringLiteral("tornado")
    };
    return list;
}

const QList<SymbolPickerModel::Entry>& SymbolPickerModel::entries()
{
    // Outline and filled names often draw the same glyph in the icon font: the
    // grid shows it once, under the first name, and finds it by any of them.
    static const QList<Entry> list = [] {
        QList<Entry> result;
        QHash<QByteArray, qsizetype> rowOfOutline;
        for (const QString& name : symbols()) {
            const QByteArray outline = SymbolTable::outlineKey(name);
            if (const auto found = rowOfOutline.constFind(outline); found != rowOfOutline.cend()) {
                result[*found].aliases.append(name);
                continue;
            }
            rowOfOutline.insert(outline, result.size());
            result.append({name, {name}});
        }
        return result;
    }();
    return list;
}

QList<SymbolPickerModel::Entry> SymbolPickerModel::filteredEntries(const QString& searchText)
{
    if (searchText.isEmpty())
        return entries();
    const QString query = searchText.toLower();
    QList<Entry> result;
    for (const Entry& entry : entries())
        for (const QString& alias : entry.aliases)
            if (alias.contains(query)) {
                result.append(entry);
                break;
            }
    return result;
}

QStringList SymbolPickerModel::filteredSymbols(const QString& searchText)
{
    QStringList names;
    for (const Entry& entry : filteredEntries(searchText))
        names.append(entry.name);
    return names;
}

QString SymbolPickerModel::countText(int count)
{
    return QString::number(count) + QStringLiteral(" symbols");
}

SymbolPickerModel::SymbolPickerModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_filtered(entries())
{
}

void SymbolPickerModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    beginResetModel();
    m_filtered = filteredEntries(m_searchText);
    endResetModel();
    emit searchTextChanged();
}

int SymbolPickerModel::indexOf(const QString& name) const
{
    for (qsizetype row = 0; row < m_filtered.size(); ++row)
        if (m_filtered[row].aliases.contains(name))
            return static_cast<int>(row);
    return -1;
}

QString SymbolPickerModel::footerSymbol(const QString& selected)
{
    return selected.isEmpty() ? QStringLiteral("globe") : selected;
}

int SymbolPickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_filtered.size());
}

QVariant SymbolPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_filtered.size())
        return {};
    const Entry& entry = m_filtered[index.row()];
    switch (role) {
    case NameRole:
        return entry.name;
    case AliasesRole:
        return entry.aliases;
    default:
        return {};
    }
}

QHash<int, QByteArray> SymbolPickerModel::roleNames() const
{
    return {{NameRole, "name"}, {AliasesRole, "aliases"}};
}

} // namespace pellory
