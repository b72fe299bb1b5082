#pragma once

#include <QObject>
#include <QPointer>

#include <QQuickWindow>

namespace pellory {

// The brain-dump window: a floating panel made on the first show and reused
// afterwards. Until the brain dump arrives the panel is empty.
class BrainDumpWindowController : public QObject {
    Q_OBJECT
public:
    static BrainDumpWindowController& shared();
    explicit BrainDumpWindowController(QObject* parent = nullptr);
    ~BrainDumpWindowController() override;

    // Creates the panel on the first call, then brings it to the front and activates it.
    void show();
    [[nodiscard]] QQuickWindow* panel() const { return m_panel; }

private:
    QPointer<QQuickWindow> m_panel;
};

} // namespace pellory
