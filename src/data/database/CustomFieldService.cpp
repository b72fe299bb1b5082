#include "data/database/CustomFieldService.h"

#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"

#include <QUuid>

#include <cstdio>

namespace pellory::data {

QCoro::Task<QList<HVCustomField>> CustomFieldService::fetchFields(HVDatabase& database)
{
    try {
        co_return co_await database.dbQueue().readAsync([](DatabaseConnection& connection) {
            return fetchAllRecords<HVCustomField>(connection, {RecordOrder{QStringLiteral("display_order"), false}});
        });
    } catch (const std::exception& error) {
        const QByteArray line = QByteArrayLiteral("[CustomFieldService] fetchFields error: ") + error.what() + '\n';
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
    }
    co_return QList<HVCustomField>();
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

} // namespace pellory::data
