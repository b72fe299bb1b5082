import QtQuick
import Pellory.Design

// Markdown from outside shown read-only and selectable. Raw HTML stays text,
// images stay text, and only http, https and mailto links open, on click.
TextEdit {
    id: root
    property string markdown
    property real baseFontSize: 14

    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    activeFocusOnPress: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    color: Theme.label
    selectionColor: Theme.hvPrimary
    font.family: Theme.textFamily
    font.pixelSize: root.baseFontSize
    text: MarkdownText.toHtml(root.markdown, Theme.hvPrimary)

    onLinkActivated: link => MarkdownText.openLink(link)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
