#include "widgets/shared/FocusTimerSnapshot.h"

#include "core/text/EnumText.h"
#include "core/time/Clock.h"
#include "widgets/shared/SnapshotCodec.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::widgets {

namespace {
using Type = FocusTimerSnapshot::SessionType;
constexpr std::array<std::pair<Type, QStringView>, 3> kTypes{{
    {Type::work, u"work"},
    {Type::shortBreak, u"shortBreak"},
    {Type::longBreak, u"longBreak"},
}};
} // namespace

double FocusTimerSnapshot::progress() const
{
    if (totalSeconds <= 0)
        return 0;
    return 1.0 - double(secondsRemaining) / double(totalSeconds);
}

QString FocusTimerSnapshot::sessionLabel() const
{
    switch (sessionType) {
    case Type::work: return u"WORK SESSION"_s;
    case Type::shortBreak: return u"SHORT BREAK"_s;
    case Type::longBreak: return u"LONG BREAK"_s;
    }
    return {};
}

QString FocusTimerSnapshot::sessionColorHex() const
{
    switch (sessionType) {
    case Type::work: return u"#6366F1"_s;
    case Type::shortBreak: return u"#22C55E"_s;
    case Type::longBreak: return u"#3B82F6"_s;
    }
    return {};
}

FocusTimerSnapshot FocusTimerSnapshot::placeholder()
{
    const QDateTime now = time::now();
    return {true, false, Type::work, 1080, 1500, now.addSecs(1080), u"Fix auth bug"_s, 3, now};
}

QJsonObject FocusTimerSnapshot::toJson() const
{
    return SnapshotWriter()
        .put("isActive"_L1, isActive)
        .put("isPaused"_L1, isPaused)
        .put("sessionType"_L1, enumtext::toText(sessionType, kTypes))
        .put("secondsRemaining"_L1, secondsRemaining)
        .put("totalSeconds"_L1, totalSeconds)
        .put("sessionEndDate"_L1, sessionEndDate)
        .put("linkedTaskTitle"_L1, linkedTaskTitle)
        .put("completedSessionsToday"_L1, completedSessionsToday)
        .put("generatedAt"_L1, generatedAt)
        .take();
}

FocusTimerSnapshot FocusTimerSnapshot::fromJson(const json::Value& value)
{
    const SnapshotObject o(value);
    const QString raw = o.required<QString>("sessionType"_L1);
    const auto type = enumtext::fromTable(raw, kTypes);
    if (!type)
        throw json::DecodeError(json::DecodeErrorKind::DataCorrupted, u"sessionType"_s, {},
                                u"Cannot initialize SessionType from invalid String value "_s + raw);
    return {
        o.required<bool>("isActive"_L1),
        o.required<bool>("isPaused"_L1),
        *type,
        o.required<qint64>("secondsRemaining"_L1),
        o.required<qint64>("totalSeconds"_L1),
        o.optional<QDateTime>("sessionEndDate"_L1),
        o.optional<QString>("linkedTaskTitle"_L1),
        o.required<qint64>("completedSessionsToday"_L1),
        o.required<QDateTime>("generatedAt"_L1),
    };
}

} // namespace pellory::widgets
