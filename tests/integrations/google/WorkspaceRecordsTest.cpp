// The Drive, Docs and Sheets records: strict decoding, what encoding leaves
// out, the summaries' equality, and their display texts.
#include "GoogleTestWorld.h"

#include "core/json/Json.h"
#include "integrations/google/WorkspaceRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace pellory::google;
namespace json = pellory::json;

struct WorkspaceBodyCase {
    const char* name;
    int record; // 0 Drive list, 1 document, 2 spreadsheet, 3 values
    QByteArray body;
    bool decodes;
};

class WorkspaceRecordBody : public testing::TestWithParam<WorkspaceBodyCase> {};

TEST_P(WorkspaceRecordBody, DecodesWholeOrNotAtAll)
{
    const QByteArrayView body(GetParam().body);
    const auto read = [&] {
        switch (GetParam().record) {
        case 0: (void)json::decode<WorkspaceDriveListResponse>(body); break;
        case 1: (void)json::decode<DocDetail>(body); break;
        case 2: (void)json::decode<SpreadsheetDetail>(body); break;
        default: (void)json::decode<SheetValues>(body); break;
        }
    };
    if (GetParam().decodes)
        EXPECT_NO_THROW(read());
    else
        EXPECT_THROW(read(), json::DecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkspaceRecordBody,
    testing::Values(
        WorkspaceBodyCase{"EmptyList", 0, "{}", true},
        WorkspaceBodyCase{"MinimalEntry", 0, R"({"files":[{"id":"a","name":"n","mimeType":"text/plain"}]})", true},
        WorkspaceBodyCase{"EntryWithoutMime", 0, R"({"files":[{"id":"a","name":"n","mimeType":"x"},{"id":"b","name":"m"}]})", false},
        WorkspaceBodyCase{"DocOtherElements", 1, R"({"documentId":"d","title":"T","body":{"content":[{"sectionBreak":{}},{"paragraph":{"elements":[{"inlineObjectElement":{}},{"textRun":{"content":"Hi\n"}}]}}]}})", true},
        WorkspaceBodyCase{"DocWithoutBody", 1, R"({"documentId":"d","title":"T"})", true},
        WorkspaceBodyCase{"SheetWithoutGrid", 2, R"({"spreadsheetId":"s","properties":{"title":"T"},"sheets":[{"properties":{"sheetId":1,"title":"A","index":0}}]})", true},
        WorkspaceBodyCase{"SheetWithoutIndex", 2, R"({"spreadsheetId":"s","properties":{"title":"T"},"sheets":[{"properties":{"sheetId":1,"title":"A"}}]})", false},
        WorkspaceBodyCase{"NoSheets", 2, R"({"spreadsheetId":"s","properties":{"title":"T"}})", false},
        WorkspaceBodyCase{"EmptyRange", 3, R"({"range":"A!A1:Z50"})", true},
        WorkspaceBodyCase{"RaggedRows", 3, R"({"range":"A!A1:Z50","values":[["a","b"],["c"]]})", true},
        WorkspaceBodyCase{"NumberCell", 3, R"({"range":"A!A1:Z50","values":[["a",1]]})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkspaceRecords, ModifiedDateRejectsFractionsAndKeepsTheText)
{
    pellory::test::GoogleWorld world("UTC");
    const QString expected = QLocale().toString(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC).toLocalTime(),
                                                QLocale::ShortFormat);
    EXPECT_EQ(modifiedDateText(u"2024-03-05T14:07:09Z"_s), expected);
    EXPECT_EQ(expected, u"3/5/24 2:07 PM"_s);
    EXPECT_EQ(modifiedDateText(u"2024-03-05T14:07:09.123Z"_s), u"2024-03-05T14:07:09.123Z"_s);
    EXPECT_EQ(modifiedDateText(u"2024-03-05"_s), u"2024-03-05"_s);
    const GoogleDocument undated{u"d"_s, u"n"_s, u""_s};
    EXPECT_EQ(undated.modifiedDate(), QString());
}

TEST(WorkspaceRecords, SummariesCompareEveryField)
{
    const GoogleDocument a{u"d"_s, u"n"_s, u"t"_s, u"https://docs/d"_s, u"icon"_s};
    GoogleDocument b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.iconLink = u"other"_s;
    EXPECT_NE(a, b);
    GoogleDocument c = a;
    c.webViewLink.reset();
    EXPECT_NE(a, c);
    const GoogleDocument bare{u"d"_s, u"n"_s, u"t"_s};
    EXPECT_EQ(bare.toJson().keys(), (QStringList{u"id"_s, u"modifiedTime"_s, u"name"_s}));
}

struct MimeCase {
    const char* mime;
    const char* icon;
    const char* label;
};

class DriveActivityKind : public testing::TestWithParam<MimeCase> {};

TEST_P(DriveActivityKind, NamesTheFile)
{
    const DriveActivity activity{u"a"_s, u"f"_s, QString::fromUtf8(GetParam().mime), u""_s};
    EXPECT_EQ(activity.iconName(), QString::fromUtf8(GetParam().icon));
    EXPECT_EQ(activity.typeLabel(), QString::fromUtf8(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveActivityKind,
                         testing::Values(MimeCase{"image/png", "photo.fill", "File"},
                                         MimeCase{"IMAGE/PNG", "doc.fill", "File"},
                                         MimeCase{"application/pdf", "doc.fill", "File"},
                                         MimeCase{"audio/mpeg", "waveform", "File"},
                                         MimeCase{"application/vnd.google-apps.folder", "folder.fill", "Folder"},
                                         MimeCase{"application/vnd.google-apps.presentation", "rectangle.on.rectangle.fill", "Slides"},
                                         MimeCase{"application/vnd.google-apps.spreadsheet", "tablecells.fill", "Sheet"}));

TEST(WorkspaceRecords, SheetsAreIdentifiedByTheirId)
{
    const auto detail = json::decode<SpreadsheetDetail>(QByteArrayView(R"({"spreadsheetId":"s","properties":{"title":"T"},"sheets":[
        {"properties":{"sheetId":7,"title":"A","index":0}},{"properties":{"sheetId":7,"title":"B","index":1,"gridProperties":{"rowCount":10}}}]})"));
    EXPECT_EQ(detail.sheets[0].identity(), detail.sheets[1].identity());
    EXPECT_FALSE(detail.sheets[0].properties.gridProperties);
    EXPECT_EQ(detail.sheets[1].properties.gridProperties->rowCount, 10);
    const auto values = json::decode<SheetValues>(QByteArrayView(R"({"range":"A","values":[["a","b"],["c"]]})"));
    EXPECT_EQ(values.values->at(1).size(), 1);
}
