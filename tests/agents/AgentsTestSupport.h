#pragma once

// Shared pieces of the agent tests: the stand-in with the engine client
// pointed at it, requests sent to it directly, and finding and clicking items
// of an offscreen scene.

#include "engine/client/EngineConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <chrono>

namespace pellory::test {

struct HttpResult {
    int status = 0;
    QJsonValue json;
};

// One request to the stand-in with its token, waited for.
inline HttpResult callEngine(const MarrowbyProcess& engine, const QByteArray& method, const QString& path,
                             const QJsonValue& body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request(engine.url(path));
    request.setRawHeader("Authorization", "Bearer " + engine.token());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QByteArray bytes;
    if (body.isObject())
        bytes = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = network.sendCustomRequest(request, method, bytes);
    pollUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(20));
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    result.json = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    reply->deleteLater();
    return result;
}

// The engine client pointed at a running stand-in for each test.
class StandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }

    // Creates an agent from a template name; its id.
    QString createAgent(const QString& name)
    {
        const HttpResult created = callEngine(engine, "POST", QStringLiteral("/api/agents"),
                                              QJsonObject{{QStringLiteral("manifest_toml"), QString()},
                                                          {QStringLiteral("template"), name}});
        EXPECT_EQ(created.status, 201);
        return created.json.toObject().value(QStringLiteral("agent_id")).toString();
    }
    // Scripts a fault (see the stand-in's test-control routes).
    void addFault(const QJsonObject& fault)
    {
        ASSERT_EQ(callEngine(engine, "POST", QStringLiteral("/api/test/faults"), fault).status, 201);
    }

    MarrowbyProcess engine;
};

inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Searches the whole window, pop-ups included.
inline QQuickItem* findItem(QmlScene& scene, const QString& name)
{
    QQuickItem* item = findItem(scene.window()->contentItem(), name);
    EXPECT_NE(item, nullptr) << "no item named " << name.toStdString();
    return item;
}

inline bool isShown(QQuickItem* item)
{
    if (!item)
        return false;
    for (QQuickItem* it = item; it; it = it->parentItem())
        if (!it->isVisible() || it->opacity() == 0)
            return false;
    return true;
}

inline void clickItem(QmlScene& scene, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

} // namespace pellory::test
