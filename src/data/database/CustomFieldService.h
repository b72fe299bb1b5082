#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>

namespace pellory::data {

class DatabaseConnection;
class HVDatabase;

// Custom task fields as the task card reads and sets them (the parts that the
// local task service needs).
class CustomFieldService {
public:
    // Every custom field by display order, read through the queue. A failed
    // read prints "[CustomFieldService] fetchFields error: …" and gives none.
    static QCoro::Task<QList<HVCustomField>> fetchFields(HVDatabase& database);

    // Body of a write transaction: replaces the task's value of the field; an
    // empty value leaves no row.
    static void setValue(DatabaseConnection& connection, const QString& taskId, const QString& fieldId,
                         const QString& value);
};

} // namespace pellory::data
