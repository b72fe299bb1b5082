#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pellory::agents {

// Agent replies as the bubbles show them: inline Markdown only (emphasis,
// code spans, links), with every line break and run of spaces kept and block
// syntax (headings, lists, quotes, fences) shown as its characters; HTML that
// is safe by the app's Markdown rules.
namespace chatmarkdown {

// The text made into Markdown whose only constructs are inline ones.
[[nodiscard]] QString inlineOnly(const QString& text);
// Safe HTML of the text. Blank lines part it into pieces rendered alone: no
// inline construct spans a blank line, so a growing reply re-renders only
// its last piece.
[[nodiscard]] QString toHtml(const QString& text);

} // namespace chatmarkdown

// The HTML of a text that grows at its end (a streaming reply), rebuilding
// only the piece after the last blank line.
class IncrementalChatMarkdown {
public:
    [[nodiscard]] QString html(const QString& text);

private:
    QString m_closedSource; // the text up to and including the last blank line rendered
    QString m_closedHtml;
};

// `ChatText` in QML: the bubble's HTML of a text.
class ChatText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE [[nodiscard]] static QString html(const QString& text, const QColor& linkColor);
};

} // namespace pellory::agents
