// The notes vault: its status, index and the notes themselves.
#include "RouteSupport.h"

#include "engine/protocol/VaultNoteRecords.h"
#include "engine/protocol/VaultRecords.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

using namespace pellory::engine;

namespace marrowby {

namespace {

const QString notes = QStringLiteral("notes");
const QString vaultState = QStringLiteral("vault");
const QString archived = QStringLiteral("archived_notes");

NoteEntry entryOf(const QJsonObject& note)
{
    NoteEntry entry;
    entry.path = note.value(QStringLiteral("path")).toString();
    entry.title = note.value(QStringLiteral("title")).toString();
    for (const QJsonValue& tag : note.value(QStringLiteral("tags")).toArray())
        entry.tags.append(tag.toString());
    entry.createdBy = QStringLiteral("user");
    if (note.contains(QStringLiteral("modified_ts")))
        entry.modifiedAt = note.value(QStringLiteral("modified_ts")).toInteger();
    return entry;
}

NoteDetail detailOf(const QJsonObject& note)
{
    NoteDetail detail;
    const NoteEntry entry = entryOf(note);
    detail.path = entry.path;
    detail.title = entry.title;
    detail.tags = entry.tags;
    detail.content = note.value(QStringLiteral("content")).toString();
    return detail;
}

// The targets of a note's [[wiki links]] (the part before "|", without ".md").
QStringList wikiLinks(const QString& content)
{
    static const QRegularExpression link(QStringLiteral(R"(\[\[([^\]|]+)(?:\|[^\]]*)?\]\])"));
    QStringList targets;
    auto matches = link.globalMatch(content);
    while (matches.hasNext()) {
        QString target = matches.next().captured(1).trimmed();
        if (target.endsWith(QLatin1String(".md")))
            target.chop(3);
        targets.append(target);
    }
    return targets;
}

// A link names a note by its path without ".md" or by its file name.
QString resolveLink(const QList<QJsonObject>& all, const QString& target)
{
    for (const QJsonObject& note : all) {
        QString path = note.value(QStringLiteral("path")).toString();
        path.chop(path.endsWith(QLatin1String(".md")) ? 3 : 0);
        if (path == target || path.section(QLatin1Char('/'), -1) == target)
            return note.value(QStringLiteral("path")).toString();
    }
    return {};
}

QString vaultPath(Store& store)
{
    return store.get(vaultState, QStringLiteral("state")).value_or(QJsonObject{}).value(QStringLiteral("path")).toString();
}

} // namespace

MARROWBY_ROUTE_GROUP(VaultRoutes)
{
    Store& store = engine.store();

    routes.get(QStringLiteral("/api/vault/status"), [&store](const HttpRequest&) {
        VaultStatus status;
        const QString path = vaultPath(store);
        status.connected = !path.isEmpty();
        if (status.connected) {
            status.vaultPath = path;
            status.noteCount = store.count(notes);
            status.linkCount = 0;
            status.syncMode = QStringLiteral("watch");
            status.health = QStringLiteral("healthy");
        }
        return record(status);
    });
    routes.get(QStringLiteral("/api/vault/tree"), [&store](const HttpRequest&) {
        VaultTree tree;
        tree.vaultPath = vaultPath(store);
        for (const QJsonObject& note : store.list(notes)) {
            ++tree.totalNotes;
            const QString folder = note.value(QStringLiteral("path")).toString().section(QLatin1Char('/'), 0, -2);
            tree.folders[folder.isEmpty() ? QStringLiteral("/") : folder] += 1;
        }
        return record(tree);
    });
    routes.get(QStringLiteral("/api/vault/index"), [&store](const HttpRequest&) {
        QJsonArray entries;
        for (const QJsonObject& note : store.list(notes))
            entries.append(entryOf(note).toJson());
        return listOf("entries", entries);
    });
    routes.post(QStringLiteral("/api/vault/rescan"), [&store](const HttpRequest&) {
        return record(RescanResult{QStringLiteral("ok"), store.count(notes)});
    });
    routes.get(QStringLiteral("/api/vault/stats"), [&store](const HttpRequest&) {
        VaultStats stats;
        const QList<QJsonObject> all = store.list(notes);
        stats.noteCount = all.size();
        QMap<QString, qint64> tagUses;
        for (const QJsonObject& note : all) {
            stats.recentNotes.append(entryOf(note));
            for (const QJsonValue& tag : note.value(QStringLiteral("tags")).toArray())
                tagUses[tag.toString()] += 1;
            stats.linkCount += wikiLinks(note.value(QStringLiteral("content")).toString()).size();
        }
        stats.tagCount = tagUses.size();
        for (auto it = tagUses.cbegin(); it != tagUses.cend(); ++it)
            stats.topTags.append(TagStat{it.key(), it.value()});
        std::stable_sort(stats.topTags.begin(), stats.topTags.end(),
                         [](const TagStat& a, const TagStat& b) { return a.count > b.count; });
        return record(stats);
    });
    routes.get(QStringLiteral("/api/vault/notes"), [&store](const HttpRequest& request) {
        bool ok = false;
        const qint64 limit = request.query.queryItemValue(QStringLiteral("limit")).toLongLong(&ok);
        const qint64 offset = request.query.queryItemValue(QStringLiteral("offset")).toLongLong();
        const bool hasFolder = request.query.hasQueryItem(QStringLiteral("folder"));
        const QString folder = request.query.queryItemValue(QStringLiteral("folder"), QUrl::FullyDecoded);
        const QString tag = request.query.queryItemValue(QStringLiteral("tag"), QUrl::FullyDecoded);
        QList<NoteEntry> matching;
        for (const QJsonObject& note : store.list(notes)) {
            const NoteEntry entry = entryOf(note);
            if (hasFolder && !folder.isEmpty() && !entry.path.startsWith(folder + QLatin1Char('/')))
                continue;
            if (!tag.isEmpty() && !entry.tags.contains(tag))
                continue;
            matching.append(entry);
        }
        VaultNotesPage page;
        page.total = matching.size();
        page.offset = offset;
        page.limit = ok ? limit : 50;
        page.notes = matching.mid(offset, page.limit);
        return record(page);
    });
    routes.post(QStringLiteral("/api/vault/notes"), [&store](const HttpRequest& request) {
        const auto note = decodeBody<NoteCreatePayload>(request);
        if (note.title.trimmed().isEmpty())
            throw HttpError(400, QStringLiteral("A note needs a title"));
        QString path = note.title + QStringLiteral(".md");
        if (!note.folder.isEmpty())
            path = note.folder + QLatin1Char('/') + path;
        QJsonArray tags;
        for (const QString& tag : note.tags)
            tags.append(tag);
        QJsonObject stored{{QStringLiteral("path"), path}, {QStringLiteral("title"), note.title},
                           {QStringLiteral("tags"), tags}, {QStringLiteral("content"), note.content},
                           {QStringLiteral("modified_ts"), QDateTime::currentSecsSinceEpoch()}};
        // Kept as the engine's front matter would keep them; the note reads them back.
        if (note.confidence)
            stored.insert(QStringLiteral("confidence"), *note.confidence);
        if (note.indexDescription)
            stored.insert(QStringLiteral("index_description"), *note.indexDescription);
        store.put(notes, path, stored);
        return record(NoteCreateResult{path, QStringLiteral("created")}, 201);
    });
    routes.get(QStringLiteral("/api/vault/notes/*path"), [&store](const HttpRequest& request) {
        const auto note = store.get(notes, request.param(QStringLiteral("path")));
        if (!note)
            return notFound(QStringLiteral("Note"));
        QJsonObject body = detailOf(*note).toJson();
        for (const QString key : {QStringLiteral("confidence"), QStringLiteral("index_description")}) {
            if (note->contains(key))
                body.insert(key, note->value(key));
        }
        return HttpResponse::json(body);
    });
    routes.put(QStringLiteral("/api/vault/notes/*path"), [&store](const HttpRequest& request) {
        const QString path = request.param(QStringLiteral("path"));
        auto note = store.get(notes, path);
        if (!note)
            return notFound(QStringLiteral("Note"));
        const auto change = decodeBody<NoteUpdatePayload>(request);
        QString content = note->value(QStringLiteral("content")).toString();
        if (change.content)
            content = *change.content;
        if (change.prepend)
            content = *change.prepend + content;
        if (change.append)
            content += *change.append;
        note->insert(QStringLiteral("content"), content);
        note->insert(QStringLiteral("modified_ts"), QDateTime::currentSecsSinceEpoch());
        store.put(notes, path, *note);
        return record(detailOf(*note));
    });
    // Deleting archives: the note leaves the vault's lists and is kept aside.
    routes.del(QStringLiteral("/api/vault/notes/*path"), [&store](const HttpRequest& request) {
        const QString path = request.param(QStringLiteral("path"));
        auto note = store.get(notes, path);
        if (!note)
            return notFound(QStringLiteral("Note"));
        const QString archivedTo = QStringLiteral("04_archive/") + path;
        note->insert(QStringLiteral("path"), archivedTo);
        store.put(archived, archivedTo, *note);
        store.remove(notes, path);
        return record(NoteDeleteResult{path, archivedTo, QStringLiteral("archived")});
    });
    routes.get(QStringLiteral("/api/vault/search"), [&store](const HttpRequest& request) {
        const QString query = request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
        const qint64 limit = request.query.queryItemValue(QStringLiteral("limit")).toLongLong();
        QJsonArray results;
        for (const QJsonObject& note : store.list(notes)) {
            const QString content = note.value(QStringLiteral("content")).toString();
            const QString title = note.value(QStringLiteral("title")).toString();
            if (!query.isEmpty() && !content.contains(query, Qt::CaseInsensitive) && !title.contains(query, Qt::CaseInsensitive))
                continue;
            if (limit > 0 && results.size() >= limit)
                break;
            results.append(VaultSearchResult{note.value(QStringLiteral("path")).toString(), title, content.left(80), 1.0}.toJson());
        }
        return listOf("results", results);
    });
    // Every note is a node; every [[wiki link]] to another stored note an edge.
    routes.get(QStringLiteral("/api/vault/graph"), [&store](const HttpRequest&) {
        VaultGraph graph;
        const QList<QJsonObject> all = store.list(notes);
        for (const QJsonObject& note : all) {
            const QString path = note.value(QStringLiteral("path")).toString();
            VaultGraphNode node;
            node.id = path;
            node.label = note.value(QStringLiteral("title")).toString();
            node.path = path;
            if (path.contains(QLatin1Char('/')))
                node.group = path.section(QLatin1Char('/'), 0, 0);
            graph.nodes.append(node);
            for (const QString& target : wikiLinks(note.value(QStringLiteral("content")).toString())) {
                const QString resolved = resolveLink(all, target);
                if (!resolved.isEmpty())
                    graph.edges.append(VaultGraphEdge{path, resolved});
            }
        }
        return record(graph);
    });
    routes.get(QStringLiteral("/api/vault/daily"), [&store](const HttpRequest&) {
        const QString date = QDate::currentDate().toString(Qt::ISODate);
        const QString path = QStringLiteral("Daily/") + date + QStringLiteral(".md");
        const bool created = !store.get(notes, path).has_value();
        if (created)
            store.put(notes, path, {{QStringLiteral("path"), path}, {QStringLiteral("title"), date},
                                    {QStringLiteral("tags"), QJsonArray{QStringLiteral("daily")}}, {QStringLiteral("content"), QString()}});
        return record(DailyNoteResult{path, date, store.get(notes, path)->value(QStringLiteral("content")).toString(), created});
    });
    routes.post(QStringLiteral("/api/vault/setup"), [&store](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString path = body.value(QStringLiteral("vault_path")).toString();
        if (path.isEmpty())
            throw HttpError(400, QStringLiteral("\"vault_path\" is missing"));
        store.put(vaultState, QStringLiteral("state"), {{QStringLiteral("path"), path}});
        VaultSetupResult result;
        result.status = QStringLiteral("connected");
        result.connected = true;
        result.vaultPath = path;
        result.noteCount = store.count(notes);
        result.configWritten = true;
        return record(result);
    });
    routes.post(QStringLiteral("/api/vault/disconnect"), [&store](const HttpRequest&) {
        store.remove(vaultState, QStringLiteral("state"));
        return record(VaultDisconnectResult{QStringLiteral("disconnected")});
    });
}

} // namespace marrowby
