// The knowledge drop card and its review sheet: parsing a Markdown file, the
// drop and read failures with their status-line timing, and notes added
// through the engine stand-in.
#include "VaultTestSupport.h"

#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "tools/vault/KnowledgeImport.h"

#include <QFile>
#include <QSignalSpy>
#include <QQuickItem>

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;
using vault::KnowledgeDropCardModel;
using vault::KnowledgeImportSheetModel;

namespace {

struct ParseCase {
    const char* name;
    const char* text;
    const char* baseName;
    const char* title;
    QList<QString> tags;
    const char* content;
};

class ParseImport : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseImport, TitleTagsAndContent)
{
    const ParseCase& c = GetParam();
    const vault::KnowledgeImport parsed = KnowledgeDropCardModel::parseImport(QString::fromUtf8(c.text), QString::fromUtf8(c.baseName));
    EXPECT_EQ(parsed.suggestedTitle, QString::fromUtf8(c.title));
    EXPECT_EQ(parsed.tags, c.tags);
    EXPECT_EQ(parsed.content, QString::fromUtf8(c.content));
    EXPECT_FALSE(parsed.id.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseImport,
    ::testing::Values(
        ParseCase{"fileName", "\n  Body line\n\n", "Design-Notes_2024", "Design Notes 2024", {}, "Body line"},
        ParseCase{"quotedTitleLosesBlanksAroundColon", "---\ntitle: \"Caching: a primer\"\n---\nText", "x", "Caching:a primer", {}, "Text"},
        ParseCase{"bracketTags", "---\ntags: [ai, notes, ]\n---\nB", "x", "x", {"ai", "notes"}, "B"},
        ParseCase{"bareTags", "---\ntags: ai,,notes\n---\nB", "x", "x", {"ai", "notes"}, "B"},
        ParseCase{"capitalKeysIgnored", "---\nTitle: Other\nTAGS: a\n---\nB", "my_file", "my file", {}, "B"},
        ParseCase{"unclosedKeepsWholeText", "---\ntitle: T\nbody", "f", "f", {}, "---\ntitle: T\nbody"},
        ParseCase{"emptyTitle", "---\ntitle:\n---\nB", "f", "", {}, "B"},
        ParseCase{"singleQuotesAndLaterOverride", "---\ntitle: 'One'\ntitle: 'Two'\ntags: a\ntags: [b, c]\n---\n\nB\n", "f", "Two", {"b", "c"}, "B"},
        ParseCase{"closingLineWithBlanks", "----\ntags: x\n \t---  \nB", "f", "f", {"x"}, "B"},
        ParseCase{"listFormYieldsNoTags", "---\ntags:\n- a\n- b\n---\nB", "f", "f", {}, "B"},
        ParseCase{"bodyHeadingsAndHashTagsIgnored", "# Heading\n#tag text", "f", "f", {}, "# Heading\n#tag text"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Repeater items hang in the item tree, not always under their QObject parent.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QUrl writeFile(const ScratchDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName());
}

class KnowledgeDrop : public VaultStandIn {
protected:
    std::unique_ptr<vault::ObsidianVaultService> service = makeService();
    KnowledgeDropCardModel card{service.get(), 300ms, nullptr};
    ScratchDir dir;
};

} // namespace

TEST_F(KnowledgeDrop, DropTakesTheFirstMarkdownFileWhateverTheCaseOfItsExtension)
{
    const QUrl upper = writeFile(dir, "NOTES.MD", "---\ntags: [a]\n---\nHello");
    const QUrl second = writeFile(dir, "other.md", "Other");
    EXPECT_FALSE(card.handleDrop({}));
    ASSERT_TRUE(card.handleDrop({upper, second}));
    ASSERT_TRUE(waitFor([&] { return card.importSheet() != nullptr; }));
    EXPECT_EQ(card.importSheet()->title(), "NOTES");
    EXPECT_EQ(card.importSheet()->tagsText(), "a");
    EXPECT_EQ(card.importSheet()->import().content, "Hello");
    EXPECT_EQ(card.uploadState(), "idle");

    // The same file again is a new review.
    const QUuid first = card.importSheet()->import().id;
    card.startImportFile(upper);
    ASSERT_TRUE(waitFor([&] { return card.importSheet() && card.importSheet()->import().id != first; }));
}

TEST_F(KnowledgeDrop, RefusedAndUnreadableFilesReportOnTheStatusLine)
{
    card.handleDroppedURL(std::nullopt);
    EXPECT_EQ(card.statusText(), "Only .md files are supported.");
    card.handleDrop({writeFile(dir, "notes.txt", "x")});
    EXPECT_EQ(card.statusText(), "Only .md files are supported.");
    card.handleDrop({QUrl("https://example.com/a.md")});
    EXPECT_EQ(card.statusText(), "Only .md files are supported.");

    card.handleDrop({writeFile(dir, "bad.md", QByteArray("caf\xe9 au lait"))});
    ASSERT_TRUE(waitFor([&] { return card.statusText() == "Could not read file."; }));
    EXPECT_EQ(card.importSheet(), nullptr);
    card.startImportFile(QUrl::fromLocalFile(dir.filePath("missing.md")));
    ASSERT_TRUE(waitFor([&] { return card.uploadState() == "error"; }));

    // Browse reads whatever it is given.
    card.startImportFile(writeFile(dir, "plain.txt", "words"));
    ASSERT_TRUE(waitFor([&] { return card.importSheet() != nullptr; }));
    EXPECT_EQ(card.importSheet()->title(), "plain");
    ASSERT_TRUE(waitFor([&] { return card.uploadState() == "idle"; }));
}

TEST_F(KnowledgeDrop, AnErrorTimerNeverRemovesALaterSuccess)
{
    card.showError("first");
    waitFor([] { return false; }, 150ms);
    card.importSucceeded("  Spaced title ");
    EXPECT_EQ(card.statusText(), "Added:   Spaced title ");
    // The error's timer fires at 300 ms and leaves the success alone.
    waitFor([] { return false; }, 250ms);
    EXPECT_EQ(card.uploadState(), "success");
    ASSERT_TRUE(waitFor([&] { return card.uploadState() == "idle"; }, 2s));

    // A second error is removed by the first one's timer.
    card.showError("one");
    waitFor([] { return false; }, 150ms);
    card.showError("two");
    ASSERT_TRUE(waitFor([&] { return card.uploadState() == "idle"; }, 250ms));
}

TEST_F(VaultStandIn, ImportSheetSendsTheReviewedNote)
{
    auto service = makeService();
    KnowledgeDropCardModel card(service.get(), 4s, nullptr);
    ScratchDir dir;
    card.startImportFile(writeFile(dir, "Cache-Notes.md", "---\ntags: [ai, notes]\n---\nBody text"));
    ASSERT_TRUE(waitFor([&] { return card.importSheet() != nullptr; }));
    KnowledgeImportSheetModel* sheet = card.importSheet();
    EXPECT_EQ(sheet->tagsText(), "ai, notes");
    EXPECT_EQ(sheet->subfolder(), "02_knowledge/notes");
    EXPECT_EQ(sheet->confidenceHint(), "100% — how reliable is this content?");

    sheet->setTitle("  ");
    EXPECT_FALSE(sheet->canSubmit());
    sheet->setTitle("  Caching wins ");
    sheet->setTagsText("a, b,, c ,");
    sheet->setSubfolder("02_knowledge");
    sheet->setConfidence(0.5);
    EXPECT_TRUE(sheet->confidenceHint().startsWith("50"));

    bool statsBeforeSuccess = false;
    QObject::connect(sheet, &KnowledgeImportSheetModel::succeeded, [&] { statsBeforeSuccess = service->stats().has_value(); });
    runTask(sheet->submit());
    EXPECT_TRUE(statsBeforeSuccess);
    EXPECT_EQ(card.statusText(), "Added:   Caching wins ");
    EXPECT_EQ(card.importSheet(), nullptr);

    const engine::NoteDetail note = runTask(engine::MarrowbyAPI::Vault::getNote("02_knowledge/Caching wins.md"));
    EXPECT_EQ(note.tags, (QList<QString>{"a", "b", "c"}));
    EXPECT_EQ(note.content, "Body text");
}

class KnowledgeSheetStandIn : public VaultStandIn {
protected:
    // The note as the stand-in returns it, with the fields the client records leave out.
    QJsonObject storedNote(const QString& path)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url("/api/vault/notes/" + path));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        QNetworkReply* reply = network.get(request);
        EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }));
        const QJsonObject note = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return note;
    }
};

