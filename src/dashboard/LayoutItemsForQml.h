#pragma once

// Layout items in the form the dashboard's QML reads them: one map per item
// with id, componentId, connectionId (null when none), span and config.

#include "dashboard/layouts/DashboardLayout.h"

#include <QList>
#include <QVariantList>

namespace pellory::dashboard {

[[nodiscard]] QVariantList layoutItemsForQml(const QList<DashboardLayoutItem>& items);

} // namespace pellory::dashboard
