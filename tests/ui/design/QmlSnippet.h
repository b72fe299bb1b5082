#pragma once

// Loads a QML snippet (the text after the imports) into a scene through a file
// in a scratch folder, failing the test on any QML warning.

#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace pellory::test {

class QmlSnippets {
public:
    bool load(QmlScene& scene, const QByteArray& body)
    {
        const QString path = m_dir.filePath(QStringLiteral("Snippet%1.qml").arg(++m_counter));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Pellory.Design\n" + body);
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(path));
    }

    // The item named `name` below `root` (QObject children, so also what Loaders made).
    static QQuickItem* find(QObject* root, const char* name)
    {
        auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << "no item named " << name;
        return item;
    }

    static void click(QmlScene& scene, QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

private:
    ScratchDir m_dir;
    int m_counter = 0;
};

} // namespace pellory::test
