#include "dashboard/LayoutItemsForQml.h"

#include <QVariantMap>

namespace pellory::dashboard {

QVariantList layoutItemsForQml(const QList<DashboardLayoutItem>& items)
{
    QVariantList list;
    for (const DashboardLayoutItem& item : items) {
        QVariantMap config;
        for (auto it = item.config.cbegin(); it != item.config.cend(); ++it)
            config.insert(it.key(), it.value());
        list.append(QVariantMap{{QStringLiteral("id"), item.id},
                                {QStringLiteral("componentId"), item.componentId},
                                {QStringLiteral("connectionId"), item.connectionId ? QVariant(*item.connectionId) : QVariant()},
                                {QStringLiteral("span"), item.span},
                                {QStringLiteral("config"), config}});
    }
    return list;
}

} // namespace pellory::dashboard
