// The engine as a whole: detailed health, configuration, events, security,
// network and machine statistics.
#include "RouteSupport.h"

#include "HttpServer.h"
#include "KillRecord.h"

#include "engine/protocol/ConfigRecords.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/GitHubEventRecords.h"
#include "engine/protocol/PairingRecords.h"
#include "engine/protocol/SecurityRecords.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <sstream>
#include <toml++/toml.h>

using namespace pellory::engine;

namespace marrowby {

namespace {

QString configPath(Engine& engine)
{
    return engine.options().configPath.isEmpty() ? QDir(engine.stateDir()).filePath(QStringLiteral("config.toml"))
                                                 : engine.options().configPath;
}

ConfigSnapshot snapshot(Engine& engine)
{
    QFile file(configPath(engine));
    const QByteArray raw = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return ConfigSnapshot{QString::fromUtf8(raw), QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha1).toHex())};
}

void validateToml(const QString& text)
{
    try {
        (void)toml::parse(text.toStdString());
    } catch (const toml::parse_error& error) {
        throw HttpError(400, QStringLiteral("Invalid configuration: ") + QString::fromUtf8(error.description().data(), qsizetype(error.description().size())));
    }
}

void writeConfig(Engine& engine, const QString& text)
{
    QSaveFile file(configPath(engine));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw HttpError(500, QStringLiteral("Cannot write the configuration: ") + file.errorString());
}

HttpResponse replaceConfig(Engine& engine, const HttpRequest& request)
{
    const auto payload = decodeBody<ConfigWritePayload>(request);
    if (payload.etag && *payload.etag != snapshot(engine).etag)
        throw HttpError(409, QStringLiteral("The configuration changed since it was read"));
    validateToml(payload.raw);
    writeConfig(engine, payload.raw);
    return record(snapshot(engine));
}

// The machine figures of /proc, as far as they are there.
QJsonObject machineStats()
{
    QJsonObject stats{{QStringLiteral("cpu_count"), QThread::idealThreadCount()}};
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : meminfo.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "MemTotal:")
                stats.insert(QStringLiteral("memory_total_bytes"), parts[1].toLongLong() * 1024);
            if (parts.size() >= 2 && parts[0] == "MemAvailable:")
                stats.insert(QStringLiteral("memory_available_bytes"), parts[1].toLongLong() * 1024);
        }
    }
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        stats.insert(QStringLiteral("load_average"), loadavg.readAll().split(' ').value(0).toDouble());
    // The same figures in the shape the dev environment screen reads.
    const double gb = 1e9;
    const double total = stats.value(QStringLiteral("memory_total_bytes")).toDouble();
    const double used = total - stats.value(QStringLiteral("memory_available_bytes")).toDouble();
    const int cores = std::max(1, QThread::idealThreadCount());
    stats.insert(QStringLiteral("cpu_usage_percent"), std::min(100.0, stats.value(QStringLiteral("load_average")).toDouble() * 100.0 / cores));
    stats.insert(QStringLiteral("cpu_cores"), cores);
    stats.insert(QStringLiteral("mem_used_gb"), used / gb);
    stats.insert(QStringLiteral("mem_total_gb"), total / gb);
    stats.insert(QStringLiteral("mem_percent"), total > 0 ? used * 100.0 / total : 0.0);
    const QStorageInfo disk = QStorageInfo::root();
    const double diskTotal = double(disk.bytesTotal());
    const double diskFree = double(disk.bytesAvailable());
    stats.insert(QStringLiteral("disk_used_gb"), (diskTotal - diskFree) / gb);
    stats.insert(QStringLiteral("disk_total_gb"), diskTotal / gb);
    stats.insert(QStringLiteral("disk_free_gb"), diskFree / gb);
    stats.insert(QStringLiteral("disk_percent"), diskTotal > 0 ? (diskTotal - diskFree) * 100.0 / diskTotal : 0.0);
    QFile uptime(QStringLiteral("/proc/uptime"));
    stats.insert(QStringLiteral("uptime_seconds"),
                 uptime.open(QIODevice::ReadOnly) ? qint64(uptime.readAll().split(' ').value(0).toDouble()) : qint64(0));
    stats.insert(QStringLiteral("hostname"), QSysInfo::machineHostName());
    stats.insert(QStringLiteral("os_version"), QSysInfo::prettyProductName());
    return stats;
}

} // namespace

