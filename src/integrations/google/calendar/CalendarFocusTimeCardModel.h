#pragma once

// The Focus Time dashboard card: the free hours left today against a
// nine-hour day, the next and the longest free block, and when to load.

#include "integrations/google/calendar/CalendarContext.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class CalendarFocusTimeCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showFreeHours READ showFreeHours NOTIFY changed)
    Q_PROPERTY(QString freeHoursText READ freeHoursText NOTIFY changed)
    Q_PROPERTY(bool hasBlocks READ hasBlocks NOTIFY changed)
    Q_PROPERTY(double fillFraction READ fillFraction NOTIFY changed)
    Q_PROPERTY(QString nextText READ nextText NOTIFY changed)
    Q_PROPERTY(QString longestText READ longestText NOTIFY changed)

public:
    explicit CalendarFocusTimeCardModel(QObject* parent = nullptr);
    CalendarFocusTimeCardModel(CalendarContext context, QObject* parent);

    // Workspace connected and signed in to Google.
    [[nodiscard]] bool connected() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool showFreeHours() const;
    [[nodiscard]] QString freeHoursText() const;
    [[nodiscard]] bool hasBlocks() const;
    [[nodiscard]] double fillFraction() const;
    [[nodiscard]] QString nextText() const;
    [[nodiscard]] QString longestText() const;

    // Whether coming on screen loads the focus blocks now.
    [[nodiscard]] bool needsLoad() const;
    // The card came on screen: loads when needsLoad().
    Q_INVOKABLE void appeared();

signals:
    void changed();

private:
    CalendarContext m_context;
    bool m_wasConnected = false;
};

} // namespace pellory::google
