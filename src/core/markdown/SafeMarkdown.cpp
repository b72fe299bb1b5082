#include "core/markdown/SafeMarkdown.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <QLibrary>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// cmark-gfm is opened on the first Markdown turned into HTML, not linked: the
// app would otherwise load and bind both of its libraries at every launch,
// though no Markdown is on the first screen. The functions keep cmark's names.
struct CmarkApi {
    decltype(&::cmark_find_syntax_extension) cmark_find_syntax_extension = nullptr;
    decltype(&::cmark_gfm_core_extensions_ensure_registered) cmark_gfm_core_extensions_ensure_registered = nullptr;
    decltype(&::cmark_iter_free) cmark_iter_free = nullptr;
    decltype(&::cmark_iter_get_node) cmark_iter_get_node = nullptr;
    decltype(&::cmark_iter_new) cmark_iter_new = nullptr;
    decltype(&::cmark_iter_next) cmark_iter_next = nullptr;
    decltype(&::cmark_node_append_child) cmark_node_append_child = nullptr;
    decltype(&::cmark_node_first_child) cmark_node_first_child = nullptr;
    decltype(&::cmark_node_free) cmark_node_free = nullptr;
    decltype(&::cmark_node_get_literal) cmark_node_get_literal = nullptr;
    decltype(&::cmark_node_get_type) cmark_node_get_type = nullptr;
    decltype(&::cmark_node_get_url) cmark_node_get_url = nullptr;
    decltype(&::cmark_node_insert_before) cmark_node_insert_before = nullptr;
    decltype(&::cmark_node_new) cmark_node_new = nullptr;
    decltype(&::cmark_node_next) cmark_node_next = nullptr;
    decltype(&::cmark_node_replace) cmark_node_replace = nullptr;
    decltype(&::cmark_node_set_literal) cmark_node_set_literal = nullptr;
    decltype(&::cmark_parser_attach_syntax_extension) cmark_parser_attach_syntax_extension = nullptr;
    decltype(&::cmark_parser_feed) cmark_parser_feed = nullptr;
    decltype(&::cmark_parser_finish) cmark_parser_finish = nullptr;
    decltype(&::cmark_parser_free) cmark_parser_free = nullptr;
    decltype(&::cmark_parser_get_syntax_extensions) cmark_parser_get_syntax_extensions = nullptr;
    decltype(&::cmark_parser_new) cmark_parser_new = nullptr;
    decltype(&::cmark_render_html) cmark_render_html = nullptr;
    bool loaded = false;
};

template <typename Function>
bool take(Function& function, QLibrary& library, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

const CmarkApi& cmark()
{
    static const CmarkApi functions = [] {
        CmarkApi api;
        QLibrary core(QStringLiteral(PELLORY_CMARK_GFM_FILE));
        QLibrary extensions(QStringLiteral(PELLORY_CMARK_GFM_EXTENSIONS_FILE));
        if (!core.load() || !extensions.load()) {
            qWarning("markdown: cmark-gfm could not be loaded (%s%s)", qPrintable(core.errorString()),
                     qPrintable(extensions.isLoaded() ? QString() : QStringLiteral("; ") + extensions.errorString()));
            return api;
        }
        bool found = true;
        found &= take(api.cmark_find_syntax_extension, core, "cmark_find_syntax_extension");
        found &= take(api.cmark_iter_free, core, "cmark_iter_free");
        found &= take(api.cmark_iter_get_node, core, "cmark_iter_get_node");
        found &= take(api.cmark_iter_new, core, "cmark_iter_new");
        found &= take(api.cmark_iter_next, core, "cmark_iter_next");
        found &= take(api.cmark_node_append_child, core, "cmark_node_append_child");
        found &= take(api.cmark_node_first_child, core, "cmark_node_first_child");
        found &= take(api.cmark_node_free, core, "cmark_node_free");
        found &= take(api.cmark_node_get_literal, core, "cmark_node_get_literal");
        found &= take(api.cmark_node_get_type, core, "cmark_node_get_type");
        found &= take(api.cmark_node_get_url, core, "cmark_node_get_url");
        found &= take(api.cmark_node_insert_before, core, "cmark_node_insert_before");
        found &= take(api.cmark_node_new, core, "cmark_node_new");
        found &= take(api.cmark_node_next, core, "cmark_node_next");
        found &= take(api.cmark_node_replace, core, "cmark_node_replace");
        found &= take(api.cmark_node_set_literal, core, "cmark_node_set_literal");
        found &= take(api.cmark_parser_attach_syntax_extension, core, "cmark_parser_attach_syntax_extension");
        found &= take(api.cmark_parser_feed, core, "cmark_parser_feed");
        found &= take(api.cmark_parser_finish, core, "cmark_parser_finish");
        found &= take(api.cmark_parser_free, core, "cmark_parser_free");
        found &= take(api.cmark_parser_get_syntax_extensions, core, "cmark_parser_get_syntax_extensions");
        found &= take(api.cmark_parser_new, core, "cmark_parser_new");
        found &= take(api.cmark_render_html, core, "cmark_render_html");
        found &= take(api.cmark_gfm_core_extensions_ensure_registered, extensions,
                      "cmark_gfm_core_extensions_ensure_registered");
        api.loaded = found;
        if (!api.loaded)
            qWarning("markdown: cmark-gfm lacks a function this build uses");
        return api;
    }();
    return functions;
}

} // namespace

