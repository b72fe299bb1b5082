#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// When an integration card asks for its data: as it comes on screen while
// connected, or gets connected while on screen, with nothing `loaded` yet.
// That is once per appearance: staying on screen never asks again, and nothing
// is asked while `loaded` holds. Decided when the object is complete, so the
// order in which QML sets the three flags does not matter.
class LoadOnceRule : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY connectedChanged)
    Q_PROPERTY(bool loaded READ loaded WRITE setLoaded NOTIFY loadedChanged)

public:
    explicit LoadOnceRule(QObject* parent = nullptr);

    // Whether a change of the card's state asks for a load: the card became live
    // (on screen and connected) and holds nothing yet.
    [[nodiscard]] static bool asksToLoad(bool wasLive, bool isLive, bool loaded);

    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] bool connected() const { return m_connected; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    void setShown(bool shown);
    void setConnected(bool connected);
    void setLoaded(bool loaded);

    void classBegin() override;
    void componentComplete() override;

signals:
    void loadRequested();
    void shownChanged();
    void connectedChanged();
    void loadedChanged();

private:
    [[nodiscard]] bool isLive() const { return m_shown && m_connected; }
    void update();

    bool m_shown = false;
    bool m_connected = false;
    bool m_loaded = false;
    bool m_complete = true; // false only while QML is still setting properties
    bool m_wasLive = false;
};

} // namespace pellory
