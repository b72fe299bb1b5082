// The new pull request sheet against the loopback GitHub fake: the base
// preselected by name, what is sent, refusals, the success line.
#include "GitHubTestWorld.h"

#include "integrations/github/workspace/NewPRSheetModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeHttpServer;
using Response = FakeHttpServer::Response;

namespace {

GitHubBranch branch(const QString& name, const QString& sha)
{
    GitHubBranch b;
    b.name = name;
    b.commit = GitHubBranch::BranchCommitRef{sha, std::nullopt};
    return b;
}

const QList<GitHubBranch> kBranches{branch(u"feature/x"_s, u"f1"_s), branch(u"main"_s, u"m1"_s),
                                    branch(u"main"_s, u"m2"_s)};

QByteArray pull(int number)
{
    return R"({"id":)" + QByteArray::number(number + 900) + R"(,"number":)" + QByteArray::number(number)
        + R"(,"title":"t","state":"open","user":{"id":2,"login":"u"},"labels":[],)"
          R"("created_at":"2025-01-01T00:00:00Z","updated_at":"2025-01-01T00:00:00Z","draft":false,)"
          R"("html_url":"https://github.com/octo/app/pull/)" + QByteArray::number(number) + R"("})";
}

QList<QJsonObject> sentBodies(const FakeHttpServer& server)
{
    QList<QJsonObject> bodies;
    for (const auto& request : server.requests())
        if (request.method == "POST")
            bodies.append(QJsonDocument::fromJson(request.body).object());
    return bodies;
}

} // namespace

TEST(NewPRSheet, TheBaseIsTheFirstBranchNamedLikeTheDefault)
{
    pellory::test::GitHubWorld world;
    NewPRSheetModel named(world.service, u"octo"_s, u"app"_s, kBranches, u"main"_s);
    named.appear();
    EXPECT_EQ(named.baseIndex(), 1);
    EXPECT_EQ(named.headIndex(), -1);

    NewPRSheetModel unnamed(world.service, u"octo"_s, u"app"_s, kBranches, u"trunk"_s);
    unnamed.appear();
    EXPECT_EQ(unnamed.baseIndex(), -1);

    NewPRSheetModel empty(world.service, u"octo"_s, u"app"_s, {}, u"main"_s);
    empty.appear();
    empty.setTitle(u"x"_s);
    empty.setHeadIndex(0);
    EXPECT_EQ(empty.baseIndex(), -1);
    EXPECT_FALSE(empty.canCreate());
}

TEST(NewPRSheet, SendsTitleBranchesDraftAlwaysAndBodyOnlyWhenNotEmpty)
{
    pellory::test::GitHubWorld world;
    world.github.enqueue(Response::json(201, pull(41)));
    world.github.enqueue(Response::json(201, pull(42)));
    NewPRSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches, u"main"_s);
    model.appear();
    model.setTitle(u"  "_s);
    EXPECT_FALSE(model.canCreate());
    model.setHeadIndex(0);
    EXPECT_TRUE(model.canCreate());
    pellory::test::runTask(model.createPR());
    EXPECT_EQ(model.createdNumber(), 41);

    model.setDraft(true);
    model.setPrBody(u" "_s);
    pellory::test::runTask(model.createPR());
    EXPECT_EQ(model.createdNumber(), 42);
    EXPECT_EQ(model.createdURL(), QUrl(u"https://github.com/octo/app/pull/42"_s));

    const auto bodies = sentBodies(world.github);
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0], (QJsonObject{{u"title"_s, u"  "_s}, {u"head"_s, u"feature/x"_s}, {u"base"_s, u"main"_s},
                                      {u"draft"_s, false}}));
    EXPECT_EQ(bodies[1], (QJsonObject{{u"title"_s, u"  "_s}, {u"head"_s, u"feature/x"_s}, {u"base"_s, u"main"_s},
                                      {u"draft"_s, true}, {u"body"_s, u" "_s}}));
    EXPECT_EQ(world.github.requests().last().path(), QByteArray("/repos/octo/app/pulls"));
}

TEST(NewPRSheet, WithoutBothBranchesNothingHappensAndARefusalIsShown)
{
    pellory::test::GitHubWorld world;
    world.github.enqueue(Response::json(422, R"({"message":"No commits between main and main"})"));
    NewPRSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches, u"main"_s);
    model.setTitle(u"Same"_s);
    pellory::test::runTask(model.createPR());
    EXPECT_TRUE(world.github.requests().isEmpty());
    EXPECT_FALSE(model.isCreating());

    model.appear();
    model.setHeadIndex(1); // head equals base: allowed, GitHub decides
    EXPECT_TRUE(model.canCreate());
    pellory::test::runTask(model.createPR());
    EXPECT_TRUE(model.errorMessage().contains(u"No commits between main and main"_s)) << model.errorMessage().toStdString();
    EXPECT_FALSE(model.hasCreatedPR());
    EXPECT_EQ(model.title(), u"Same"_s);
}

TEST(NewPRSheet, SheetLoadsCleanWithBothPickers)
{
    pellory::test::GitHubWorld world;
    NewPRSheetModel model(world.service, u"octo"_s, u"app"_s, kBranches, u"main"_s);
    pellory::test::QmlScene scene(QSize(520, 640));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/GitHub/Workspace/NewPRSheet.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    QObject* root = scene.rootObject();
    auto* head = root->findChild<QQuickItem*>(u"headPicker"_s);
    auto* base = root->findChild<QQuickItem*>(u"basePicker"_s);
    ASSERT_TRUE(head && base);
    EXPECT_EQ(head->property("currentText").toString(), u"Select branch"_s);
    EXPECT_EQ(base->property("currentText").toString(), u"main"_s);
    EXPECT_EQ(base->property("count").toInt(), 4);
    auto* create = root->findChild<QQuickItem*>(u"createButton"_s);
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled());
    model.setTitle(u"t"_s);
    model.setHeadIndex(0);
    EXPECT_TRUE(create->isEnabled());
    scene.expectNoWarnings();
}