namespace pellory::markdown {

namespace {

void ensureExtensions()
{
    static std::once_flag once;
    std::call_once(once, [] { cmark().cmark_gfm_core_extensions_ensure_registered(); });
}

QString literalOf(cmark_node* node)
{
    const char* text = cmark().cmark_node_get_literal(node);
    return text ? QString::fromUtf8(text) : QString();
}

// The plain text of a node's inline children (an image's description).
QString plainText(cmark_node* node)
{
    QString text;
    for (cmark_node* child = cmark().cmark_node_first_child(node); child; child = cmark().cmark_node_next(child)) {
        switch (cmark().cmark_node_get_type(child)) {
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
    cmark_node* node = cmark().cmark_node_new(CMARK_NODE_TEXT);
    cmark().cmark_node_set_literal(node, text.toUtf8().constData());
    return node;
}

void replace(cmark_node* old, cmark_node* replacement)
{
    cmark().cmark_node_replace(old, replacement);
    cmark().cmark_node_free(old);
}

// A link that may not open keeps its text in its place.
void unwrap(cmark_node* link)
{
    while (cmark_node* child = cmark().cmark_node_first_child(link))
        cmark().cmark_node_insert_before(link, child);
    cmark().cmark_node_free(link);
}

void makeSafe(cmark_node* document)
{
    std::vector<cmark_node*> unsafe;
    cmark_iter* iter = cmark().cmark_iter_new(document);
    for (cmark_event_type event; (event = cmark().cmark_iter_next(iter)) != CMARK_EVENT_DONE;) {
        if (event != CMARK_EVENT_ENTER)
            continue;
        cmark_node* node = cmark().cmark_iter_get_node(iter);
        switch (cmark().cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_HTML_INLINE:
        case CMARK_NODE_IMAGE:
            unsafe.push_back(node);
            break;
        case CMARK_NODE_LINK:
            if (!isSafeLink(QUrl(QString::fromUtf8(cmark().cmark_node_get_url(node)), QUrl::StrictMode)))
                unsafe.push_back(node);
            break;
        default:
            break;
        }
    }
    cmark().cmark_iter_free(iter);

    // Innermost last in document order, so handle from the end: a node's
    // children are dealt with before the node itself.
    for (auto it = unsafe.rbegin(); it != unsafe.rend(); ++it) {
        cmark_node* node = *it;
        switch (cmark().cmark_node_get_type(node)) {
        case CMARK_NODE_HTML_BLOCK: {
            cmark_node* paragraph = cmark().cmark_node_new(CMARK_NODE_PARAGRAPH);
            cmark().cmark_node_append_child(paragraph, textNode(literalOf(node).trimmed()));
            replace(node, paragraph);
            break;
        }
        case CMARK_NODE_HTML_INLINE:
            replace(node, textNode(literalOf(node)));
            break;
        case CMARK_NODE_IMAGE: {
            QString description = plainText(node).trimmed();
            if (description.isEmpty())
                description = QString::fromUtf8(cmark().cmark_node_get_url(node));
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
    if (!cmark().loaded)
        return QStringLiteral("<p>%1</p>").arg(markdown.toHtmlEscaped());
    ensureExtensions();
    const int options = CMARK_OPT_DEFAULT | CMARK_OPT_STRIKETHROUGH_DOUBLE_TILDE;
    cmark_parser* parser = cmark().cmark_parser_new(options);
    for (const char* name : {"table", "strikethrough", "autolink"}) {
        if (cmark_syntax_extension* extension = cmark().cmark_find_syntax_extension(name))
            cmark().cmark_parser_attach_syntax_extension(parser, extension);
    }
    const QByteArray utf8 = markdown.toUtf8();
    cmark().cmark_parser_feed(parser, utf8.constData(), size_t(utf8.size()));
    cmark_node* document = cmark().cmark_parser_finish(parser);
    makeSafe(document);
    // Rendered without CMARK_OPT_UNSAFE: should anything raw remain, cmark omits it.
    char* html = cmark().cmark_render_html(document, options, cmark().cmark_parser_get_syntax_extensions(parser));
    const QString result = QString::fromUtf8(html);
    std::free(html);
    cmark().cmark_node_free(document);
    cmark().cmark_parser_free(parser);
    return result;
}

} // namespace pellory::markdown
