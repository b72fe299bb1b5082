#include "dashboard/builder/ItemConfigModel.h"

#include "dashboard/builder/DashboardBuilderViewModel.h"

#include <QVariantMap>

namespace pellory::dashboard {

namespace {
const QString readOnlyKey = QStringLiteral("readOnly");
}

ItemConfigModel::ItemConfigModel(DashboardBuilderViewModel& builder, ConnectionsOfType connectionsOfType, QObject* parent)
    : QObject(parent)
    , m_builder(&builder)
    , m_connectionsOfType(std::move(connectionsOfType))
{
    connect(&builder, &DashboardBuilderViewModel::selectedItemIdChanged, this, &ItemConfigModel::changed);
    connect(&builder, &DashboardBuilderViewModel::editingLayoutChanged, this, &ItemConfigModel::changed);
}

std::optional<DashboardLayoutItem> ItemConfigModel::item() const
{
    return m_builder ? m_builder->selectedItem() : std::nullopt;
}

std::optional<ComponentMetadata> ItemConfigModel::metadata() const
{
    const auto card = item();
    return card ? m_builder->componentMetadata(card->componentId) : std::nullopt;
}

QList<data::IntegrationConnection> ItemConfigModel::connections() const
{
    const auto entry = metadata();
    if (!entry || entry->integrationTypes.isEmpty() || !m_connectionsOfType)
        return {};
    return m_connectionsOfType(entry->integrationTypes.first());
}

bool ItemConfigModel::hasItem() const
{
    return item().has_value();
}

bool ItemConfigModel::hasMetadata() const
{
    return metadata().has_value();
}

QString ItemConfigModel::sizeChipText() const
{
    const auto entry = metadata();
    return entry ? QString::fromLatin1(componentsize::traits(entry->size).title) : QString();
}

QString ItemConfigModel::sizeChipColor() const
{
    const auto entry = metadata();
    return entry ? QString::fromLatin1(componentsize::traits(entry->size).colorName) : QStringLiteral("hvPrimary");
}

QString ItemConfigModel::displayName() const
{
    const auto entry = metadata();
    return entry ? entry->displayName : QString();
}

QString ItemConfigModel::description() const
{
    const auto entry = metadata();
    return entry ? entry->description : QString();
}

int ItemConfigModel::span() const
{
    const auto card = item();
    return card ? card->span : 1;
}

QString ItemConfigModel::spanLabel() const
{
    return QString::number(span()) + QStringLiteral(" / 12 columns");
}

bool ItemConfigModel::showConnectionPicker() const
{
    return connections().size() >= 2;
}

QVariantList ItemConfigModel::connectionOptions() const
{
    QVariantList options{QVariantMap{{QStringLiteral("label"), QStringLiteral("Default")}, {QStringLiteral("value"), QString()}}};
    for (const data::IntegrationConnection& connection : connections())
        options.append(QVariantMap{{QStringLiteral("label"), connection.label}, {QStringLiteral("value"), connection.id}});
    return options;
}

int ItemConfigModel::connectionIndex() const
{
    const auto card = item();
    const QString current = card ? card->connectionId.value_or(QString()) : QString();
    const QVariantList options = connectionOptions();
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i].toMap().value(QStringLiteral("value")).toString() == current)
            return int(i);
    return -1; // a connection that no longer exists
}

bool ItemConfigModel::showReadOnly() const
{
    const auto entry = metadata();
    return entry && entry->integrationTypes.contains(data::IntegrationType::stripe) && entry->size != ComponentSize::small;
}

bool ItemConfigModel::readOnlyOn() const
{
    const auto card = item();
    return !card || card->config.value(readOnlyKey) != QLatin1StringView("false") || !card->config.contains(readOnlyKey);
}

void ItemConfigModel::setSpan(int span)
{
    if (const auto card = item())
        m_builder->updateSpan(card->id, span);
}

void ItemConfigModel::chooseConnection(const QString& value)
{
    if (const auto card = item())
        m_builder->updateConnection(card->id, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

void ItemConfigModel::setReadOnly(bool on)
{
    if (const auto card = item())
        m_builder->updateConfig(card->id, readOnlyKey, on ? std::nullopt : std::optional<QString>(QStringLiteral("false")));
}

} // namespace pellory::dashboard
