#pragma once

#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QHash>

namespace pellory::data {

class DatabaseConnection;
class HVDatabase;

// The custom task fields: their definitions and each task's values. Reads log
// "[CustomFieldService] <operation> error: …" and give nothing on failure;
// writes go to the queue un-awaited and fail only in its log line.
class CustomFieldService {
public:
    [[nodiscard]] static QCoro::Task<QList<HVCustomFieldValue>> fetchValues(HVDatabase& database, QString taskId);
    // Field id to value; a field named twice keeps the last row read.
    [[nodiscard]] static QCoro::Task<QHash<QString, QString>> valueMap(HVDatabase& database, QString taskId);
    // Appends after every other field, whatever order the caller set.
    static void addField(HVDatabase& database, const HVCustomField& field);
    // Rewrites the row with the field's id, in the columns the table has.
    static void updateField(HVDatabase& database, const HVCustomField& field);
    // The definition only: its values stay.
    static void deleteField(HVDatabase& database, const QString& fieldId);
    // Replaces the task's value of the field, in its own write.
    static void setValue(HVDatabase& database, const QString& taskId, const QString& fieldId, const QString& value);
    // The stored text of a date value: Unix seconds, shortest round-trip form, with ".0" for whole seconds.
    [[nodiscard]] static QString dateValueText(const QDateTime& date);

    // Every custom field by display order, read through the queue. A failed
    // read prints "[CustomFieldService] fetchFields error: …" and gives none.
    static QCoro::Task<QList<HVCustomField>> fetchFields(HVDatabase& database);

    // Body of a write transaction: replaces the task's value of the field; an
    // empty value leaves no row.
    static void setValue(DatabaseConnection& connection, const QString& taskId, const QString& fieldId,
                         const QString& value);
};

} // namespace pellory::data
