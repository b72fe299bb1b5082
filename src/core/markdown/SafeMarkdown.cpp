#include "core/markdown/SafeMarkdown.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace pellory::markdown {

namespace {

void ensureExtensions()
{
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

QString literalOf(cmark_node* node)
{
    const char* text = cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// The plain text of a node's inline children (an image's description).
QString plainText(cmark_node* node)
{
    QString text;
    for (cmark_node* child = cmark_node_first_child(node); child; child = cmark_node_next(child)) {
        switch (cmark_node_get_type(child)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE:
        case CMARK_NODE_HTML_INLINE:
            text += literalOf(child);
            break;
        case CMARK_NODE_SOFTBREAK:
        case CMARK_NODE_LINEBREAK:
            text += u' ';
            break;
        default:
            text += plainText(child);
        }
    }
    return text;
}

cmark_node* textNode(const QString& text)
{
    cmark_node* node = cmark_node_new(CMARK_NODE_TEXT);
    cmark_node_set_literal(node, text.toUtf8().constData());
    return node;
}

void replace(cmark_node* old, cmark_node* replacement)
{
    cmark_node_replace(old, replacement);
    cmark_node_free(old);
}

// A link that may not open keeps its text in its place.
void unwrap(cmark_node* link)
{
    while (cmark_node* child = cmark_node_first_child(link))
        cmark_node_insert_before(link, child);
    cmark_node_free(link);
}

void makeSafe(cmark_node* document)
{
    std::vector<cmark_node*> unsafe;
    cmark_iter* iter = cmark_iter_new(document);
    for (cmark_event_type event; (event = cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node* node = cmark_iter_get_node(iter);
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_HTML_INLINE:
        case CMARK_NODE_IMAGE:
            unsafe.push_back(node);
            break;
        case CMARK_NODE_LINK:
            if (!isSafeLink(QUrl(QString::fromUtf8(cmark_node_get_url(node)), QUrl::StrictMode)))
                unsafe.push_back(node);
            break;
        default:
            break;
        }
    }
    cmark_iter_free(iter);

    // Innermost last in document order, so handle from the end: a node's
    // children are dealt with before the node itself.
    for (auto it = unsafe.rbegin(); it != unsafe.rend(); ++it) {
        cmark_node* node = *it;
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_BLOCK: {
            cmark_node* paragraph = cmark_node_new(CMARK_NODE_PARAGRAPH);
            cmark_node_append_child(paragraph, textNode(literalOf(node).trimmed()));
            replace(node, paragraph);
            break;
        }
        case CMARK_NODE_HTML_INLINE:
            replace(node, textNode(literalOf(node)));
            break;
        case CMARK_NODE_IMAGE: {
            QString description = plainText(node).trimmed();
            if (description.isEmpty())
                description = QString::fromUtf8(cmark_node_get_url(node));
            replace(node, textNode(QStringLiteral("[Image: %1]").arg(description)));
            break;
        }
        default:
            unwrap(node);
        }
    }
}

} // namespace

bool isSafeLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return false;
}

QString toSafeHtml(const QString& markdown)
{
    ensureExtensions();
    const int options = CMARK_OPT_DEFAULT | CMARK_OPT_STRIKETHROUGH_DOUBLE_TILDE;
    cmark_parser* parser = cmark_parser_new(options);
    for (const char* name : {"table", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser, extension);
    }
    const QByteArray utf8 = markdown.toUtf8();
    cmark_parser_feed(parser, utf8.constData(), size_t(utf8.size()));
    cmark_node* document = cmark_parser_finish(parser);
    makeSafe(document);
    // Rendered without CMARK_OPT_UNSAFE: should anything raw remain, cmark omits it.
    char* html = cmark_render_html(document, options, cmark_parser_get_syntax_extensions(parser));
    const QString result = QString::fromUtf8(html);
    std::free(html);
    cmark_node_free(document);
    cmark_parser_free(parser);
    return result;
}

} // namespace pellory::markdown
