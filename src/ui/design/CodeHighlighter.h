#pragma once

#include "ui/design/EditorLanguages.h"

#include <QObject>
#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include <QQuickTextDocument>

namespace pellory {

// Colours a text document by one language configuration: comments, strings,
// characters, numbers, reserved identifiers and operators.
class LanguageHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum class Token { comment, string, character, number, keyword, operatorSymbol };

    explicit LanguageHighlighter(QTextDocument* document);

    void setConfiguration(std::optional<LanguageConfiguration> configuration);
    void setFormat(Token token, const QTextCharFormat& format);

    struct Span {
        int start;
        int length;
        Token token;
        bool operator==(const Span&) const = default;
    };
    // Tokens of one line; `inComment` carries an open block comment across lines.
    [[nodiscard]] static QList<Span> tokenize(const LanguageConfiguration& config, const QString& line, bool& inComment);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::optional<LanguageConfiguration> m_configuration;
    QHash<int, QTextCharFormat> m_formats;
};

// QML face of the highlighter: attach it to a TextEdit's textDocument.
class CodeHighlighter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    explicit CodeHighlighter(QObject* parent = nullptr);

    [[nodiscard]] QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    [[nodiscard]] QString language() const { return m_language; }
    void setLanguage(const QString& language);

signals:
    void documentChanged();
    void languageChanged();

private:
    void rebuild();

    QPointer<QQuickTextDocument> m_document;
    QString m_language;
    QPointer<LanguageHighlighter> m_highlighter;
};

} // namespace pellory