MARROWBY_ROUTE_GROUP(SystemRoutes)
{
    routes.get(QStringLiteral("/api/health/detail"), [&engine](const HttpRequest&) {
        EngineHealth health;
        health.status = QStringLiteral("ok");
        health.version = Engine::version();
        health.uptime = engine.uptimeSeconds();
        health.agentCount = engine.store().count(QStringLiteral("agents"));
        health.database = QStringLiteral("ok");
        health.panicCount = 0;
        health.restartCount = 0;
        health.configWarnings = QList<QString>{};
        return record(health);
    });

    routes.get(QStringLiteral("/api/config"), [&engine](const HttpRequest&) { return record(snapshot(engine)); });
    routes.put(QStringLiteral("/api/config"), [&engine](const HttpRequest& request) { return replaceConfig(engine, request); });
    routes.patch(QStringLiteral("/api/config"), [&engine](const HttpRequest& request) { return replaceConfig(engine, request); });
    routes.post(QStringLiteral("/api/config/set"), [&engine](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        const QString path = body.value(QStringLiteral("path")).toString();
        const QJsonValue value = body.value(QStringLiteral("value"));
        if (path.isEmpty() || !value.isString())
            throw HttpError(400, QStringLiteral("\"path\" and \"value\" (text) are needed"));
        toml::table table;
        try {
            table = toml::parse(snapshot(engine).raw.toStdString());
        } catch (const toml::parse_error&) {
            throw HttpError(409, QStringLiteral("The current configuration is not valid TOML"));
        }
        const QStringList keys = path.split(QLatin1Char('.'));
        toml::table* current = &table;
        for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
            const std::string key = keys.at(i).toStdString();
            if (!current->contains(key))
                current->insert(key, toml::table{});
            current = (*current)[key].as_table();
            if (!current)
                throw HttpError(400, QStringLiteral("\"%1\" is not a section").arg(keys.at(i)));
        }
        const QString text = value.toString();
        const std::string leaf = keys.last().toStdString();
        bool isNumber = false;
        const double number = text.toDouble(&isNumber);
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            current->insert_or_assign(leaf, text == QLatin1String("true"));
        else if (isNumber && !text.contains(QLatin1Char('.')))
            current->insert_or_assign(leaf, static_cast<int64_t>(number));
        else if (isNumber)
            current->insert_or_assign(leaf, number);
        else
            current->insert_or_assign(leaf, text.toStdString());
        std::ostringstream out;
        out << table;
        writeConfig(engine, QString::fromStdString(out.str()));
        return record(ConfigSetResult{path, QStringLiteral("ok")});
    });
    routes.post(QStringLiteral("/api/config/reload"), [&engine](const HttpRequest&) {
        validateToml(snapshot(engine).raw);
        ConfigReloadResult result;
        result.status = QStringLiteral("reloaded");
        result.restartRequired = false;
        return record(result);
    });

    routes.get(QStringLiteral("/api/network/status"), [](const HttpRequest&) { return record(NetworkStatus{}); });
    routes.get(QStringLiteral("/api/security"), [](const HttpRequest&) { return record(SecurityStatus{}); });

    routes.get(QStringLiteral("/api/system/stats"), [](const HttpRequest&) { return HttpResponse::json(machineStats()); });
    routes.get(QStringLiteral("/api/system/processes"), [](const HttpRequest&) {
        const QJsonObject self{{QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                               {QStringLiteral("name"), QStringLiteral("marrowby")},
                               {QStringLiteral("cpu_percent"), 0.0},
                               {QStringLiteral("mem_mb"), 0.0},
                               {QStringLiteral("category"), QStringLiteral("AI/LLM")}};
        return listOf("processes", QJsonArray{self});
    });
    routes.get(QStringLiteral("/api/system/ports"), [&engine](const HttpRequest&) {
        const QJsonObject own{{QStringLiteral("port"), int(engine.port())},
                              {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                              {QStringLiteral("process"), QStringLiteral("marrowby")},
                              {QStringLiteral("process_name"), QStringLiteral("marrowby")}};
        return listOf("ports", QJsonArray{own});
    });
    // Only processes the engine started itself may be ended through it; the
    // stand-in starts none, so every request is refused.
    routes.post(QStringLiteral("/api/system/kill"), [](const HttpRequest& request) {
        KillRecord::shared().append(bodyObject(request));
        const QJsonValue pid = bodyObject(request).value(QStringLiteral("pid"));
        if (!pid.isDouble() || pid.toDouble() <= 0)
            throw HttpError(400, QStringLiteral("\"pid\" must be a process id"));
        return HttpResponse::error(403, QStringLiteral("Process %1 was not started by the engine").arg(qint64(pid.toDouble())));
    });

    // Events.
    routes.stream(QStringLiteral("/api/comms/events/stream"), [&engine](const HttpRequest&, HttpStream* stream) {
        engine.events().attach(stream);
    });
    routes.get(QStringLiteral("/api/comms/events"), [&engine](const HttpRequest&) {
        QJsonArray events;
        for (const QJsonObject& event : engine.events().recent())
            events.append(event);
        return listOf("events", events);
    });
    routes.get(QStringLiteral("/api/comms/topology"), [](const HttpRequest&) { return record(CommsTopology{}); });
    auto githubEvent = [&engine](const QString& type) {
        return [&engine, type](const HttpRequest& request) {
            const QJsonObject body = bodyObject(request);
            engine.events().publish(QStringLiteral("github.") + type, body);
            GitHubEventAccepted accepted;
            accepted.status = QStringLiteral("accepted");
            accepted.eventType = type;
            if (body.value(QStringLiteral("number")).isDouble())
                accepted.number = qint64(body.value(QStringLiteral("number")).toDouble());
            return record(accepted, 202);
        };
    };
    routes.post(QStringLiteral("/api/events/github-pr"), githubEvent(QStringLiteral("pull_request")));
    routes.post(QStringLiteral("/api/events/github-issue"), githubEvent(QStringLiteral("issue")));
}

} // namespace marrowby
