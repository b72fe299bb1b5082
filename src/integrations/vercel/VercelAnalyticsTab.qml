import QtQuick
import Pellory.Design

// An empty tab until its content is built.
Item {
    required property string connectionId
}
