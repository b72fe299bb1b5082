#pragma once

#include "engine/protocol/ConfigRecords.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory {

// The engine's extension registry: loading, error, empty and list states,
// and installing an entry.
class ExtensionsViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(QString installingId READ installingIdText NOTIFY installingIdChanged)
    Q_PROPERTY(int count READ count NOTIFY extensionsChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, DescriptionRole };

    explicit ExtensionsViewModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }
    [[nodiscard]] const std::optional<QString>& installingId() const { return m_installingId; }
    [[nodiscard]] QString installingIdText() const { return m_installingId.value_or(QString()); }
    [[nodiscard]] int count() const { return int(m_extensions.size()); }
    [[nodiscard]] const QList<engine::EngineExtension>& extensions() const { return m_extensions; }

    // Reloads the registry; returns at once while a load runs.
    QCoro::Task<> load();
    QCoro::Task<> install(QString id);
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startInstall(const QString& id);

signals:
    void isLoadingChanged();
    void errorMessageChanged();
    void installingIdChanged();
    void extensionsChanged();

private:
    void setLoading(bool loading);
    void setErrorMessage(std::optional<QString> message);
    void setInstallingId(std::optional<QString> id);

    QList<engine::EngineExtension> m_extensions;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_installingId;
};

} // namespace pellory
