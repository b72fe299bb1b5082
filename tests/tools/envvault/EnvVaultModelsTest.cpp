// The vault screen's, sheets' and detail pane's models over a real database
// file, the in-memory secret store and the real clipboard (offscreen).

#include "VaultFixture.h"

#include "tools/envvault/EnvVaultEntryDetailModel.h"
#include "tools/envvault/EnvVaultSheetModels.h"
#include "tools/envvault/EnvVaultViewModel.h"
#include "tools/envvault/VaultClipboard.h"

#include "support/PollUntil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace envvaulttest;
using namespace pellory::envvault;
using pellory::test::pollUntil;
using pellory::test::runTask;

namespace {

QStringList names(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out.append(row.toMap().value(QStringLiteral("name")).toString());
    return out;
}

QStringList pillTexts(const QVariantList& pills)
{
    QStringList out;
    for (const QVariant& pill : pills) {
        const QVariantMap p = pill.toMap();
        out.append(p.value(QStringLiteral("label")).toString() + u' ' + p.value(QStringLiteral("count")).toString());
    }
    return out;
}

} // namespace

// ---- screen -------------------------------------------------------------------

TEST(EnvVaultScreen, PillsCountEveryEntryWhateverTheSearch)
{
    Vault v;
    v.add(QStringLiteral("1"), QStringLiteral("A"), VaultEnvironment::development);
    v.add(QStringLiteral("2"), QStringLiteral("B"), VaultEnvironment::development);
    v.add(QStringLiteral("3"), QStringLiteral("C"), VaultEnvironment::development);
    v.add(QStringLiteral("4"), QStringLiteral("D"), VaultEnvironment::production);
    EnvVaultViewModel vm(v.service.get(), nullptr);
    const QStringList expected{"All 4", "Development 3", "Staging 0", "Production 1", "Custom 0"};
    EXPECT_EQ(pillTexts(vm.pills()), expected);
    vm.setSearchText(QStringLiteral("zzz"));
    EXPECT_EQ(pillTexts(vm.pills()), expected);
    EXPECT_TRUE(vm.filteredEntries().isEmpty());

    vm.setSearchText(QString());
    vm.choosePill(QStringLiteral("production"));
    vm.choosePill(QStringLiteral("production")); // pressing it again keeps it
    EXPECT_EQ(vm.selectedEnvironment(), QStringLiteral("production"));
    EXPECT_EQ(names(vm.filteredEntries()), QStringList{QStringLiteral("D")});
    vm.choosePill(QString());
    EXPECT_EQ(vm.filteredEntries().size(), 4);
}

TEST(EnvVaultScreen, SearchFindsNamesDescriptionsAndTagsButNeverValues)
{
    Vault v;
    v.add(QStringLiteral("1"), QStringLiteral("STRIPE_KEY"), VaultEnvironment::development, QStringLiteral("payments"));
    v.add(QStringLiteral("2"), QStringLiteral("OTHER"), VaultEnvironment::development);
    runTask(v.service->updateEntry(QStringLiteral("2"), QStringLiteral("OTHER"), QStringLiteral("desc"), true,
                                   {QStringLiteral("payments")}));
    EnvVaultViewModel vm(v.service.get(), nullptr);
    vm.setSearchText(QStringLiteral("paym"));
    EXPECT_EQ(names(vm.filteredEntries()), QStringList{QStringLiteral("OTHER")}); // the tag, not the value
    vm.setSearchText(QStringLiteral("stripe"));
    EXPECT_EQ(names(vm.filteredEntries()), QStringList{QStringLiteral("STRIPE_KEY")});
}

TEST(EnvVaultScreen, DeletingTheSelectedEntryShowsThePlaceholderAtOnce)
{
    Vault v;
    v.add(QStringLiteral("1"), QStringLiteral("A"), VaultEnvironment::development);
    EnvVaultViewModel vm(v.service.get(), nullptr);
    vm.select(QStringLiteral("1"));
    EXPECT_EQ(vm.selectedEntryRow().value(QStringLiteral("badge")), QStringLiteral("DEV"));
    runTask(v.service->deleteEntry(QStringLiteral("1")));
    vm.entryDeleted();
    EXPECT_TRUE(vm.selectedId().isEmpty());
    ASSERT_TRUE(pollUntil([&] { return !v.service->isLoading(); }));
    EXPECT_TRUE(vm.filteredEntries().isEmpty());
}

