// The date picker: its grid of days from the locale's first weekday, edits
// that keep the time of day (or the day), and the view drawing the model.
#include "core/time/Clock.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "ui/design/DatePickerModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using pellory::test::QmlScene;

namespace {

QDateTime local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

int shownMonthDays(const DatePickerModel& model)
{
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        count += model.data(model.index(row), DatePickerModel::InShownMonthRole).toBool() ? 1 : 0;
    return count;
}

} // namespace

TEST(DatePickerModel, GridStartsOnTheLocalesFirstWeekday)
{
    struct Case {
        const char* locale;
        QDate month;
        int firstWeekday;
        const char* firstName;
        QDate firstCell;
    };
    const Case cases[] = {
        // 1 March 2024 is a Friday.
        {"en_US", QDate(2024, 3, 1), Qt::Sunday, "Sun", QDate(2024, 2, 25)},
        {"de_DE", QDate(2024, 3, 1), Qt::Monday, "Mo", QDate(2024, 2, 26)},
        {"ar_EG", QDate(2024, 3, 1), Qt::Saturday, nullptr, QDate(2024, 2, 24)},
        // 1 September 2024 is a Sunday: no lead in the United States, six days in Germany.
        {"en_US", QDate(2024, 9, 1), Qt::Sunday, "Sun", QDate(2024, 9, 1)},
        {"de_DE", QDate(2024, 9, 1), Qt::Monday, "Mo", QDate(2024, 8, 26)},
        // A February of exactly four weeks from a Sunday still shows six rows.
        {"en_US", QDate(2015, 2, 1), Qt::Sunday, "Sun", QDate(2015, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.month.toString(Qt::ISODate).toStdString());
        DatePickerModel model;
        model.setLocaleName(QString::fromLatin1(c.locale));
        model.setDate(QDateTime(c.month.addDays(9), QTime(12, 0), Qt::LocalTime));
        EXPECT_EQ(model.firstWeekday(), c.firstWeekday);
        ASSERT_EQ(model.weekdayNames().size(), 7);
        if (c.firstName)
            EXPECT_EQ(model.weekdayNames().first(), QString::fromUtf8(c.firstName));
        EXPECT_EQ(model.rowCount(), 42);
        EXPECT_EQ(model.cellDate(0), c.firstCell);
        EXPECT_EQ(model.cellDate(41), c.firstCell.addDays(41));
        EXPECT_EQ(model.cellDate(0).dayOfWeek(), c.firstWeekday);
        EXPECT_EQ(shownMonthDays(model), c.month.daysInMonth());
        EXPECT_EQ(model.shownMonth(), c.month.month());
    }
}

TEST(DatePickerModel, ADateOnlyEditKeepsTheTimeOfDay)
{
    DatePickerModel model;
    model.setLocaleName(QStringLiteral("en_US"));
    QSignalSpy edits(&model, &DatePickerModel::edited);
    model.setDate(local(2024, 3, 5, 15, 4, 7, 250));
    EXPECT_EQ(edits.count(), 0); // a value set from outside is no edit

    model.selectDay(QDate(2024, 3, 20));
    EXPECT_EQ(model.date(), local(2024, 3, 20, 15, 4, 7, 250));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toDateTime(), model.date());

    // A day of the next month shown in the grid's last row moves the grid there.
    int trailing = -1;
    for (int row = 41; row >= 0 && trailing < 0; --row) {
        if (model.cellDate(row).month() == 4)
            trailing = row;
    }
    ASSERT_GE(trailing, 0);
    const QDate trailingDay = model.cellDate(trailing);
    model.selectCell(trailing);
    EXPECT_EQ(model.date(), QDateTime(trailingDay, QTime(15, 4, 7, 250), Qt::LocalTime));
    EXPECT_EQ(model.shownMonth(), 4);
    EXPECT_EQ(edits.count(), 2);

    // Picking the day already chosen, or a cell outside the grid, changes nothing.
    model.selectDay(model.date().date());
    model.selectCell(42);
    model.selectCell(-1);
    EXPECT_EQ(edits.count(), 2);

    // A value kept in UTC keeps its local time of day.
    const QDateTime utc = local(2024, 6, 1, 9, 30).toUTC();
    model.setDate(utc);
    model.selectDay(QDate(2024, 6, 2));
    EXPECT_EQ(model.date(), local(2024, 6, 2, 9, 30));
}

TEST(DatePickerModel, ATimeEditKeepsTheDayAndNeedsTheTimeShown)
{
    DatePickerModel model;
    model.setDate(local(2024, 3, 5, 15, 4, 7));
    QSignalSpy edits(&model, &DatePickerModel::edited);
    model.setTime(9, 30);
    EXPECT_EQ(model.date(), local(2024, 3, 5, 15, 4, 7)) << "the time is not shown";
    model.setIncludesTime(true);
    model.setTime(9, 30);
    EXPECT_EQ(model.date(), local(2024, 3, 5, 9, 30));
    EXPECT_EQ(model.hour(), 9);
    EXPECT_EQ(model.minute(), 30);
    const std::pair<int, int> invalid[] = {{24, 0}, {-1, 0}, {12, 60}};
    for (const auto& [hour, minute] : invalid)
        model.setTime(hour, minute);
    EXPECT_EQ(model.date(), local(2024, 3, 5, 9, 30));
    EXPECT_EQ(edits.count(), 1);
}

