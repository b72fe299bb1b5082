#pragma once

#include "tools/vault/NoteMarkdown.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pellory::vault {

// A note's text as the page the note views load: converted again only when
// the text changes (an empty text loads nothing at first).
class NoteMarkdownPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(QString html READ html NOTIFY pageChanged)
    Q_PROPERTY(QString bodyHtml READ bodyHtml NOTIFY pageChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY pageChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString markdown() const { return m_markdown; }
    void setMarkdown(const QString& markdown);
    [[nodiscard]] QString html() const { return m_html; }
    [[nodiscard]] QString bodyHtml() const { return m_bodyHtml; }
    // How many pages were made so far.
    [[nodiscard]] int loadCount() const { return m_loadCount; }

signals:
    void markdownChanged();
    // A new page to load.
    void pageChanged();

private:
    notemarkdown::NotePageCache m_cache;
    QString m_markdown;
    QString m_html;
    QString m_bodyHtml;
    int m_loadCount = 0;
};

} // namespace pellory::vault