// ---- add sheet -----------------------------------------------------------------

TEST(EnvVaultAddSheet, NamesNormaliseAndTagsTrimLowerAndStayUnique)
{
    Vault v;
    EnvVaultAddSheetModel sheet(v.service.get(), nullptr);
    sheet.typeName(QStringLiteral("my api key"));
    EXPECT_EQ(sheet.name(), QStringLiteral("MY_API_KEY"));
    sheet.setValue(QStringLiteral("   "));
    EXPECT_TRUE(sheet.canSave());
    sheet.setValue(QString());
    EXPECT_FALSE(sheet.canSave());

    sheet.setTagInput(QStringLiteral(" Backend "));
    sheet.addTag();
    sheet.setTagInput(QStringLiteral("BACKEND"));
    sheet.addTag();
    sheet.setTagInput(QStringLiteral(" \t"));
    sheet.addTag();
    EXPECT_EQ(sheet.tags(), QStringList{QStringLiteral("backend")});
    EXPECT_TRUE(sheet.tagInput().isEmpty());
}

TEST(EnvVaultAddSheet, SavesTheValueAsTypedWithHistoryAndLinksInTheOrderChosen)
{
    Vault v;
    v.addProject(QStringLiteral("PA"), QStringLiteral("Alpha"));
    v.addProject(QStringLiteral("PB"), QStringLiteral("Beta"));
    EnvVaultAddSheetModel sheet(v.service.get(), nullptr);
    runTask(sheet.loadProjectsNow());
    sheet.typeName(QStringLiteral("db url"));
    sheet.setValue(QStringLiteral("  spaced  "));
    sheet.setProjectSelected(QStringLiteral("PB"), true);
    sheet.setProjectSelected(QStringLiteral("PA"), true);
    int saved = 0;
    QObject::connect(&sheet, &EnvVaultAddSheetModel::saved, [&] { ++saved; });
    EXPECT_TRUE(runTask(sheet.saveNow()));
    EXPECT_EQ(saved, 1);

    ASSERT_EQ(v.service->entries().size(), 1);
    const EnvVaultEntry entry = v.service->entries().first();
    EXPECT_EQ(entry.name, QStringLiteral("DB_URL"));
    EXPECT_EQ(v.item(entry), QStringLiteral("  spaced  "));
    const auto history = v.history(entry.id);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().changeType, data::VaultChangeType::created);
    const auto links = v.links(entry.id);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0).projectLabel, QStringLiteral("Beta"));
    EXPECT_EQ(links.at(1).projectLabel, QStringLiteral("Alpha"));
    EXPECT_EQ(v.pushes.last(), (QMap<QString, QString>{{QStringLiteral("DB_URL"), QStringLiteral("  spaced  ")}}));
}

TEST(EnvVaultAddSheet, ASecretStoreFailureWritesNoRow)
{
    Vault v;
    v.store->failReplace(data::keychain_status::authFailed);
    EnvVaultAddSheetModel sheet(v.service.get(), nullptr);
    sheet.typeName(QStringLiteral("K"));
    sheet.setValue(QStringLiteral("v"));
    EXPECT_FALSE(runTask(sheet.saveNow()));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("Keychain save failed (OSStatus -25293)"));
    EXPECT_FALSE(sheet.isSaving());
    EXPECT_EQ(v.count(QStringLiteral("envvault_entries")), 0);
}

TEST(EnvVaultAddSheet, AFailedEntryInsertTakesTheWrittenItemBack)
{
    Vault v;
    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("ALTER TABLE envvault_entries RENAME TO parked"));
    });
    EnvVaultAddSheetModel sheet(v.service.get(), nullptr);
    sheet.typeName(QStringLiteral("K"));
    sheet.setValue(QStringLiteral("v"));
    EXPECT_FALSE(runTask(sheet.saveNow()));
    EXPECT_TRUE(sheet.errorMessage().contains(QStringLiteral("no such table")));
    EXPECT_TRUE(v.store->accounts(kService).isEmpty());
    EXPECT_EQ(sheet.name(), QStringLiteral("K")); // the fields stay for another try
}

// ---- rotate sheet ----------------------------------------------------------------