TEST_F(KnowledgeSheetStandIn, PayloadAndStoredOptionalFields)
{
    auto service = makeService();
    vault::KnowledgeImport import{QUuid::createUuid(), "T", "c", {}};
    KnowledgeImportSheetModel sheet(import, service.get());
    EXPECT_FALSE(sheet.payload().toJson().contains("index_description"));
    EXPECT_EQ(sheet.payload().toJson().value("confidence").toDouble(), 1.0);
    sheet.setIndexDescription("  ");
    EXPECT_EQ(sheet.payload().toJson().value("index_description").toString(), "  ");
    EXPECT_EQ(KnowledgeImportSheetModel::splitTags(""), QList<QString>{});

    // The engine keeps what was sent.
    sheet.setIndexDescription("Explains T");
    sheet.setConfidence(0.75);
    runTask(sheet.submit());
    const QJsonObject stored = storedNote("02_knowledge/notes/T.md");
    EXPECT_EQ(stored.value("confidence").toDouble(), 0.75);
    EXPECT_EQ(stored.value("index_description").toString(), "Explains T");

    KnowledgeImportSheetModel bare(import, service.get());
    bare.setTitle("Bare");
    runTask(bare.submit());
    const QJsonObject bareNote = storedNote("02_knowledge/notes/Bare.md");
    EXPECT_EQ(bareNote.value("title").toString(), "Bare");
    EXPECT_FALSE(bareNote.contains("index_description"));
}

