import QtQuick
import Pellory.Design
import Pellory.Agents

// A skill's reference knowledge: its leading front matter dropped, the rest
// rendered as safe Markdown, selectable.
HVMarkdownText {
    property string content
    baseFontSize: 16
    markdown: SkillMarkdown.stripFrontMatter(content)
}