TEST(EnvVaultRotateSheet, TheNoteIsTrimmedTheValueIsNot)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::staging);
    EnvVaultRotateSheetModel sheet(v.service.get(), nullptr);
    sheet.setEntry(entry);
    EXPECT_EQ(sheet.environmentLabel(), QStringLiteral("Staging"));
    EXPECT_FALSE(sheet.canRotate());
    sheet.setNewValue(QStringLiteral(" new "));
    sheet.setNote(QStringLiteral("  quarterly \t"));
    int rotated = 0;
    QObject::connect(&sheet, &EnvVaultRotateSheetModel::rotated, [&] { ++rotated; });
    EXPECT_TRUE(runTask(sheet.rotateNow()));
    EXPECT_EQ(rotated, 1);
    EXPECT_EQ(v.item(entry), QStringLiteral(" new "));
    EXPECT_EQ(v.history(QStringLiteral("E1")).first().note, QStringLiteral("quarterly"));
}

TEST(EnvVaultRotateSheet, AFailureShowsItsMessageAndTheNextTryClearsIt)
{
    Vault v;
    const EnvVaultEntry entry = v.add(QStringLiteral("E1"), QStringLiteral("K"), VaultEnvironment::staging);
    EnvVaultRotateSheetModel sheet(v.service.get(), nullptr);
    sheet.setEntry(entry);
    sheet.setNewValue(QStringLiteral("x"));
    v.store->failReplace(data::keychain_status::authFailed);
    EXPECT_FALSE(runTask(sheet.rotateNow()));
    EXPECT_EQ(sheet.errorMessage(), QStringLiteral("Keychain save failed (OSStatus -25293)"));
    v.store->failReplace(0, QStringLiteral("nothing-matches"));
    EXPECT_TRUE(runTask(sheet.rotateNow()));
    EXPECT_TRUE(sheet.errorMessage().isEmpty());
}

// ---- detail pane -----------------------------------------------------------------

class EnvVaultDetail : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = v.add(QStringLiteral("E1"), QStringLiteral("FIRST"), VaultEnvironment::development, QStringLiteral("one"));
        second = v.add(QStringLiteral("E2"), QStringLiteral("SECOND"), VaultEnvironment::development, QStringLiteral("two"));
        detail = std::make_unique<EnvVaultEntryDetailModel>(v.service.get(), &clipboard, nullptr);
    }
    void show(const EnvVaultEntry& entry)
    {
        detail->setEntry(entry);
        runTask(detail->load());
    }

    Vault v;
    VaultClipboard clipboard{std::chrono::milliseconds(1000)};
    EnvVaultEntry first;
    EnvVaultEntry second;
    std::unique_ptr<EnvVaultEntryDetailModel> detail;
};

TEST_F(EnvVaultDetail, TheMaskIsTwentyBulletsAndAnotherEntryStartsMaskedAndOutOfEditMode)
{
    EXPECT_EQ(EnvVaultEntryDetailModel::maskedValue(), QString(20, QChar(0x2022)));
    show(first);
    runTask(detail->revealNow());
    EXPECT_EQ(detail->revealedValue(), QStringLiteral("one"));
    detail->startEditing();
    detail->typeName(QStringLiteral("db host"));
    EXPECT_EQ(detail->editName(), QStringLiteral("DB_HOST"));
    show(second);
    EXPECT_FALSE(detail->isRevealed());
    EXPECT_FALSE(detail->isEditing());
    EXPECT_EQ(detail->entryRow().value(QStringLiteral("name")), QStringLiteral("SECOND"));
}

