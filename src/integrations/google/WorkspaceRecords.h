#pragma once

// What the Drive, Docs and Sheets interfaces return, as plain values: Drive
// file lists, a document's body tree, a spreadsheet and a range of values;
// and the summaries the Docs, Slides and Sheets clients build from list
// entries, with their display texts. Decoding is strict; times stay texts.

#include "core/json/JsonFwd.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::google {

struct WorkspaceDriveListFile {
    QString id;
    QString name;
    QString mimeType;
    std::optional<QString> modifiedTime;
    std::optional<QString> webViewLink;
    std::optional<QString> iconLink;
    std::optional<QString> size;

    static WorkspaceDriveListFile fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct WorkspaceDriveListResponse {
    std::optional<QList<WorkspaceDriveListFile>> files;
    std::optional<QString> nextPageToken;

    static WorkspaceDriveListResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// "Mar 5, 2024, 3:07 PM" in the user's locale and zone for an internet
// date-time without a fraction; any other text as it is.
[[nodiscard]] QString modifiedDateText(const QString& modifiedTime);

struct GoogleDocument {
    QString id;
    QString name;
    QString modifiedTime;
    std::optional<QString> webViewLink;
    std::optional<QString> iconLink;

    [[nodiscard]] QString modifiedDate() const { return modifiedDateText(modifiedTime); }
    static GoogleDocument fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GoogleDocument&, const GoogleDocument&) = default;
};

struct GooglePresentation {
    QString id;
    QString name;
    QString modifiedTime;
    std::optional<QString> webViewLink;

    [[nodiscard]] QString modifiedDate() const { return modifiedDateText(modifiedTime); }
    static GooglePresentation fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GooglePresentation&, const GooglePresentation&) = default;
};

struct GoogleSpreadsheet {
    QString id;
    QString name;
    QString modifiedTime;
    std::optional<QString> webViewLink;

    [[nodiscard]] QString modifiedDate() const { return modifiedDateText(modifiedTime); }
    static GoogleSpreadsheet fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const GoogleSpreadsheet&, const GoogleSpreadsheet&) = default;
};

size_t qHash(const GoogleDocument& value, size_t seed = 0);
size_t qHash(const GooglePresentation& value, size_t seed = 0);
size_t qHash(const GoogleSpreadsheet& value, size_t seed = 0);

struct DriveActivity {
    QString id;
    QString fileName;
    QString mimeType;
    QString modifiedTime;
    std::optional<QString> webViewLink;

    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString typeLabel() const;
    static DriveActivity fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct TextRun {
    std::optional<QString> content;
    static TextRun fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct ParagraphElement {
    std::optional<TextRun> textRun;
    static ParagraphElement fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct ParagraphStyle {
    std::optional<QString> namedStyleType;
    static ParagraphStyle fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct DocParagraph {
    std::optional<QList<ParagraphElement>> elements;
    std::optional<ParagraphStyle> paragraphStyle;
    static DocParagraph fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct DocStructuralElement {
    std::optional<DocParagraph> paragraph;
    static DocStructuralElement fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct DocBody {
    std::optional<QList<DocStructuralElement>> content;
    static DocBody fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct DocDetail {
    QString documentId;
    QString title;
    std::optional<DocBody> body;
    std::optional<QString> revisionId;
    static DocDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct GridProperties {
    std::optional<qint64> rowCount;
    std::optional<qint64> columnCount;
    std::optional<qint64> frozenRowCount;
    std::optional<qint64> frozenColumnCount;
    static GridProperties fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct SheetProperties {
    qint64 sheetId = 0;
    QString title;
    qint64 index = 0;
    std::optional<QString> sheetType;
    std::optional<GridProperties> gridProperties;
    static SheetProperties fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct Sheet {
    SheetProperties properties;
    // Sheets are told apart by their sheet id.
    [[nodiscard]] qint64 identity() const { return properties.sheetId; }
    static Sheet fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct SpreadsheetProperties {
    QString title;
    std::optional<QString> locale;
    std::optional<QString> timeZone;
    static SpreadsheetProperties fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct SpreadsheetDetail {
    QString spreadsheetId;
    SpreadsheetProperties properties;
    QList<Sheet> sheets;
    static SpreadsheetDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

struct SheetValues {
    QString range;
    std::optional<QString> majorDimension;
    std::optional<QList<QStringList>> values;
    static SheetValues fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::google
