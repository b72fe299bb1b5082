#include "integrations/notion/NotionRecords.h"

#include "core/time/InternetDateTime.h"

#include <QJsonArray>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace pellory::notion {

namespace {

std::optional<QString> stringOf(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QJsonObject> objectOf(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

std::optional<QList<QJsonObject>> objectsOf(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> objects;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isObject())
            return std::nullopt;
        objects.append(element.toObject());
    }
    return objects;
}

// An object whose every member is an object, or nothing.
std::optional<QJsonObject> objectOfObjects(const QJsonObject& object, QLatin1StringView key)
{
    const auto members = objectOf(object, key);
    if (!members)
        return std::nullopt;
    for (auto it = members->begin(); it != members->end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
    }
    return members;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QString> emojiOf(const QJsonObject& object)
{
    const auto icon = objectOf(object, "icon"_L1);
    return icon ? stringOf(*icon, "emoji"_L1) : std::nullopt;
}

QString pageTitle(const QJsonObject& page)
{
    const auto properties = objectOfObjects(page, "properties"_L1);
    if (!properties)
        return u"Untitled"_s;
    for (auto it = properties->begin(); it != properties->end(); ++it) {
        const QJsonObject property = it.value().toObject();
        if (stringOf(property, "type"_L1) != u"title"_s)
            continue;
        const auto fragments = objectsOf(property.value("title"_L1));
        if (!fragments || fragments->isEmpty())
            continue;
        const auto text = stringOf(fragments->first(), "plain_text"_L1);
        if (text && !text->isEmpty())
            return *text;
    }
    return u"Untitled"_s;
}

std::optional<QString> parentName(const QJsonObject& page)
{
    const auto parent = objectOf(page, "parent"_L1);
    if (!parent)
        return std::nullopt;
    const auto type = stringOf(*parent, "type"_L1);
    if (type == u"workspace"_s)
        return u"Workspace"_s;
    if (type == u"database_id"_s || type == u"page_id"_s) {
        const auto id = stringOf(*parent, QLatin1StringView(type->toLatin1()));
        if (!id)
            return std::nullopt;
        return id->left(8) + u"..."_s;
    }
    return std::nullopt;
}

NotionSelectOption decodeOption(const QJsonObject& object)
{
    return {stringOf(object, "id"_L1).value_or(newId()), stringOf(object, "name"_L1).value_or(QString()),
            stringOf(object, "color"_L1).value_or(u"default"_s)};
}

NotionStatusGroup decodeGroup(const QJsonObject& object)
{
    NotionStatusGroup group{stringOf(object, "id"_L1).value_or(newId()), stringOf(object, "name"_L1).value_or(QString()),
                            stringOf(object, "color"_L1).value_or(u"default"_s), {}};
    const QJsonValue ids = object.value("option_ids"_L1);
    if (ids.isArray()) {
        QList<QString> list;
        bool allText = true;
        for (const QJsonValue& id : ids.toArray()) {
            if (!id.isString()) {
                allText = false;
                break;
            }
            list.append(id.toString());
        }
        if (allText)
            group.optionIds = list;
    }
    return group;
}

NotionDatabaseProperty decodeProperty(const QString& name, const QJsonObject& object)
{
    NotionDatabaseProperty property;
    property.id = stringOf(object, "id"_L1).value_or(newId());
    property.name = name;
    property.type = stringOf(object, "type"_L1).value_or(u"unknown"_s);
    if (const auto select = objectOf(object, "select"_L1)) {
        if (const auto options = objectsOf(select->value("options"_L1))) {
            QList<NotionSelectOption> list;
            for (const QJsonObject& option : *options)
                list.append(decodeOption(option));
            property.selectOptions = list;
        }
    }
    if (const auto status = objectOf(object, "status"_L1)) {
        if (const auto groups = objectsOf(status->value("groups"_L1))) {
            QList<NotionStatusGroup> list;
            for (const QJsonObject& group : *groups)
                list.append(decodeGroup(group));
            property.statusGroups = list;
        }
    }
    return property;
}

} // namespace

QDateTime notionDate(const QString& text, const QDateTime& now)
{
    if (auto moment = time::parseInternetDateTime(text, time::FractionalSeconds::Forbidden))
        return *moment;
    if (auto moment = time::parseInternetDateTime(text, time::FractionalSeconds::Required))
        return *moment;
    return now;
}

std::optional<NotionPage> decodePage(const QJsonObject& object, const QDateTime& now)
{
    const auto id = stringOf(object, "id"_L1);
    if (!id)
        return std::nullopt;
    NotionPage page;
    page.id = *id;
    page.title = pageTitle(object);
    page.icon = emojiOf(object);
    page.parentName = parentName(object);
    page.lastEditedTime = notionDate(stringOf(object, "last_edited_time"_L1).value_or(QString()), now);
    if (const auto editor = objectOf(object, "last_edited_by"_L1))
        page.lastEditorName = stringOf(*editor, "name"_L1);
    page.url = stringOf(object, "url"_L1).value_or(QString());
    const QJsonValue archived = object.value("archived"_L1);
    page.archived = archived.isBool() && archived.toBool();
    return page;
}

std::optional<NotionDatabase> decodeDatabase(const QJsonObject& object)
{
    const auto id = stringOf(object, "id"_L1);
    if (!id)
        return std::nullopt;
    NotionDatabase database;
    database.id = *id;
    database.title = u"Untitled Database"_s;
    if (const auto fragments = objectsOf(object.value("title"_L1)); fragments && !fragments->isEmpty()) {
        if (const auto text = stringOf(fragments->first(), "plain_text"_L1))
            database.title = *text;
    }
    database.icon = emojiOf(object);
    database.url = stringOf(object, "url"_L1).value_or(QString());
    const QJsonValue isInline = object.value("is_inline"_L1);
    database.isInline = isInline.isBool() && isInline.toBool();
    if (const auto properties = objectOfObjects(object, "properties"_L1)) {
        for (auto it = properties->begin(); it != properties->end(); ++it)
            database.properties.append(decodeProperty(it.key(), it.value().toObject()));
    }
    database.propertyCount = database.properties.size();
    database.pageCount = 0;
    return database;
}

std::optional<NotionUser> decodeUser(const QJsonObject& object)
{
    const auto id = stringOf(object, "id"_L1);
    if (!id)
        return std::nullopt;
    NotionUser user;
    user.id = *id;
    user.name = stringOf(object, "name"_L1);
    user.avatarUrl = stringOf(object, "avatar_url"_L1);
    user.type = stringOf(object, "type"_L1).value_or(u"person"_s);
    if (const auto person = objectOf(object, "person"_L1))
        user.email = stringOf(*person, "email"_L1);
    return user;
}

std::optional<QList<QJsonObject>> resultsOf(const QJsonObject& response)
{
    return objectsOf(response.value("results"_L1));
}

} // namespace pellory::notion
