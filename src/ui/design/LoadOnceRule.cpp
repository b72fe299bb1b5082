#include "ui/design/LoadOnceRule.h"

namespace pellory {

LoadOnceRule::LoadOnceRule(QObject* parent)
    : QObject(parent)
{
}

bool LoadOnceRule::asksToLoad(bool wasLive, bool isLive, bool loaded)
{
    return !wasLive && isLive && !loaded;
}

void LoadOnceRule::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    update();
}

void LoadOnceRule::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    emit connectedChanged();
    update();
}

void LoadOnceRule::setLoaded(bool loaded)
{
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    emit loadedChanged();
    // Losing the data while on screen asks for nothing: only a new appearance does.
    update();
}

void LoadOnceRule::classBegin()
{
    m_complete = false;
}

void LoadOnceRule::componentComplete()
{
    m_complete = true;
    update();
}

void LoadOnceRule::update()
{
    if (!m_complete)
        return;
    const bool live = isLive();
    const bool ask = asksToLoad(m_wasLive, live, m_loaded);
    m_wasLive = live;
    if (ask)
        emit loadRequested();
}

} // namespace pellory
