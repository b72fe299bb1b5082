#include "ui/design/DatePickerModel.h"

#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "core/time/RelativeTime.h"

namespace pellory {

namespace {

QDate firstOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

// The moment of `day` at `time` in local time. A time that a clock change
// skips on that day moves forward by the hour the change takes out.
QDateTime localMoment(const QDate& day, const QTime& time)
{
    QDateTime moment(day, time, Qt::LocalTime);
    if (!moment.isValid())
        moment = QDateTime(day, time.addSecs(3600), Qt::LocalTime);
    return moment;
}

} // namespace

DatePickerModel::DatePickerModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_shownMonth(firstOfMonth(effectiveDate().date()))
{
}

int DatePickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cellCount;
}

QVariant DatePickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= cellCount)
        return {};
    const QDate day = cellDate(index.row());
    switch (role) {
    case DayRole:
        return day.day();
    case DateRole:
        return day;
    case InShownMonthRole:
        return day.month() == m_shownMonth.month() && day.year() == m_shownMonth.year();
    case SelectedRole:
        return day == effectiveDate().date();
    case TodayRole:
        return day == time::now().toLocalTime().date();
    default:
        return {};
    }
}

QHash<int, QByteArray> DatePickerModel::roleNames() const
{
    return {{DayRole, "day"}, {DateRole, "cellDate"}, {InShownMonthRole, "inShownMonth"},
            {SelectedRole, "selected"}, {TodayRole, "today"}};
}

void DatePickerModel::setDate(const QDateTime& date)
{
    if (date == m_date && date.isValid() == m_date.isValid())
        return;
    m_date = date;
    showMonthOf(effectiveDate().date());
    refreshCells();
    emit dateChanged();
    emit textsChanged();
}

void DatePickerModel::setIncludesTime(bool includesTime)
{
    if (includesTime == m_includesTime)
        return;
    m_includesTime = includesTime;
    emit includesTimeChanged();
    emit textsChanged();
}

void DatePickerModel::setLocaleName(const QString& name)
{
    if (name == m_localeName)
        return;
    m_localeName = name;
    refreshCells();
    emit localeChanged();
    emit shownMonthChanged();
    emit textsChanged();
}

QLocale DatePickerModel::locale() const
{
    return m_localeName.isEmpty() ? QLocale() : QLocale(m_localeName);
}

int DatePickerModel::firstWeekday() const
{
    return time::firstWeekday(locale());
}

QStringList DatePickerModel::weekdayNames() const
{
    const QLocale shownLocale = locale();
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names.append(shownLocale.standaloneDayName((firstWeekday() - 1 + i) % 7 + 1, QLocale::ShortFormat));
    return names;
}

QString DatePickerModel::monthTitle() const
{
    return locale().toString(m_shownMonth, QStringLiteral("MMMM yyyy"));
}

QString DatePickerModel::fieldText() const
{
    const QLocale shownLocale = locale();
    const QDateTime moment = effectiveDate();
    QString text = time::monthDayYearText(moment, shownLocale);
    if (m_includesTime)
        text += QStringLiteral(", ") + shownLocale.toString(moment.time(), QLocale::ShortFormat);
    return text;
}

int DatePickerModel::hour() const
{
    return effectiveDate().time().hour();
}

int DatePickerModel::minute() const
{
    return effectiveDate().time().minute();
}

QDate DatePickerModel::cellDate(int index) const
{
    const int lead = (m_shownMonth.dayOfWeek() - firstWeekday() + 7) % 7;
    return m_shownMonth.addDays(index - lead);
}

void DatePickerModel::showPreviousMonth()
{
    showMonthOf(m_shownMonth.addMonths(-1));
    refreshCells();
}

void DatePickerModel::showNextMonth()
{
    showMonthOf(m_shownMonth.addMonths(1));
    refreshCells();
}

void DatePickerModel::selectCell(int index)
{
    if (index < 0 || index >= cellCount)
        return;
    selectDay(cellDate(index));
}

void DatePickerModel::selectDay(const QDate& day)
{
    if (!day.isValid())
        return;
    commit(localMoment(day, effectiveDate().time()));
}

void DatePickerModel::setTime(int hour, int minute)
{
    if (!m_includesTime || !QTime::isValid(hour, minute, 0))
        return;
    commit(localMoment(effectiveDate().date(), QTime(hour, minute)));
}

QDateTime DatePickerModel::effectiveDate() const
{
    return (m_date.isValid() ? m_date : time::now()).toLocalTime();
}

void DatePickerModel::commit(const QDateTime& date)
{
    const bool changed = !m_date.isValid() || date != m_date;
    setDate(date);
    if (changed)
        emit edited(date);
}

void DatePickerModel::showMonthOf(const QDate& day)
{
    const QDate first = firstOfMonth(day);
    if (first == m_shownMonth)
        return;
    m_shownMonth = first;
    emit shownMonthChanged();
}

void DatePickerModel::refreshCells()
{
    emit dataChanged(index(0), index(cellCount - 1));
}

} // namespace pellory