TEST_F(EnvVaultDetail, CopyingTwiceClearsOnlyAfterTheSecondCopysWait)
{
    QClipboard* system = QGuiApplication::clipboard();
    show(first);
    runTask(detail->revealNow());
    detail->copyValue();
    EXPECT_EQ(system->text(), QStringLiteral("one"));
    EXPECT_EQ(system->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    pollUntil([] { return false; }, std::chrono::milliseconds(700));
    detail->copyValue(); // restarts the wait
    pollUntil([] { return false; }, std::chrono::milliseconds(700));
    EXPECT_EQ(system->text(), QStringLiteral("one")); // past the first copy's wait
    EXPECT_EQ(detail->copyTitle(), QStringLiteral("Copy"));
    ASSERT_TRUE(pollUntil([&] { return detail->copyTitle() == QStringLiteral("Cleared"); }, std::chrono::seconds(5)));
    EXPECT_TRUE(system->text().isEmpty());
}

TEST_F(EnvVaultDetail, SomethingCopiedMeanwhileStaysOnTheClipboard)
{
    QClipboard* system = QGuiApplication::clipboard();
    show(first);
    runTask(detail->revealNow());
    detail->copyValue();
    system->setText(QStringLiteral("mine"));
    ASSERT_TRUE(pollUntil([&] { return detail->copyTitle() == QStringLiteral("Cleared"); }, std::chrono::seconds(5)));
    EXPECT_EQ(system->text(), QStringLiteral("mine"));
}

TEST_F(EnvVaultDetail, ASaveWritesTheLinkChangesAndLeavesEditMode)
{
    v.addProject(QStringLiteral("PA"), QStringLiteral("Alpha"), QStringLiteral("/src/alpha"));
    v.addProject(QStringLiteral("PB"), QStringLiteral("Beta"));
    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        const QDateTime at = QDateTime::currentDateTimeUtc();
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L1"), QStringLiteral("E1"), QStringLiteral("PA"), QStringLiteral("Alpha"), false, at});
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L2"), QStringLiteral("E1"), QStringLiteral("PA"), QStringLiteral("Alpha"), false, at});
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L3"), QStringLiteral("E1"), QStringLiteral("PA"), QStringLiteral("Alpha"), true, at});
        data::insertRecord(c, data::EnvVaultProjectLink{QStringLiteral("L4"), QStringLiteral("E1"), std::nullopt, QString(), false, at});
    });
    show(first);
    EXPECT_EQ(detail->confirmedLinkRows().size(), 3);
    EXPECT_EQ(names(detail->confirmedLinkRows()), (QStringList{"Alpha", "Alpha", "Unknown"}));
    detail->startEditing();
    detail->toggleProject(QStringLiteral("PA")); // off: both confirmed links to it go
    detail->toggleProject(QStringLiteral("PB")); // on
    detail->toggleProject(QStringLiteral("GONE")); // no such project: nothing written
    runTask(detail->saveEditsNow());
    EXPECT_FALSE(detail->isEditing());
    QStringList kept;
    for (const data::EnvVaultProjectLink& link : v.links(QStringLiteral("E1")))
        kept.append(link.projectLabel + (link.autoDetected ? QStringLiteral("?") : QString()));
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"", "Alpha?", "Beta"}));
    EXPECT_EQ(v.history(QStringLiteral("E1")).size(), 1);
}

TEST_F(EnvVaultDetail, AFailedMetadataSaveKeepsEditModeTheFieldsAndTheLinks)
{
    v.addProject(QStringLiteral("PB"), QStringLiteral("Beta"));
    show(first);
    detail->startEditing();
    detail->typeName(QStringLiteral("renamed"));
    detail->toggleProject(QStringLiteral("PB"));
    v.database->dbQueue().write([](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON envvault_entries BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    });
    runTask(detail->saveEditsNow());
    EXPECT_TRUE(detail->isEditing());
    EXPECT_FALSE(detail->isSavingEdit());
    EXPECT_EQ(detail->editName(), QStringLiteral("RENAMED"));
    EXPECT_TRUE(detail->editError().contains(QStringLiteral("refused")));
    EXPECT_TRUE(v.links(QStringLiteral("E1")).isEmpty());
}

TEST_F(EnvVaultDetail, ANameOfTabsOnlyCannotBeSavedButUnderscoresCan)
{
    show(first);
    detail->startEditing();
    detail->typeName(QStringLiteral("\t\t"));
    EXPECT_FALSE(detail->canSaveEdit());
    detail->typeName(QStringLiteral("   "));
    EXPECT_EQ(detail->editName(), QStringLiteral("___"));
    EXPECT_TRUE(detail->canSaveEdit());
    detail->setEditTagInput(QStringLiteral(" Backend "));
    detail->addTag();
    detail->setEditTagInput(QStringLiteral("backend"));
    detail->addTag();
    EXPECT_EQ(detail->editTags(), QStringList{QStringLiteral("backend")});
}
