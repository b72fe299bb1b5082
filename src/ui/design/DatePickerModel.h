#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// What HVDatePicker shows and does: the edited moment, the month grid of six
// weeks starting on the locale's first weekday, and the edits. A date-only
// edit keeps the time of day; a time edit keeps the day. Times are local.
// The rows are the 42 days of the grid.
class DatePickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // The value edited; an invalid one shows (and edits from) now.
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    // Date and time, or the date alone.
    Q_PROPERTY(bool includesTime READ includesTime WRITE setIncludesTime NOTIFY includesTimeChanged)
    // A locale name such as "de_DE"; empty for the application's locale.
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeChanged)
    Q_PROPERTY(int firstWeekday READ firstWeekday NOTIFY localeChanged)
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY localeChanged)
    Q_PROPERTY(int shownYear READ shownYear NOTIFY shownMonthChanged)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY shownMonthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY shownMonthChanged)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY textsChanged)
    Q_PROPERTY(int hour READ hour NOTIFY dateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY dateChanged)

public:
    enum Role {
        DayRole = Qt::UserRole + 1, // the day of the month
        DateRole,                   // the QDate of the cell
        InShownMonthRole,
        SelectedRole,
        TodayRole,
    };
    Q_ENUM(Role)

    static constexpr int cellCount = 42;

    explicit DatePickerModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QDateTime date() const { return m_date; }
    void setDate(const QDateTime& date);
    [[nodiscard]] bool includesTime() const { return m_includesTime; }
    void setIncludesTime(bool includesTime);
    [[nodiscard]] QString localeName() const { return m_localeName; }
    void setLocaleName(const QString& name);

    [[nodiscard]] int firstWeekday() const;
    // Short weekday names in grid order.
    [[nodiscard]] QStringList weekdayNames() const;
    [[nodiscard]] int shownYear() const { return m_shownMonth.year(); }
    [[nodiscard]] int shownMonth() const { return m_shownMonth.month(); }
    // "March 2024" in the locale.
    [[nodiscard]] QString monthTitle() const;
    // The locale's abbreviated date ("Mar 5, 2024", "5. März 2024"), then its
    // short time when the time is edited too.
    [[nodiscard]] QString fieldText() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    // The day of grid cell `index` (0-41).
    [[nodiscard]] QDate cellDate(int index) const;

    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    // Picks the day of a cell; a day of the next or previous month also
    // shows that month.
    Q_INVOKABLE void selectCell(int index);
    // The day becomes `day`; the time of day stays.
    Q_INVOKABLE void selectDay(const QDate& day);
    // The time of day becomes hour:minute (seconds cleared); the day stays.
    // Ignored unless the time is edited and the numbers name a time.
    Q_INVOKABLE void setTime(int hour, int minute);

signals:
    void dateChanged();
    void includesTimeChanged();
    void localeChanged();
    void shownMonthChanged();
    void textsChanged();
    // A user's edit (not a set from outside), with the new value.
    void edited(const QDateTime& date);

private:
    [[nodiscard]] QLocale locale() const;
    // The edited value in local time, now when there is none.
    [[nodiscard]] QDateTime effectiveDate() const;
    void commit(const QDateTime& date);
    void showMonthOf(const QDate& day);
    void refreshCells();

    QDateTime m_date;
    bool m_includesTime = false;
    QString m_localeName;
    QDate m_shownMonth; // the first of the shown month
};

} // namespace pellory
