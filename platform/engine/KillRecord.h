#pragma once

#include <QJsonObject>
#include <QList>

namespace marrowby {

// Every stop request the engine received, in order, for tests to read back.
struct KillRecord {
    [[nodiscard]] static QList<QJsonObject>& shared()
    {
        static QList<QJsonObject> requests;
        return requests;
    }
};

} // namespace marrowby
