#pragma once

#include "platform/panel/FloatingPanel.h"

#include <QObject>
#include <QPointer>

class QQmlEngine;

namespace pellory::tasks {

class BrainDumpStore;

// The brain-dump panel: a floating window made on the first show that hosts
// the brain-dump view over the shared store, and is reused afterwards.
class BrainDumpWindowController : public QObject {
    Q_OBJECT
public:
    static BrainDumpWindowController& shared();
    // `store` is the shared one when null.
    explicit BrainDumpWindowController(BrainDumpStore* store = nullptr, QObject* parent = nullptr);
    ~BrainDumpWindowController() override;

    // The engine the view is built in (the controller's own when never set).
    void setEngine(QQmlEngine* engine);
    // Makes the panel on the first call, then brings it to the front and activates it.
    void show();
    [[nodiscard]] platform::FloatingPanel* panel() const { return m_panel; }

private:
    BrainDumpStore* m_store;
    QPointer<QQmlEngine> m_engine;
    QQmlEngine* m_ownEngine = nullptr;
    QPointer<platform::FloatingPanel> m_panel;
};

} // namespace pellory::tasks
