#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "data/database/TaskTypes.h"

namespace pellory {

// Where an issue or task comes from: the board's one definition.
using data::IssueSource;

// Wording and small actions the design components share; `Design` in QML.
class DesignHelpers : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Design)
    QML_SINGLETON

public:
    explicit DesignHelpers(QObject* parent = nullptr);

    // The first characters of the first two words, upper-cased; "" for a blank name.
    Q_INVOKABLE [[nodiscard]] static QString initials(const QString& name);
    // "" for 0 or less, the number below 100, "99+" from 100 on.
    Q_INVOKABLE [[nodiscard]] static QString countBadgeText(int count);
    // Side padding of the count bubble: 5 below 10, else 4.
    Q_INVOKABLE [[nodiscard]] static int countBadgePadding(int count);

    // "GH", "BB" or "Local" for "github", "bitbucket" or "local".
    Q_INVOKABLE [[nodiscard]] static QString sourceBadgeText(const QString& source);
    [[nodiscard]] static QString sourceRawValue(IssueSource source);

    // A shortcut as a menu shows it ("Ctrl+1"): from key text such as "Ctrl+1",
    // a standard key (StandardKey.Quit) or a key sequence; "" for none.
    Q_INVOKABLE [[nodiscard]] static QString shortcutText(const QVariant& shortcut);

    // Timestamp texts; `style` is "relative", "absolute" or "short".
    Q_INVOKABLE [[nodiscard]] static QString relativeText(const QDateTime& date);
    Q_INVOKABLE [[nodiscard]] static QString timestampText(const QDateTime& date, const QString& style);

    // The message of a delete confirmation: names the object and says it is for good.
    Q_INVOKABLE [[nodiscard]] static QString deleteConfirmation(const QString& name);

    Q_INVOKABLE static void copyText(const QString& text);
    // Web addresses only (UrlOpener); anything else is refused.
    Q_INVOKABLE static bool openUrl(const QUrl& url);
};

} // namespace pellory