TEST(DatePickerModel, NoValueShowsAndEditsFromNow)
{
    const QDateTime now = local(2024, 7, 14, 8, 45, 12);
    time::ManualClock clock(now);
    const time::ClockOverride use(clock);
    DatePickerModel model;
    EXPECT_FALSE(model.date().isValid());
    EXPECT_EQ(model.shownMonth(), 7);
    EXPECT_EQ(model.shownYear(), 2024);
    int todayCells = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.data(model.index(row), DatePickerModel::TodayRole).toBool()) {
            ++todayCells;
            EXPECT_EQ(model.cellDate(row), QDate(2024, 7, 14));
            EXPECT_TRUE(model.data(model.index(row), DatePickerModel::SelectedRole).toBool());
        }
    }
    EXPECT_EQ(todayCells, 1);
    model.selectDay(QDate(2024, 7, 20));
    EXPECT_EQ(model.date(), local(2024, 7, 20, 8, 45, 12));
}

TEST(DatePickerModel, MonthsStepAcrossTheYear)
{
    DatePickerModel model;
    model.setLocaleName(QStringLiteral("en_US"));
    model.setDate(local(2024, 12, 31, 10, 0));
    EXPECT_EQ(model.monthTitle(), QStringLiteral("December 2024"));
    model.showNextMonth();
    EXPECT_EQ(model.monthTitle(), QStringLiteral("January 2025"));
    EXPECT_EQ(model.date(), local(2024, 12, 31, 10, 0)) << "browsing does not edit";
    model.showPreviousMonth();
    model.showPreviousMonth();
    EXPECT_EQ(model.shownMonth(), 11);
    EXPECT_EQ(model.shownYear(), 2024);
    // A value set from outside shows its own month.
    model.setDate(local(2023, 2, 10, 10, 0));
    EXPECT_EQ(model.monthTitle(), QStringLiteral("February 2023"));
}

TEST(DatePickerModel, FieldTextShowsTheTimeOnlyWhenEdited)
{
    DatePickerModel model;
    model.setLocaleName(QStringLiteral("en_US"));
    model.setDate(local(2024, 3, 5, 15, 4));
    EXPECT_EQ(model.fieldText(), QStringLiteral("Mar 5, 2024"));
    model.setIncludesTime(true);
    EXPECT_TRUE(model.fieldText().startsWith(QStringLiteral("Mar 5, 2024, 3:04"))) << model.fieldText().toStdString();
    model.setLocaleName(QStringLiteral("de_DE"));
    EXPECT_EQ(model.fieldText(), QStringLiteral("5. März 2024, 15:04"));
}

namespace {

class DatePickerView : public ::testing::Test {
protected:
    bool load(QmlScene& scene, const QByteArray& body)
    {
        const QString path = m_dir.filePath(QStringLiteral("Picker.qml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("import QtQuick\nimport Pellory.Design\n" + body);
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(path));
    }

    static void click(QmlScene& scene, QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // Every item below `root` in the visual tree, depth first.
    static QList<QQuickItem*> descendants(QQuickItem* root)
    {
        QList<QQuickItem*> all;
        for (QQuickItem* child : root->childItems())
            all << child << descendants(child);
        return all;
    }

    // The visible day cell showing `day` of the shown month.
    static QQuickItem* dayCell(QQuickItem* root, int day)
    {
        for (QQuickItem* item : descendants(root)) {
            if (item->property("inShownMonth").toBool() && item->property("day").toInt() == day && item->isVisible())
                return item;
        }
        return nullptr;
    }

    test::ScratchDir m_dir;
};

} // namespace

TEST_F(DatePickerView, AClickOnADayKeepsTheTimeOfDay)
{
    QmlScene scene(QSize(320, 320));
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 320; height: 320
    property alias picker: picker
    property int edits: 0
    HVDatePicker {
        id: picker
        objectName: "picker"
        pickerStyle: "grid"
        localeName: "de_DE"
        date: new Date(2024, 2, 5, 15, 4, 7)
        onEdited: edits++
    }
}
)"));
    QQuickItem* root = scene.rootItem();
    QQuickItem* cell = dayCell(root, 20);
    ASSERT_NE(cell, nullptr);
    click(scene, cell);
    EXPECT_EQ(root->property("edits").toInt(), 1);
    QObject* picker = root->findChild<QObject*>(QStringLiteral("picker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("date").toDateTime(), local(2024, 3, 20, 15, 4, 7));
    scene.expectNoWarnings();
}

TEST_F(DatePickerView, TheFieldOpensTheGridAndTheTimeRowFollowsTheModel)
{
    QmlScene scene(QSize(360, 400));
    ASSERT_TRUE(load(scene, R"(
Item {
    width: 360; height: 400
    HVDatePicker {
        objectName: "picker"
        localeName: "en_US"
        includesTime: true
        date: new Date(2024, 2, 5, 15, 4)
    }
}
)"));
    QQuickItem* root = scene.rootItem();
    auto* field = root->findChild<QQuickItem*>(QStringLiteral("dateField"));
    ASSERT_NE(field, nullptr);
    auto* text = root->findChild<QQuickItem*>(QStringLiteral("fieldText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->property("text").toString().startsWith(QStringLiteral("Mar 5, 2024, 3:04")));
    auto* popup = root->findChild<QObject*>(QStringLiteral("gridPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->property("opened").toBool());
    click(scene, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000));

    QQuickItem* hourBox = nullptr;
    for (QQuickItem* item : descendants(scene.window()->contentItem())) {
        if (item->objectName() == QLatin1String("hourBox") && item->isVisible())
            hourBox = item;
    }
    ASSERT_NE(hourBox, nullptr);
    EXPECT_EQ(hourBox->property("value").toInt(), 15);
    scene.expectNoWarnings();
}
