// The new issue sheet against the loopback GitHub fake: what is sent, the
// success line with and without a link, failures after a success.
#include "GitHubTestWorld.h"

#include "integrations/github/workspace/NewIssueSheetModel.h"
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

QByteArray issue(int number, bool withURL)
{
    QByteArray json = R"({"id":)" + QByteArray::number(number + 500) + R"(,"number":)" + QByteArray::number(number)
        + R"(,"title":"t","state":"open","user":{"id":2,"login":"u"},"labels":[],"assignees":[],)"
          R"("created_at":"2025-01-01T00:00:00Z","updated_at":"2025-01-01T00:00:00Z","comments":0)";
    if (withURL)
        json += R"(,"html_url":"https://github.com/octo/app/issues/)" + QByteArray::number(number) + "\"";
    return json + "}";
}

QJsonObject lastBody(const FakeHttpServer& server)
{
    for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
        if (it->method == "POST")
            return QJsonDocument::fromJson(it->body).object();
    return {};
}

} // namespace

TEST(NewIssueSheet, SendsTheTitleUnchangedAndTheBodyOnlyWhenNotEmpty)
{
    const struct {
        QString title, body;
        QJsonObject expected;
    } cases[] = {
        {u"Crash"_s, QString(), {{u"title"_s, u"Crash"_s}}},
        {u"   "_s, u" "_s, {{u"title"_s, u"   "_s}, {u"body"_s, u" "_s}}},
        {u"Crash"_s, u"Steps:\n1. open"_s, {{u"title"_s, u"Crash"_s}, {u"body"_s, u"Steps:\n1. open"_s}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        pellory::test::GitHubWorld world;
        world.github.on("POST", "/repos/octo/app/issues", Response::json(201, issue(12, true)));
        NewIssueSheetModel model(world.service, u"octo"_s, u"app"_s);
        model.setTitle(c.title);
        model.setIssueBody(c.body);
        pellory::test::runTask(model.createIssue());
        EXPECT_EQ(lastBody(world.github), c.expected);
        EXPECT_TRUE(model.hasCreatedIssue());
        EXPECT_EQ(model.createdNumber(), 12);
        EXPECT_EQ(model.createdURL(), QUrl(u"https://github.com/octo/app/issues/12"_s));
        EXPECT_FALSE(model.isCreating());
        EXPECT_EQ(model.title(), c.title); // the inputs stay
    }
}

TEST(NewIssueSheet, ASecondIssueReplacesTheLineAndAFailureKeepsIt)
{
    pellory::test::GitHubWorld world;
    // One scripted answer per press, in order.
    world.github.enqueue(Response::json(201, issue(12, false)));
    world.github.enqueue(Response::json(201, issue(13, true)));
    world.github.enqueue(Response::json(422, R"({"message":"Validation Failed"})"));
    NewIssueSheetModel model(world.service, u"octo"_s, u"app"_s);
    model.setTitle(u"Crash"_s);
    pellory::test::runTask(model.createIssue());
    EXPECT_EQ(model.createdNumber(), 12);
    EXPECT_TRUE(model.createdURL().isEmpty());

    pellory::test::runTask(model.createIssue());
    EXPECT_EQ(model.createdNumber(), 13);

    pellory::test::runTask(model.createIssue());
    EXPECT_TRUE(model.errorMessage().contains(u"Validation Failed"_s)) << model.errorMessage().toStdString();
    EXPECT_TRUE(model.hasCreatedIssue());
    EXPECT_EQ(model.createdNumber(), 13);
    EXPECT_FALSE(model.isCreating());
}

TEST(NewIssueSheet, SheetShowsTheLineWithoutALinkWhenThereIsNoAddress)
{
    pellory::test::GitHubWorld world;
    world.github.on("POST", "/repos/octo/app/issues", Response::json(201, issue(8957, false)));
    NewIssueSheetModel model(world.service, u"octo"_s, u"app"_s);
    pellory::test::QmlScene scene(QSize(480, 500));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/GitHub/Workspace/NewIssueSheet.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    QObject* root = scene.rootObject();
    auto* create = root->findChild<QQuickItem*>(u"createButton"_s);
    ASSERT_TRUE(create);
    EXPECT_FALSE(create->isEnabled());
    model.setTitle(u" "_s);
    EXPECT_TRUE(create->isEnabled());
    pellory::test::runTask(model.createIssue());
    EXPECT_TRUE(root->findChild<QQuickItem*>(u"successLine"_s)->isVisible());
    EXPECT_EQ(root->findChild<QQuickItem*>(u"successText"_s)->property("text").toString(), u"Created issue #8957"_s);
    EXPECT_FALSE(root->findChild<QQuickItem*>(u"openLink"_s)->isVisible());
    EXPECT_TRUE(create->isEnabled());
    scene.expectNoWarnings();
}
