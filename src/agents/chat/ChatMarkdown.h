#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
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

// The HTML of a text that grows at its end (a streaming reply), kept as the
// finished pieces (each up to a blank line) and the open last one, so that
// a new chunk renders only the last piece again.
class IncrementalChatMarkdown {
public:
    // Brings the pieces up to `text`; `continues` says that `text` is the last
    // text with more at its end, else everything is rendered anew. True when
    // the finished pieces changed.
    bool update(const QString& text, bool continues);
    [[nodiscard]] const QStringList& finishedPieces() const { return m_pieces; }
    [[nodiscard]] const QString& openPiece() const { return m_open; }
    // Everything in one string.
    [[nodiscard]] QString html(const QString& text);

private:
    qsizetype m_closedLength = 0; // how much of the text the finished pieces hold
    QStringList m_pieces;
    QString m_open;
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
