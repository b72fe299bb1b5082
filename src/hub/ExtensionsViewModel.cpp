#include "hub/ExtensionsViewModel.h"

#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pellory {

ExtensionsViewModel::ExtensionsViewModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ExtensionsViewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_extensions.size());
}

QVariant ExtensionsViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_extensions.size())
        return {};
    const auto& extension = m_extensions[index.row()];
    switch (role) {
    case IdRole: return extension.id;
    case NameRole: return extension.name;
    case DescriptionRole: return extension.description.value_or(QString());
    default: return {};
    }
}

QHash<int, QByteArray> ExtensionsViewModel::roleNames() const
{
    return {{IdRole, "extensionId"}, {NameRole, "name"}, {DescriptionRole, "extensionDescription"}};
}

void ExtensionsViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ExtensionsViewModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void ExtensionsViewModel::setInstallingId(std::optional<QString> id)
{
    if (id == m_installingId)
        return;
    m_installingId = std::move(id);
    emit installingIdChanged();
}

QCoro::Task<> ExtensionsViewModel::load()
{
    if (m_isLoading)
        co_return;
    QPointer<ExtensionsViewModel> self(this);
    setLoading(true);
    setErrorMessage(std::nullopt);
    std::optional<QList<engine::EngineExtension>> loaded;
    QString failure;
    try {
        loaded = co_await engine::MarrowbyAPI::Extensions::list();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (loaded) {
        beginResetModel();
        m_extensions = std::move(*loaded);
        endResetModel();
        emit extensionsChanged();
    } else {
        setErrorMessage(failure);
    }
    setLoading(false);
}

QCoro::Task<> ExtensionsViewModel::install(QString id)
{
    QPointer<ExtensionsViewModel> self(this);
    setInstallingId(id);
    bool ok = false;
    QString failure;
    try {
        co_await engine::MarrowbyAPI::Extensions::install(id);
        ok = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (ok)
        co_await load();
    else
        setErrorMessage(failure);
    if (self)
        self->setInstallingId(std::nullopt);
}

void ExtensionsViewModel::startLoad()
{
    startDetached("extensions", load());
}

void ExtensionsViewModel::startInstall(const QString& id)
{
    startDetached("install extension", install(id));
}

} // namespace pellory
