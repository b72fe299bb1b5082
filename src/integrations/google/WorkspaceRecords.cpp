#include "integrations/google/WorkspaceRecords.h"

#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

template <class T>
size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

} // namespace

QString modifiedDateText(const QString& modifiedTime)
{
    const auto moment = time::parseInternetDateTime(modifiedTime, time::FractionalSeconds::Forbidden);
    if (!moment)
        return modifiedTime;
    return QLocale().toString(moment->toLocalTime(), QLocale::ShortFormat);
}

// ---- Drive lists ----

WorkspaceDriveListFile WorkspaceDriveListFile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkspaceDriveListFile f;
    f.id = o.required<QString>("id"_L1);
    f.name = o.required<QString>("name"_L1);
    f.mimeType = o.required<QString>("mimeType"_L1);
    f.modifiedTime = o.optional<QString>("modifiedTime"_L1);
    f.webViewLink = o.optional<QString>("webViewLink"_L1);
    f.iconLink = o.optional<QString>("iconLink"_L1);
    f.size = o.optional<QString>("size"_L1);
    return f;
}

QJsonObject WorkspaceDriveListFile::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("mimeType"_L1, mimeType)
        .put("modifiedTime"_L1, modifiedTime)
        .put("webViewLink"_L1, webViewLink)
        .put("iconLink"_L1, iconLink)
        .put("size"_L1, size)
        .take();
}

WorkspaceDriveListResponse WorkspaceDriveListResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<WorkspaceDriveListFile>>("files"_L1), o.optional<QString>("nextPageToken"_L1)};
}

QJsonObject WorkspaceDriveListResponse::toJson() const
{
    return json::ObjectWriter().put("files"_L1, files).put("nextPageToken"_L1, nextPageToken).take();
}

// ---- summaries ----

GoogleDocument GoogleDocument::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("name"_L1), o.required<QString>("modifiedTime"_L1),
            o.optional<QString>("webViewLink"_L1), o.optional<QString>("iconLink"_L1)};
}

QJsonObject GoogleDocument::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("modifiedTime"_L1, modifiedTime)
        .put("webViewLink"_L1, webViewLink)
        .put("iconLink"_L1, iconLink)
        .take();
}

GooglePresentation GooglePresentation::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("name"_L1), o.required<QString>("modifiedTime"_L1),
            o.optional<QString>("webViewLink"_L1)};
}

QJsonObject GooglePresentation::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("modifiedTime"_L1, modifiedTime)
        .put("webViewLink"_L1, webViewLink)
        .take();
}

GoogleSpreadsheet GoogleSpreadsheet::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("name"_L1), o.required<QString>("modifiedTime"_L1),
            o.optional<QString>("webViewLink"_L1)};
}

QJsonObject GoogleSpreadsheet::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("name"_L1, name)
        .put("modifiedTime"_L1, modifiedTime)
        .put("webViewLink"_L1, webViewLink)
        .take();
}

size_t qHash(const GoogleDocument& v, size_t seed)
{
    seed = qHashMulti(seed, v.id, v.name, v.modifiedTime);
    return hashOptional(v.iconLink, hashOptional(v.webViewLink, seed));
}

size_t qHash(const GooglePresentation& v, size_t seed)
{
    return hashOptional(v.webViewLink, qHashMulti(seed, v.id, v.name, v.modifiedTime));
}

size_t qHash(const GoogleSpreadsheet& v, size_t seed)
{
    return hashOptional(v.webViewLink, qHashMulti(seed, v.id, v.name, v.modifiedTime));
}

QString DriveActivity::iconName() const
{
    if (mimeType == u"application/vnd.google-apps.document"_s)
        return u"doc.text.fill"_s;
    if (mimeType == u"application/vnd.google-apps.spreadsheet"_s)
        return u"tablecells.fill"_s;
    if (mimeType == u"application/vnd.google-apps.presentation"_s)
        return u"rectangle.on.rectangle.fill"_s;
    if (mimeType == u"application/vnd.google-apps.folder"_s)
        return u"folder.fill"_s;
    if (mimeType.startsWith(u"image/"_s))
        return u"photo.fill"_s;
    if (mimeType.startsWith(u"video/"_s))
        return u"video.fill"_s;
    if (mimeType.startsWith(u"audio/"_s))
        return u"waveform"_s;
    return u"doc.fill"_s;
}

QString DriveActivity::typeLabel() const
{
    if (mimeType == u"application/vnd.google-apps.document"_s)
        return u"Doc"_s;
    if (mimeType == u"application/vnd.google-apps.spreadsheet"_s)
        return u"Sheet"_s;
    if (mimeType == u"application/vnd.google-apps.presentation"_s)
        return u"Slides"_s;
    if (mimeType == u"application/vnd.google-apps.folder"_s)
        return u"Folder"_s;
    return u"File"_s;
}

