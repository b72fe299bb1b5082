#pragma once

// The engine stand-in with a connected vault, seeded through the engine
// client, and an Obsidian application that records what it was handed.

#include "engine/client/MarrowbyAPI.h"
#include "support/MarrowbyProcess.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/vault/ObsidianVaultService.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace pellory::test {

struct RecordingObsidian : vault::ObsidianApp {
    bool installed = true;
    QList<QUrl> opened;
    bool isInstalled() const override { return installed; }
    void open(const QUrl& url) override { opened.append(url); }
};

inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    return pollUntil(condition, timeout);
}

class VaultStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
        runTask(engine::MarrowbyAPI::Vault::setup(QStringLiteral("/home/u/My Vault"), false));
    }

    std::unique_ptr<vault::ObsidianVaultService> makeService()
    {
        vault::ObsidianVaultService::Options options;
        options.app = obsidian;
        options.obsidianSettings = [this] { return settings; };
        options.searchDebounce = std::chrono::milliseconds(300);
        options.reindexDelay = std::chrono::milliseconds(50);
        return std::make_unique<vault::ObsidianVaultService>(std::move(options));
    }

    void addNote(const QString& folder, const QString& title, const QString& content = {}, const QList<QString>& tags = {})
    {
        engine::NoteCreatePayload note;
        note.folder = folder;
        note.title = title;
        note.content = content;
        note.tags = tags;
        runTask(engine::MarrowbyAPI::Vault::createNote(note));
    }

    // Scripts the stand-in's next answer to `path` (see its test-control routes).
    int fault(const QJsonObject& body)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(engine.url(QStringLiteral("/api/test/faults")));
        request.setRawHeader("Authorization", "Bearer " + engine.token());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        waitFor([reply] { return reply->isFinished(); });
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    MarrowbyProcess engine;
    std::shared_ptr<RecordingObsidian> obsidian = std::make_shared<RecordingObsidian>();
    std::optional<QMap<QString, QString>> settings;
};

} // namespace pellory::test
