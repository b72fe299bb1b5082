// Screens of the dev environment area for pellory-shot: the local machine
// screen, the live engine log and the models browser, each over the engine
// stand-in with reply fixtures.
#include "../ShotRegistry.h"

#include "engine/client/EngineEvents.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/protocol/AnyCodable.h"
#include "tools/devenv/LocalDevEnvViewModel.h"
#include "tools/devenv/LogsViewModel.h"
#include "tools/devenv/ModelsBrowserViewModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <functional>

using namespace pellory;
using namespace pellory::devenv;
using shot::ShotContext;

namespace {

void send(const QString& base, const QString& token, const QByteArray& method, const QString& path, const QJsonObject& body)
{
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
}

// Starts the stand-in, points the client at it and answers `path` with `body` from now on.
QString engineWith(ShotContext& ctx, const QList<std::pair<QString, QJsonObject>>& fixtures)
{
    const QString base = ctx.startEngine();
    if (base.isEmpty())
        return base;
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    for (const auto& [path, body] : fixtures)
        send(base, ctx.engineToken, "POST", QStringLiteral("/api/test/faults"),
             {{"path", path}, {"status", 200}, {"body", body}, {"keep", true}});
    return base;
}

void runUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QJsonObject process(qint64 pid, const char* name, double cpu, double mem, const char* category, const char* command)
{
    return {{"pid", pid}, {"name", name}, {"cpu_percent", cpu}, {"mem_mb", mem}, {"category", category}, {"command", command}};
}

QJsonObject port(qint64 number, qint64 pid, const char* name, const char* label = nullptr)
{
    QJsonObject p{{"port", number}, {"pid", pid}, {"process_name", name}};
    if (label)
        p.insert("label", label);
    return p;
}

QList<std::pair<QString, QJsonObject>> machine()
{
    const QJsonArray processes{
        process(4123, "node", 12.4, 312, "Node.js", "node node_modules/.bin/vite --port 5173"),
        process(5120, "python3", 63.2, 1536, "Python", "python3 -m uvicorn app.main:app --reload --port 8000"),
        process(812, "postgres", 2.1, 640, "Database", "postgres -D /var/lib/postgresql/16/main"),
        process(813, "redis-server", 0.4, 12, "database", "redis-server *:6379"),
        process(2201, "com.docker.backend", 8.7, 820, "docker", "com.docker.backend run"),
        process(3310, "ollama", 31.0, 4800, "AI/LLM", "ollama serve"),
        process(4200, "marrowby", 1.2, 140, "ai", "marrowby --port 4200"),
        process(6060, "cargo", 0.0, 90, "rust", "cargo watch -x run"),
        process(7001, "go", 4.4, 210, "Go", "go run ./cmd/api"),
    };
    const QJsonArray ports{port(8000, 5120, "python3"), port(5173, 4123, "node"), port(5432, 812, "postgres"),
                           port(6379, 813, "redis-server"), port(11434, 3310, "ollama"), port(4200, 4200, "marrowby"),
                           port(9229, 4123, "node", "Inspector"), port(7070, 7001, "go")};
    const QJsonObject stats{{"cpu_usage_percent", 42.0}, {"cpu_cores", 16},      {"mem_used_gb", 18.4},
                            {"mem_total_gb", 24.0},      {"mem_percent", 76.6},  {"disk_used_gb", 402.0},
                            {"disk_total_gb", 512.0},    {"disk_free_gb", 110.0}, {"disk_percent", 78.5},
                            {"uptime_seconds", 183600},  {"hostname", "devbox"}, {"os_version", "Debian 12"}};
    return {{QStringLiteral("/api/system/processes"), QJsonObject{{"processes", processes}}},
            {QStringLiteral("/api/system/ports"), QJsonObject{{"ports", ports}}},
            {QStringLiteral("/api/system/stats"), stats}};
}

QObject* devEnv(ShotContext& ctx, int tab, const QString& confirmKill = {}, const QString& confirmPortName = {})
{
    engineWith(ctx, machine());
    auto* vm = new LocalDevEnvViewModel;
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/DevEnv/LocalDevEnvView.qml"),
                                    {{"vm", QVariant::fromValue(vm)}, {"selectedTab", tab}});
    if (!view)
        return nullptr;
    vm->setParent(view);
    runUntil([vm] { return vm->processCount() > 0 && vm->portCount() > 0 && !vm->isLoadingStats() && vm->stats().cpuCores > 0; });
    if (!confirmKill.isEmpty())
        view->setProperty("confirmKill", confirmKill);
    if (!confirmPortName.isEmpty()) {
        for (const auto& p : vm->ports()) {
            if (p.processName == confirmPortName)
                view->setProperty("confirmKillPort", p.id.toString(QUuid::WithoutBraces));
        }
    }
    return view;
}