DriveActivity DriveActivity::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("id"_L1), o.required<QString>("fileName"_L1), o.required<QString>("mimeType"_L1),
            o.required<QString>("modifiedTime"_L1), o.optional<QString>("webViewLink"_L1)};
}

QJsonObject DriveActivity::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("fileName"_L1, fileName)
        .put("mimeType"_L1, mimeType)
        .put("modifiedTime"_L1, modifiedTime)
        .put("webViewLink"_L1, webViewLink)
        .take();
}

// ---- Docs ----

TextRun TextRun::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("content"_L1)};
}

QJsonObject TextRun::toJson() const { return json::ObjectWriter().put("content"_L1, content).take(); }

ParagraphElement ParagraphElement::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<TextRun>("textRun"_L1)};
}

QJsonObject ParagraphElement::toJson() const { return json::ObjectWriter().put("textRun"_L1, textRun).take(); }

ParagraphStyle ParagraphStyle::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("namedStyleType"_L1)};
}

QJsonObject ParagraphStyle::toJson() const
{
    return json::ObjectWriter().put("namedStyleType"_L1, namedStyleType).take();
}

DocParagraph DocParagraph::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<ParagraphElement>>("elements"_L1), o.optional<ParagraphStyle>("paragraphStyle"_L1)};
}

QJsonObject DocParagraph::toJson() const
{
    return json::ObjectWriter().put("elements"_L1, elements).put("paragraphStyle"_L1, paragraphStyle).take();
}

DocStructuralElement DocStructuralElement::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<DocParagraph>("paragraph"_L1)};
}

QJsonObject DocStructuralElement::toJson() const { return json::ObjectWriter().put("paragraph"_L1, paragraph).take(); }

DocBody DocBody::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<DocStructuralElement>>("content"_L1)};
}

QJsonObject DocBody::toJson() const { return json::ObjectWriter().put("content"_L1, content).take(); }

DocDetail DocDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("documentId"_L1), o.required<QString>("title"_L1), o.optional<DocBody>("body"_L1),
            o.optional<QString>("revisionId"_L1)};
}

QJsonObject DocDetail::toJson() const
{
    return json::ObjectWriter()
        .put("documentId"_L1, documentId)
        .put("title"_L1, title)
        .put("body"_L1, body)
        .put("revisionId"_L1, revisionId)
        .take();
}

// ---- Sheets ----

GridProperties GridProperties::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<qint64>("rowCount"_L1), o.optional<qint64>("columnCount"_L1),
            o.optional<qint64>("frozenRowCount"_L1), o.optional<qint64>("frozenColumnCount"_L1)};
}

QJsonObject GridProperties::toJson() const
{
    return json::ObjectWriter()
        .put("rowCount"_L1, rowCount)
        .put("columnCount"_L1, columnCount)
        .put("frozenRowCount"_L1, frozenRowCount)
        .put("frozenColumnCount"_L1, frozenColumnCount)
        .take();
}

SheetProperties SheetProperties::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SheetProperties p;
    p.sheetId = o.required<qint64>("sheetId"_L1);
    p.title = o.required<QString>("title"_L1);
    p.index = o.required<qint64>("index"_L1);
    p.sheetType = o.optional<QString>("sheetType"_L1);
    p.gridProperties = o.optional<GridProperties>("gridProperties"_L1);
    return p;
}

QJsonObject SheetProperties::toJson() const
{
    return json::ObjectWriter()
        .put("sheetId"_L1, sheetId)
        .put("title"_L1, title)
        .put("index"_L1, index)
        .put("sheetType"_L1, sheetType)
        .put("gridProperties"_L1, gridProperties)
        .take();
}

Sheet Sheet::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<SheetProperties>("properties"_L1)};
}

QJsonObject Sheet::toJson() const { return json::ObjectWriter().put("properties"_L1, properties).take(); }

SpreadsheetProperties SpreadsheetProperties::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("title"_L1), o.optional<QString>("locale"_L1), o.optional<QString>("timeZone"_L1)};
}

QJsonObject SpreadsheetProperties::toJson() const
{
    return json::ObjectWriter().put("title"_L1, title).put("locale"_L1, locale).put("timeZone"_L1, timeZone).take();
}

SpreadsheetDetail SpreadsheetDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("spreadsheetId"_L1), o.required<SpreadsheetProperties>("properties"_L1),
            o.required<QList<Sheet>>("sheets"_L1)};
}

QJsonObject SpreadsheetDetail::toJson() const
{
    return json::ObjectWriter()
        .put("spreadsheetId"_L1, spreadsheetId)
        .put("properties"_L1, properties)
        .put("sheets"_L1, sheets)
        .take();
}

SheetValues SheetValues::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("range"_L1), o.optional<QString>("majorDimension"_L1),
            o.optional<QList<QStringList>>("values"_L1)};
}

QJsonObject SheetValues::toJson() const
{
    return json::ObjectWriter()
        .put("range"_L1, range)
        .put("majorDimension"_L1, majorDimension)
        .put("values"_L1, values)
        .take();
}

} // namespace pellory::google
