#include "tools/focus/FocusTimer.h"

using namespace Qt::StringLiterals;

namespace pellory::focus {

QString FocusTimer::headerSubtitle(const QString& state, const QString& time)
{
    if (state == u"running"_s)
        return u"Focus \u2014 "_s + time + u" remaining"_s;
    if (state == u"paused"_s)
        return u"Paused \u2014 "_s + time + u" remaining"_s;
    if (state == u"onBreak"_s)
        return u"Break \u2014 "_s + time + u" remaining"_s;
    return u"Pomodoro-style flow timer"_s;
}

} // namespace pellory::focus