QJsonObject model(const char* id, const char* name, const char* provider, const char* tier, qint64 context, double in,
                  double out, bool available, bool tools, bool vision)
{
    QJsonObject m{{"id", id}, {"display_name", name}, {"provider", provider}, {"context_window", context},
                  {"input_cost_per_m", in}, {"output_cost_per_m", out}, {"available", available},
                  {"supports_tools", tools}, {"supports_vision", vision}};
    if (tier)
        m.insert("tier", tier);
    return m;
}

QObject* models(ShotContext& ctx, bool sheet)
{
    const QJsonArray catalogue{
        model("claude-opus-4", "Claude Opus 4", "anthropic", "frontier", 200000, 15, 75, true, true, true),
        model("gpt-4.1", "GPT-4.1", "openai", "smart", 1047576, 2, 8, true, true, true),
        model("gemini-2.5-flash", "Gemini 2.5 Flash", "google", "fast", 1048576, 0.3, 2.5, false, true, true),
        model("llama3.2", "Llama 3.2", "ollama", "balanced", 128000, 0.005, 0.005, true, false, false),
        model("mistral-small", "Mistral Small", "mistral", "fast", 32000, 0.1, 0.3, false, true, false),
        model("deepseek-r1", "DeepSeek R1", "deepseek", nullptr, 64000, 0.55, 2.19, false, false, false),
    };
    engineWith(ctx, {{QStringLiteral("/api/models"), QJsonObject{{"models", catalogue}}}});
    auto* vm = new ModelsBrowserViewModel;
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/DevEnv/ModelsBrowserView.qml"),
                                    {{"viewModel", QVariant::fromValue(vm)}});
    if (!view)
        return nullptr;
    vm->setParent(view);
    runUntil([vm] { return vm->loadedCount() > 0 && !vm->isLoading(); });
    if (sheet) {
        vm->setCustomFields(QStringLiteral("qwen2.5-coder"), QStringLiteral("http://localhost:1234/v1"), QString(),
                            QStringLiteral("32768"));
        vm->startAddCustom();
        runUntil([vm] { return vm->hasAddResult() && !vm->isAddingCustom(); });
        view->setProperty("showAddCustom", true);
    }
    return view;
}

} // namespace

PELLORY_SHOT("local-dev-env-processes", "The local dev environment on its processes tab, from the stand-in")
{
    return devEnv(ctx, 0);
}

PELLORY_SHOT("local-dev-env-ports", "The local dev environment's listening ports with their labels")
{
    return devEnv(ctx, 1);
}

PELLORY_SHOT("local-dev-env-kill", "Asking before a process is stopped: graceful or forced")
{
    return devEnv(ctx, 0, QStringLiteral("5120"));
}

PELLORY_SHOT("live-logs", "The live engine log with audit entries and events of every payload kind")
{
    engineWith(ctx, {{QStringLiteral("/api/audit/recent"),
                      QJsonObject{{"entries", QJsonArray{QJsonObject{{"id", "a1"}, {"timestamp", "2026-03-04T09:15:02Z"},
                                                                     {"action", "agent.start"}, {"detail", "coder"}, {"outcome", "ok"}},
                                                         QJsonObject{{"id", "a2"}, {"timestamp", "2026-03-04T09:15:40Z"},
                                                                     {"action", "schedule"}, {"outcome", "queued"}}}}}}});
    auto* vm = new LogsViewModel;
    QObject* view = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/DevEnv/LogsView.qml"), {{"viewModel", QVariant::fromValue(vm)}});
    if (!view)
        return nullptr;
    vm->setParent(view);
    runUntil([vm] { return vm->count() >= 2; });
    using engine::AnyCodable;
    const auto push = [vm](const char* event, std::optional<AnyCodable> payload) {
        vm->handlePush(engine::EnginePush::event(
            engine::EngineEventFrame{QString::fromLatin1(event), std::move(payload), QDateTime::currentDateTimeUtc(), std::nullopt}));
    };
    push("heartbeat", AnyCodable(qint64(2)));
    push("health", AnyCodable(2.0));
    push("agent", AnyCodable("started"));
    push("cron", AnyCodable::map({{"job", AnyCodable("nightly-digest")}, {"ok", AnyCodable(true)}}));
    push("message", AnyCodable::list({AnyCodable(qint64(1)), AnyCodable("two"), AnyCodable(3.5)}));
    push("error", AnyCodable::map({{"reason", AnyCodable("budget exceeded")}}));
    push("tool_call", std::nullopt);
    push("Agent", AnyCodable(false));
    return view;
}

PELLORY_SHOT("models-browser", "The engine's model catalogue as cards")
{
    return models(ctx, false);
}

PELLORY_SHOT("models-add-custom", "Registering a custom model: the sheet after the engine accepted it")
{
    return models(ctx, true);
}
