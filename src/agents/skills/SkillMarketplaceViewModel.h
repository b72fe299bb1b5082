#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pellory::agents {

// The marketplace tab as far as it goes for now: the names of the skills the
// last marketplace search left in the cache.
class SkillMarketplaceViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList cachedNames READ cachedNames NOTIFY changed)

public:
    using QObject::QObject;
    [[nodiscard]] QStringList cachedNames() const { return m_names; }
    Q_INVOKABLE void loadCached();

signals:
    void changed();

private:
    QStringList m_names;
};

} // namespace pellory::agents
