#pragma once

#include <QString>

#include <stdexcept>

namespace pellory::data {

// A failure of the SQLite layer. what() is SQLite's own message where there is
// one ("file is not a database", "database is locked"), so the text stays
// meaningful in logs and in the recovery's error category.
class DatabaseError : public std::runtime_error {
public:
    // `code` is SQLite's result code (primary or extended), -1 when the failure
    // did not come from SQLite (a row without a required column, a bad value).
    explicit DatabaseError(const QString& message, int code = -1)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

    [[nodiscard]] const QString& message() const { return m_message; }
    [[nodiscard]] int code() const { return m_code; }
    // SQLite's primary result code (the low byte of an extended code).
    [[nodiscard]] int primaryCode() const { return m_code < 0 ? m_code : (m_code & 0xff); }

private:
    QString m_message;
    int m_code;
};

// An update or fetch that needed a row by its key and found none.
class RecordNotFoundError : public DatabaseError {
public:
    RecordNotFoundError(const QString& table, const QString& key)
        : DatabaseError(QStringLiteral("Record not found in %1 with key %2").arg(table, key)) {}
};

} // namespace pellory::data
