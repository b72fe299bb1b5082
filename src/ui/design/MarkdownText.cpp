#include "ui/design/MarkdownText.h"

#include "core/markdown/SafeMarkdown.h"
#include "ui/design/UrlOpener.h"

namespace pellory {

MarkdownText::MarkdownText(QObject* parent)
    : QObject(parent)
{
}

QString MarkdownText::toHtml(const QString& markdown, const QColor& linkColor)
{
    QString style;
    if (linkColor.isValid())
        style = QStringLiteral("<style>a { color: %1; }</style>").arg(linkColor.name());
    return style + markdown::toSafeHtml(markdown);
}

bool MarkdownText::openLink(const QString& link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!markdown::isSafeLink(url))
        return false;
    return UrlOpener::shared().open(url, UrlOpener::AllowMail);
}

} // namespace pellory
