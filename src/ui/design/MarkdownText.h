#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// What HVMarkdownText needs from C++: the safe HTML of a Markdown text, and the
// one way its links leave the app. `MarkdownText` in QML.
class MarkdownText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MarkdownText(QObject* parent = nullptr);

    // Safe HTML for a rich-text item, links drawn in `linkColor`.
    Q_INVOKABLE [[nodiscard]] static QString toHtml(const QString& markdown, const QColor& linkColor);
    // Opens http, https and mailto links through UrlOpener; anything else is refused.
    Q_INVOKABLE static bool openLink(const QString& link);
};

} // namespace pellory
