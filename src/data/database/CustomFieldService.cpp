#include "data/database/CustomFieldService.h"

#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include <QLocale>
#include <QUuid>

#include <cstdio>
#include <cmath>

namespace pellory::data {

QCoro::Task<QList<HVCustomField>> CustomFieldService::fetchFields(HVDatabase& database)
{
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [](DatabaseConnection& connection) {
        return fetchAllRecords<HVCustomField>(connection, {RecordOrder{QStringLiteral("display_order"), false}});
    };
    std::optional<QList<HVCustomField>> result;
    try {
        result = co_await database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        const QByteArray line = QByteArrayLiteral("[CustomFieldService] fetchFields error: ") + error.what() + '\n';
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    }
    co_return result ? std::move(*result) : QList<HVCustomField>();
}

void CustomFieldService::setValue(DatabaseConnection& connection, const QString& taskId, const QString& fieldId,
                                  const QString& value)
{
    connection.execute(QStringLiteral("DELETE FROM custom_field_values WHERE task_id = ? AND field_id = ?"),
                       {storedText(taskId), storedText(fieldId)});
    if (value.isEmpty())
        return;
    HVCustomFieldValue row;
    row.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    row.taskId = taskId;
    row.fieldId = fieldId;
    row.value = value;
    insertRecord(connection, row);
}

QCoro::Task<QList<HVCustomFieldValue>> CustomFieldService::fetchValues(HVDatabase& database, QString taskId)
{
    // A named block: GCC 12 destroys a capturing temporary twice inside `co_await`.
    auto block = [taskId](DatabaseConnection& connection) {
        QList<HVCustomFieldValue> values;
        connection.forEachRow(QStringLiteral("SELECT * FROM custom_field_values WHERE task_id = ?"), {storedText(taskId)},
                              [&values](const DatabaseRow& row) {
                                  values.append(HVCustomFieldValue::fromRow(row));
                                  return true;
                              });
        return values;
    };
    std::optional<QList<HVCustomFieldValue>> result;
    try {
        result = co_await database.dbQueue().readAsync(std::move(block));
    } catch (const std::exception& error) {
        const QByteArray line = QByteArrayLiteral("[CustomFieldService] fetchValues error: ") + error.what() + '\n';
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    }
    co_return result ? std::move(*result) : QList<HVCustomFieldValue>();
}

QCoro::Task<QHash<QString, QString>> CustomFieldService::valueMap(HVDatabase& database, QString taskId)
{
    QHash<QString, QString> map;
    for (const HVCustomFieldValue& value : co_await fetchValues(database, taskId))
        map.insert(value.fieldId, value.value);
    co_return map;
}

void CustomFieldService::addField(HVDatabase& database, const HVCustomField& field)
{
    database.writeAsync([field](DatabaseConnection& connection) {
        HVCustomField appended = field;
        const auto row = connection.fetchOne(QStringLiteral("SELECT COALESCE(MAX(display_order), -1) FROM custom_fields"));
        qint64 largest = -1;
        if (row && !row->values().isEmpty())
            largest = variantAsInteger(row->values().first()).value_or(-1);
        appended.order = largest + 1;
        insertRecord(connection, appended);
    });
}

void CustomFieldService::updateField(HVDatabase& database, const HVCustomField& field)
{
    database.writeAsync([field](DatabaseConnection& connection) {
        updateWithExistingColumns(connection, field);
    });
}

void CustomFieldService::deleteField(HVDatabase& database, const QString& fieldId)
{
    database.writeAsync([fieldId](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM custom_fields WHERE id = ?"), {storedText(fieldId)});
    });
}

void CustomFieldService::setValue(HVDatabase& database, const QString& taskId, const QString& fieldId,
                                  const QString& value)
{
    database.writeAsync([taskId, fieldId, value](DatabaseConnection& connection) {
        setValue(connection, taskId, fieldId, value);
    });
}

QString CustomFieldService::dateValueText(const QDateTime& date)
{
    const double seconds = double(date.toMSecsSinceEpoch()) / 1000.0;
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(seconds) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace pellory::data
