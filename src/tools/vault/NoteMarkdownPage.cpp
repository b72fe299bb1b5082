#include "tools/vault/NoteMarkdownPage.h"

namespace pellory::vault {

void NoteMarkdownPage::setMarkdown(const QString& markdown)
{
    if (markdown != m_markdown) {
        m_markdown = markdown;
        emit markdownChanged();
    }
    auto page = m_cache.pageFor(markdown);
    if (!page)
        return;
    m_html = std::move(*page);
    m_bodyHtml = notemarkdown::renderBlocks(notemarkdown::splitFrontMatter(markdown).body);
    ++m_loadCount;
    emit pageChanged();
}

} // namespace pellory::vault
