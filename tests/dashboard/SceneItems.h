#pragma once

// Finding, reading and clicking the items of an offscreen dashboard scene.

#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace pellory::test::sceneitems {

// Searches the whole visual tree below root, pop-ups included when root is the window's content.
inline QQuickItem* findIn(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = findIn(child, name))
            return found;
    }
    return nullptr;
}

inline QQuickItem* find(QmlScene& scene, const QString& name)
{
    QQuickItem* item = findIn(scene.window()->contentItem(), name);
    EXPECT_NE(item, nullptr) << "no item named " << name.toStdString();
    return item;
}

// Visible together with every item above it.
inline bool shown(QQuickItem* item)
{
    for (QQuickItem* it = item; it; it = it->parentItem())
        if (!it->isVisible())
            return false;
    return true;
}

inline void click(QmlScene& scene, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

} // namespace pellory::test::sceneitems
