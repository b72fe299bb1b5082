#include "widgets/shared/NotionPagesSnapshot.h"

#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

using namespace Qt::StringLiterals;

namespace pellory::widgets {

QString NotionPageItem::displayEmoji() const
{
    return emoji.value_or(u"\U0001F4C4"_s);
}

QJsonObject NotionPageItem::toJson() const
{
    return SnapshotWriter()
        .put("id"_L1, id)
        .put("title"_L1, title)
        .put("emoji"_L1, emoji)
        .put("workspaceName"_L1, workspaceName)
        .put("lastEditedAt"_L1, lastEditedAt)
        .put("pageURL"_L1, pageURL)
        .take();
}

NotionPageItem NotionPageItem::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    NotionPageItem page;
    page.id = o.required<QString>("id"_L1);
    page.title = o.required<QString>("title"_L1);
    page.emoji = o.optional<QString>("emoji"_L1);
    page.workspaceName = o.orDefault<QString>("workspaceName"_L1, QString());
    page.lastEditedAt = o.optional<QDateTime>("lastEditedAt"_L1).value_or(time::now());
    page.pageURL = o.optional<QString>("pageURL"_L1);
    return page;
}

NotionRecentPagesSnapshot NotionRecentPagesSnapshot::placeholder()
{
    const QDateTime now = time::now();
    const QString workspace = u"My Workspace"_s;
    return {
        {
            {u"1"_s, u"Q2 Roadmap Planning"_s, u"\U0001F5FA\uFE0F"_s, workspace, now.addSecs(-1800), std::nullopt},
            {u"2"_s, u"Meeting Notes — Apr 3"_s, u"\U0001F4DD"_s, workspace, now.addSecs(-3600), std::nullopt},
            {u"3"_s, u"API Documentation"_s, u"\U0001F4DA"_s, workspace, now.addSecs(-7200), std::nullopt},
            {u"4"_s, u"Sprint 14 Retrospective"_s, u"\U0001F504"_s, workspace, now.addSecs(-86400), std::nullopt},
            {u"5"_s, u"Customer Research"_s, u"\U0001F465"_s, workspace, now.addSecs(-172800), std::nullopt},
        },
        true,
        now,
    };
}

QJsonObject NotionRecentPagesSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("recentPages"_L1, recentPages)
        .put("isConnected"_L1, isConnected)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

NotionRecentPagesSnapshot NotionRecentPagesSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    NotionRecentPagesSnapshot snapshot;
    snapshot.recentPages = o.orDefault<QList<NotionPageItem>>("recentPages"_L1, {});
    snapshot.isConnected = o.orDefault<bool>("isConnected"_L1, false);
    snapshot.generatedAt = o.optional<QDateTime>("generatedAt"_L1).value_or(time::now());
    return snapshot;
}

} // namespace pellory::widgets
