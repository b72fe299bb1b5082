import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Vault

// One note's Markdown shown as a page made by the note converter.
ScrollView {
    id: root
    property string markdown
    readonly property NoteMarkdownPage page: NoteMarkdownPage { markdown: root.markdown }

    clip: true
    Text {
        width: root.availableWidth
        padding: 16
        text: root.page.bodyHtml
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        font: Theme.hvBody
        color: Theme.label
        onLinkActivated: (link) => UrlOpener.open(link, UrlOpener.AllowMail)
    }
}
