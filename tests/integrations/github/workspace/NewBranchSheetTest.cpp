// The new branch sheet against the loopback GitHub fake: what is sent, the
// confirmation and the closing, the refusals and a sheet closed mid-request.
#include "GitHubTestWorld.h"

#include "integrations/github/workspace/NewBranchSheetModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeHttpServer;
using Response = FakeHttpServer::Response;

namespace {

GitHubBranch branch(const QString& name, std::optional<QString> sha)
{
    GitHubBranch b;
    b.name = name;
    if (sha)
        b.commit = GitHubBranch::BranchCommitRef{*sha, std::nullopt};
    return b;
}

const QList<GitHubBranch> kBranches{branch(u"develop"_s, u"d1"_s), branch(u"main"_s, u"m1"_s),
                                    branch(u"bare"_s, std::nullopt)};

QList<FakeHttpServer::Request> posts(const FakeHttpServer& server)
{
    QList<FakeHttpServer::Request> found;
    for (const auto& request : server.requests())
        if (request.method == "POST")
            found.append(request);
    return found;
}

} // namespace

TEST(NewBranchSheet, FirstBranchIsTheBaseAndTheButtonNeedsANameAndABase)
{
    pellory::test::GitHubWorld world;
    NewBranchSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches);
    model.appear();
    EXPECT_EQ(model.baseIndex(), 0); // the first given, not the default branch
    EXPECT_FALSE(model.canCreate());
    model.setBranchName(u"   "_s);
    EXPECT_TRUE(model.canCreate());
    model.setBaseIndex(-1);
    EXPECT_FALSE(model.canCreate());

    NewBranchSheetModel empty(world.service, u"octo"_s, u"app"_s, {});
    empty.appear();
    empty.setBranchName(u"x"_s);
    EXPECT_EQ(empty.baseIndex(), -1);
    EXPECT_FALSE(empty.canCreate());
}

TEST(NewBranchSheet, ABaseWithoutACommitIsRefusedWithoutARequest)
{
    pellory::test::GitHubWorld world;
    NewBranchSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches);
    model.setBranchName(u"feature/x"_s);
    QSignalSpy creating(&model, &NewBranchSheetModel::isCreatingChanged);
    model.setBaseIndex(2);
    pellory::test::runTask(model.createBranch());
    EXPECT_EQ(model.errorMessage(), u"No base branch SHA available"_s);
    EXPECT_EQ(creating.count(), 0);
    model.setBaseIndex(-1);
    pellory::test::runTask(model.createBranch());
    EXPECT_EQ(model.errorMessage(), u"No base branch SHA available"_s);
    EXPECT_TRUE(world.github.requests().isEmpty());
}

TEST(NewBranchSheet, SendsTheNameUnchangedConfirmsForASecondThenCloses)
{
    for (const QString& name : {u"feature/x"_s, u"  "_s, u"refs/heads/odd name"_s}) {
        SCOPED_TRACE(name.toStdString());
        pellory::test::GitHubWorld world;
        world.github.on("POST", "/repos/octo%20x/app/git/refs",
                        Response::json(201, R"({"ref":"refs/heads/feature/x","object":{"sha":"m1"}})"));
        NewBranchSheetModel model(world.service, u"octo x"_s, u"app"_s, kBranches);
        model.appear();
        model.setBaseIndex(1);
        model.setBranchName(name);
        QSignalSpy dismissed(&model, &NewBranchSheetModel::dismissRequested);
        model.startCreate();
        EXPECT_TRUE(model.isCreating());
        ASSERT_TRUE(pellory::test::pollUntil([&] { return !model.successMessage().isEmpty(); }));
        EXPECT_EQ(model.successMessage(), u"Created branch: refs/heads/feature/x"_s);
        EXPECT_TRUE(model.isCreating());
        EXPECT_EQ(dismissed.count(), 0);
        // Half the pause later the confirmation still stands.
        QTest::qWait(500);
        EXPECT_EQ(dismissed.count(), 0);
        EXPECT_TRUE(model.isCreating());
        ASSERT_TRUE(pellory::test::pollUntil([&] { return dismissed.count() == 1; }));
        EXPECT_FALSE(model.isCreating());

        const auto sent = posts(world.github);
        ASSERT_EQ(sent.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
        EXPECT_EQ(body, (QJsonObject{{u"ref"_s, u"refs/heads/"_s + name}, {u"sha"_s, u"m1"_s}}));
    }
}

TEST(NewBranchSheet, ARefusalIsShownAndClearedByTheNextAttempt)
{
    pellory::test::GitHubWorld world;
    world.github.on("POST", "/repos/octo/app/git/refs",
                    Response::json(422, R"({"message":"Reference already exists"})"));
    NewBranchSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches);
    model.appear();
    model.setBranchName(u"main"_s);
    QSignalSpy dismissed(&model, &NewBranchSheetModel::dismissRequested);
    pellory::test::runTask(model.createBranch());
    EXPECT_FALSE(model.errorMessage().isEmpty());
    EXPECT_TRUE(model.errorMessage().contains(u"Reference already exists"_s)) << model.errorMessage().toStdString();
    EXPECT_FALSE(model.isCreating());
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(model.branchName(), u"main"_s); // the input stays

    // The next press clears the text as its request starts.
    model.startCreate();
    EXPECT_TRUE(model.errorMessage().isEmpty());
    EXPECT_TRUE(model.isCreating());
}

TEST(NewBranchSheet, ASheetClosedDuringItsRequestShowsTheOutcomeNowhere)
{
    pellory::test::GitHubWorld world;
    world.github.on("POST", "/repos/octo/app/git/refs",
                    Response(201).pause(std::chrono::milliseconds(200)).body(R"({"ref":"refs/heads/x","object":{"sha":"m1"}})"));
    auto* model = new NewBranchSheetModel(world.service, u"octo"_s, u"app"_s, kBranches);
    model->appear();
    model->setBranchName(u"x"_s);
    model->startCreate();
    delete model;
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !world.github.requests().isEmpty(); }));
    QTest::qWait(400); // the answer arrives and lands nowhere
    SUCCEED();
}

TEST(NewBranchSheet, SheetLoadsCleanAndShowsErrorsInDanger)
{
    pellory::test::GitHubWorld world;
    NewBranchSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches);
    pellory::test::QmlScene scene(QSize(420, 400));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/GitHub/Workspace/NewBranchSheet.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    auto* picker = scene.rootObject()->findChild<QQuickItem*>(u"basePicker"_s);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("currentText").toString(), u"develop"_s);
    EXPECT_EQ(picker->property("count").toInt(), 4);
    auto* create = scene.rootObject()->findChild<QQuickItem*>(u"createButton"_s);
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled());
    model.setBaseIndex(2);
    model.setBranchName(u"x"_s);
    EXPECT_TRUE(create->isEnabled());
    pellory::test::runTask(model.createBranch());
    auto* error = scene.rootObject()->findChild<QQuickItem*>(u"errorText"_s);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("text").toString(), u"No base branch SHA available"_s);
    scene.expectNoWarnings();
}