TEST_F(VaultStandIn, FailedAddKeepsTheFieldsAndTheNextAttemptHidesTheMessage)
{
    auto service = makeService();
    KnowledgeImportSheetModel sheet({QUuid::createUuid(), "Title", "content", {"x"}}, service.get());
    sheet.setIndexDescription("why");
    ASSERT_EQ(fault({{"method", "POST"}, {"path", "/api/vault/notes"}, {"status", 409}, {"body", "Note exists"}}), 201);
    QSignalSpy succeeded(&sheet, &KnowledgeImportSheetModel::succeeded);
    runTask(sheet.submit());
    EXPECT_TRUE(sheet.errorMessage().contains("Note exists")) << sheet.errorMessage().toStdString();
    EXPECT_FALSE(sheet.isSubmitting());
    EXPECT_EQ(sheet.title(), "Title");
    EXPECT_EQ(sheet.tagsText(), "x");
    EXPECT_EQ(sheet.indexDescription(), "why");
    EXPECT_EQ(succeeded.count(), 0);

    bool clearedAtStart = false;
    QObject::connect(&sheet, &KnowledgeImportSheetModel::changed, [&] {
        if (sheet.isSubmitting() && sheet.errorMessage().isEmpty())
            clearedAtStart = true;
    });
    runTask(sheet.submit());
    EXPECT_TRUE(clearedAtStart);
    EXPECT_EQ(succeeded.count(), 1);
}

TEST(KnowledgeImportSheet, ConfidenceHintAtEveryStepAndPreviewLength)
{
    KnowledgeImportSheetModel sheet({QUuid::createUuid(), "T", QString(600, u'a'), {}}, nullptr);
    for (int step = 0; step <= 10; ++step) {
        sheet.setConfidence(0.5 + step * KnowledgeImportSheetModel::confidenceStep);
        EXPECT_TRUE(sheet.confidenceHint().startsWith(QString::number(50 + step * 5) + "%")) << sheet.confidenceHint().toStdString();
    }
    EXPECT_EQ(sheet.previewText(), QString(600, u'a'));
    KnowledgeImportSheetModel longer({QUuid::createUuid(), "T", QString(601, u'a'), {}}, nullptr);
    EXPECT_EQ(longer.previewText(), QString(600, u'a') + "…");
    KnowledgeImportSheetModel empty({QUuid::createUuid(), "T", "", {}}, nullptr);
    EXPECT_EQ(empty.previewText(), "(empty)");
    EXPECT_TRUE(empty.previewIsEmpty());
    EXPECT_EQ(empty.payload().content, "");
}

TEST(KnowledgeViews, DropCardAndSheetLoadWithoutWarnings)
{
    vault::ObsidianVaultService service({});
    KnowledgeDropCardModel card(&service, 4s, nullptr);
    {
        QmlScene scene(QSize(600, 300));
        ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/KnowledgeDropCard.qml"), {{"viewModel", QVariant::fromValue(&card)}}));
        card.showError("Only .md files are supported.");
        auto* status = scene.rootItem()->findChild<QQuickItem*>("statusText");
        ASSERT_TRUE(status);
        EXPECT_EQ(status->property("text").toString(), "Only .md files are supported.");
        scene.expectNoWarnings();
    }
    KnowledgeImportSheetModel sheet({QUuid::createUuid(), "Title", "Body", {"a"}}, &service);
    QmlScene scene(QSize(600, 660));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Vault/KnowledgeImportSheet.qml"), {{"viewModel", QVariant::fromValue(&sheet)}}));
    auto* hint = scene.rootItem()->findChild<QQuickItem*>("confidenceHint");
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->property("text").toString(), "100% — how reliable is this content?");
    auto* root = findItem(scene.rootItem(), "location:02_knowledge");
    ASSERT_TRUE(root);
    QMetaObject::invokeMethod(root, "toggle");
    QMetaObject::invokeMethod(root, "toggled");
    EXPECT_EQ(sheet.subfolder(), "02_knowledge");
    scene.expectNoWarnings();
}
