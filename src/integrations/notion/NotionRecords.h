#pragma once

// What the Notion cards show of Notion's pages, databases and users. Each
// record is built from one element of a response's "results" by the rules in
// the decoders below: a missing or mistyped member takes its default, and an
// element without a string "id" yields nothing.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::notion {

struct NotionPage {
    QString id;
    QString title;
    std::optional<QString> icon;
    std::optional<QString> parentName;
    QDateTime lastEditedTime;
    std::optional<QString> lastEditorName;
    QString url;
    bool archived = false;

    friend bool operator==(const NotionPage&, const NotionPage&) = default;
};

struct NotionSelectOption {
    QString id;
    QString name;
    QString color;

    friend bool operator==(const NotionSelectOption&, const NotionSelectOption&) = default;
};

struct NotionStatusGroup {
    QString id;
    QString name;
    QString color;
    QList<QString> optionIds;

    friend bool operator==(const NotionStatusGroup&, const NotionStatusGroup&) = default;
};

struct NotionDatabaseProperty {
    QString id;
    QString name;
    QString type;
    std::optional<QList<NotionSelectOption>> selectOptions;
    std::optional<QList<NotionStatusGroup>> statusGroups;

    friend bool operator==(const NotionDatabaseProperty&, const NotionDatabaseProperty&) = default;
};

struct NotionDatabase {
    QString id;
    QString title;
    std::optional<QString> icon;
    qint64 propertyCount = 0;
    qint64 pageCount = 0;
    QString url;
    bool isInline = false;
    QList<NotionDatabaseProperty> properties;

    friend bool operator==(const NotionDatabase&, const NotionDatabase&) = default;
};

struct NotionUser {
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    std::optional<QString> email;
    QString type = QStringLiteral("person");

    friend bool operator==(const NotionUser&, const NotionUser&) = default;
};

// "last_edited_time" as an internet date-time, without fractional seconds
// first, then with them; the moment `now` when neither reads.
[[nodiscard]] QDateTime notionDate(const QString& text, const QDateTime& now);

[[nodiscard]] std::optional<NotionPage> decodePage(const QJsonObject& object, const QDateTime& now);
[[nodiscard]] std::optional<NotionDatabase> decodeDatabase(const QJsonObject& object);
[[nodiscard]] std::optional<NotionUser> decodeUser(const QJsonObject& object);

// The member "results" when it is a list of objects.
[[nodiscard]] std::optional<QList<QJsonObject>> resultsOf(const QJsonObject& response);

} // namespace pellory::notion
