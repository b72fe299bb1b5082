#pragma once

// What the card configuration sheet shows for the card selected in the
// builder: its size chip and texts, the span stepper, the connection picker
// (two or more connections of the card's first integration) and the Stripe
// read-only switch. Every change goes straight to the builder.

#include "data/integrations/IntegrationConnection.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace pellory {
struct ComponentMetadata;
}

namespace pellory::dashboard {

class DashboardBuilderViewModel;
struct DashboardLayoutItem;

// All connections of one kind, connected or not, in stored order.
using ConnectionsOfType = std::function<QList<data::IntegrationConnection>(data::IntegrationType)>;

class ItemConfigModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard screen")
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY changed)
    Q_PROPERTY(bool hasMetadata READ hasMetadata NOTIFY changed)
    Q_PROPERTY(QString sizeChipText READ sizeChipText NOTIFY changed)
    Q_PROPERTY(QString sizeChipColor READ sizeChipColor NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(int span READ span NOTIFY changed)
    Q_PROPERTY(QString spanLabel READ spanLabel NOTIFY changed)
    Q_PROPERTY(bool showConnectionPicker READ showConnectionPicker NOTIFY changed)
    // {label, value}: "Default" (empty value) first, then each connection.
    Q_PROPERTY(QVariantList connectionOptions READ connectionOptions NOTIFY changed)
    Q_PROPERTY(int connectionIndex READ connectionIndex NOTIFY changed)
    Q_PROPERTY(bool showReadOnly READ showReadOnly NOTIFY changed)
    Q_PROPERTY(bool readOnlyOn READ readOnlyOn NOTIFY changed)

public:
    ItemConfigModel(DashboardBuilderViewModel& builder, ConnectionsOfType connectionsOfType, QObject* parent = nullptr);

    [[nodiscard]] bool hasItem() const;
    [[nodiscard]] bool hasMetadata() const;
    [[nodiscard]] QString sizeChipText() const;
    [[nodiscard]] QString sizeChipColor() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] int span() const;
    [[nodiscard]] QString spanLabel() const;
    [[nodiscard]] bool showConnectionPicker() const;
    [[nodiscard]] QVariantList connectionOptions() const;
    [[nodiscard]] int connectionIndex() const;
    [[nodiscard]] bool showReadOnly() const;
    [[nodiscard]] bool readOnlyOn() const;

    Q_INVOKABLE void setSpan(int span);
    // Empty text: "Default", no connection.
    Q_INVOKABLE void chooseConnection(const QString& value);
    Q_INVOKABLE void setReadOnly(bool on);

signals:
    void changed();

private:
    [[nodiscard]] std::optional<DashboardLayoutItem> item() const;
    [[nodiscard]] std::optional<ComponentMetadata> metadata() const;
    [[nodiscard]] QList<data::IntegrationConnection> connections() const;

    QPointer<DashboardBuilderViewModel> m_builder;
    ConnectionsOfType m_connectionsOfType;
};

} // namespace pellory::dashboard
