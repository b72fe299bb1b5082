// The vault's QML rendered offscreen: the screen with the detail pane and both
// sheets loads without a warning and shows what its models hold.

#include "VaultFixture.h"

#include "tools/envvault/EnvVaultEntryDetailModel.h"
#include "tools/envvault/EnvVaultViewModel.h"
#include "tools/envvault/OwnerPasswordPrompt.h"
#include "tools/envvault/VaultClipboard.h"

#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace envvaulttest;
using namespace pellory::envvault;
using pellory::test::pollUntil;
using pellory::test::runTask;

TEST(EnvVaultViews, TheScreenItsDetailAndItsSheetsLoadCleanly)
{
    Vault v;
    v.add(QStringLiteral("E1"), QStringLiteral("API_KEY"), VaultEnvironment::production);
    v.add(QStringLiteral("E2"), QStringLiteral("DB_URL"), VaultEnvironment::development);
    auto* vm = new EnvVaultViewModel(v.service.get(), nullptr);
    auto* detail = new EnvVaultEntryDetailModel(v.service.get(), new VaultClipboard, nullptr);
    pellory::test::QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/EnvVault/EnvVaultView.qml")),
                                {{"vm", QVariant::fromValue(vm)}, {"detail", QVariant::fromValue(detail)}, {"loadOnShow", false}}));
    QObject* root = scene.rootObject();
    vm->setParent(root);
    detail->setParent(root);
    auto* detailView = root->findChild<QQuickItem*>(QStringLiteral("detailView"));
    ASSERT_NE(detailView, nullptr);
    EXPECT_FALSE(detailView->isVisible());

    vm->select(QStringLiteral("E1"));
    EXPECT_TRUE(detailView->isVisible());
    EXPECT_EQ(detail->entryRow().value(QStringLiteral("name")), QStringLiteral("API_KEY"));
    ASSERT_TRUE(pollUntil([&] { return !v.service->isLoading(); }));

    root->setProperty("showAddSheet", true);
    QObject* addSheet = root->property("addSheet").value<QObject*>();
    ASSERT_TRUE(pollUntil([&] { return addSheet->property("opened").toBool(); }, std::chrono::seconds(5)));
    detail->startEditing();
    detailView->setProperty("showRotateSheet", true);
    QObject* rotateSheet = detailView->property("rotateSheet").value<QObject*>();
    ASSERT_TRUE(pollUntil([&] { return rotateSheet->property("opened").toBool(); }, std::chrono::seconds(5)));
    scene.expectNoWarnings();
}

TEST(OwnerPasswordPrompt, AnswersTheWaitingQuestionOnce)
{
    OwnerPasswordPrompt prompt;
    std::optional<std::optional<QString>> answer;
    auto asking = [&]() -> QCoro::Task<> {
        QCoro::Task<std::optional<QString>> question = prompt.ask(QStringLiteral("Reveal the value of K"));
        answer = co_await std::move(question);
    };
    QCoro::Task<> first = asking();
    ASSERT_TRUE(pollUntil([&] { return prompt.isAsking(); }));
    EXPECT_EQ(prompt.reason(), QStringLiteral("Reveal the value of K"));
    EXPECT_EQ(runTask(prompt.ask(QStringLiteral("another"))), std::nullopt); // one at a time
    prompt.submit(QStringLiteral("pw"));
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, QStringLiteral("pw"));
    EXPECT_FALSE(prompt.isAsking());

    answer.reset();
    QCoro::Task<> second = asking();
    ASSERT_TRUE(pollUntil([&] { return prompt.isAsking(); }));
    prompt.cancel();
    prompt.cancel(); // nothing waits any more
    ASSERT_TRUE(pollUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}
