#pragma once

#include "tools/focus/FocusModeViewModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace pellory::focus {

// QML's way to the one focus timer: FocusTimer.model.
class FocusTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(pellory::focus::FocusModeViewModel* model READ model CONSTANT)
public:
    using QObject::QObject;
    [[nodiscard]] static FocusModeViewModel* model() { return &FocusModeViewModel::shared(); }
    // The "Focus — 24:59 remaining" line of the screen's header for `state` and `time`.
    Q_INVOKABLE static QString headerSubtitle(const QString& state, const QString& time);
    // Whole minutes of `sessions` work sessions of `workSeconds` each.
    Q_INVOKABLE static int focusMinutes(int sessions, int workSeconds) { return sessions * workSeconds / 60; }
};

} // namespace pellory::focus
