#include "../ShotRegistry.h"

PELLORY_SHOT("main", "The whole main window")
{
    return pellory::shot::createQml(ctx, QStringLiteral("qrc:/Pellory/App/Main.qml"));
}
