#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <map>

class QObject;
class QQmlEngine;

namespace pellory::shot {

// What a screen factory gets: a ready engine (import path "qrc:/", Basic style)
// and a throw-away home folder already exported as HOME.
struct ShotContext {
    QQmlEngine* engine = nullptr;
    QString homeDir;
    QSize size;
    QString binDir;

    // Starts the engine stand-in on a free port in a state folder under homeDir
    // and returns its base URL ("http://127.0.0.1:<port>"), or an empty string.
    // The process stops when the tool exits.
    QString startEngine();
    QString engineToken;
};

// Returns the object to draw: a QQuickWindow (an ApplicationWindow, say) or a
// QQuickItem, which is hosted in a window of ctx.size. Ownership passes to the tool.
using ShotFactory = std::function<QObject*(ShotContext&)>;

struct ShotEntry {
    QString description;
    ShotFactory factory;
};

[[nodiscard]] std::map<QString, ShotEntry>& registry();

struct ShotRegistrar {
    ShotRegistrar(const char* name, const char* description, ShotFactory factory);
};

// Loads a QML file from a module and creates it with initial properties; prints
// errors and returns nullptr on failure.
QObject* createQml(ShotContext& ctx, const QString& url, const QVariantMap& initialProperties = {});

// Lets the event loop run until `object`'s boolean `property` holds, for a
// window that builds parts after its first frame; warns and returns false
// when it does not within `timeoutMs`.
bool waitForProperty(QObject* object, const char* property, int timeoutMs = 10000);

} // namespace pellory::shot

#define PELLORY_SHOT_CONCAT2(a, b) a##b
#define PELLORY_SHOT_CONCAT(a, b) PELLORY_SHOT_CONCAT2(a, b)
// PELLORY_SHOT("dashboard", "The dashboard screen") { return createQml(ctx, "qrc:/..."); }
#define PELLORY_SHOT(name, description)                                                                   \
    static QObject* PELLORY_SHOT_CONCAT(shotFactory_, __LINE__)(pellory::shot::ShotContext & ctx);           \
    static const pellory::shot::ShotRegistrar PELLORY_SHOT_CONCAT(shotRegistrar_, __LINE__)(                 \
        name, description, &PELLORY_SHOT_CONCAT(shotFactory_, __LINE__));                                    \
    static QObject* PELLORY_SHOT_CONCAT(shotFactory_, __LINE__)([[maybe_unused]] pellory::shot::ShotContext & ctx)
