import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Vault

// One note's Markdown as a rendered page: in a web page with scripts off, or,
// where the app has no web engine, as the converter's text.
Item {
    id: root
    property string markdown

    NoteMarkdownPage { id: page; markdown: web.hasWebPage ? "" : root.markdown }

    NoteWebView {
        id: web
        objectName: "noteWebView"
        anchors.fill: parent
        markdown: root.markdown
    }

    ScrollView {
        anchors.fill: parent
        visible: !web.hasWebPage
        clip: true
        Text {
            width: parent ? parent.width : 0
            padding: 16
            text: page.bodyHtml
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font: Theme.hvBody
            color: Theme.label
            onLinkActivated: (link) => UrlOpener.open(link, UrlOpener.AllowMail)
        }
    }
}
