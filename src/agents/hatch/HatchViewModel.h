#pragma once

#include "core/async/TaskHandle.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/HatchInstanceRecords.h"
#include "engine/protocol/HatchRecords.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>
#include <stop_token>
#include <unordered_map>

namespace pellory::agents {

// Every word's first character upper case, the rest lower case; words split
// at spaces, tabs and line breaks, which are kept.
[[nodiscard]] QString capitalisedWords(const QString& text);

// The state behind The Nest: the offered packages, the deployed instances,
// the engine's models, per-instance statistics and per-package settings, the
// search and category filter, and every action of the screen and its sheets.
// What the user should see of an outcome goes to one short-lived toast or,
// for a failed load, to `errorMessage`. Main thread only.
class HatchViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(QString activatingId READ activatingIdText NOTIFY activatingIdChanged)
    Q_PROPERTY(QString toastMessage READ toastText NOTIFY toastMessageChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY packagesChanged)
    Q_PROPERTY(int packageCount READ packageCount NOTIFY packagesChanged)
    Q_PROPERTY(int instanceCount READ instanceCount NOTIFY instancesChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY listsChanged)
    Q_PROPERTY(QVariantList marketplaceCards READ marketplaceCards NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList instanceCards READ instanceCards NOTIFY cardsChanged)

public:
    explicit HatchViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::HatchPackage>& packages() const { return m_packages; }
    [[nodiscard]] const QList<engine::HatchInstance>& activeInstances() const { return m_activeInstances; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_errorMessage.has_value(); }
    [[nodiscard]] const std::optional<QString>& activatingId() const { return m_activatingId; }
    [[nodiscard]] QString activatingIdText() const { return m_activatingId.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& toastMessage() const { return m_toastMessage; }
    [[nodiscard]] QString toastText() const { return m_toastMessage.value_or(QString()); }
    [[nodiscard]] const std::optional<engine::HatchDetail>& selectedDetail() const { return m_selectedDetail; }
    [[nodiscard]] const QHash<QString, engine::HatchStats>& statsCache() const { return m_statsCache; }
    [[nodiscard]] const QHash<QString, engine::HatchSettingsResponse>& settingsCache() const { return m_settingsCache; }
    [[nodiscard]] const QList<engine::EngineModelChoice>& availableModels() const { return m_availableModels; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString categoryFilter() const { return m_categoryFilter; }
    void setCategoryFilter(const QString& category);

    // "All", then the distinct capitalised categories in plain text order.
    [[nodiscard]] QStringList categories() const;
    // The packages in the engine's order, narrowed by category, then by text.
    [[nodiscard]] QList<engine::HatchPackage> filteredPackages() const;
    [[nodiscard]] int packageCount() const { return int(m_packages.size()); }
    [[nodiscard]] int instanceCount() const { return int(m_activeInstances.size()); }
    // "<n> hatchlings active · <m> available", all packages counted.
    [[nodiscard]] QString subtitle() const;
    // The marketplace section's cards (filtered) and the hatchlings' cards.
    [[nodiscard]] QVariantList marketplaceCards() const;
    [[nodiscard]] QVariantList instanceCards() const;
    [[nodiscard]] std::optional<engine::HatchPackage> package(const QString& id) const;
    // The package's card, or nothing when the list has no such package.
    Q_INVOKABLE QVariant packageCard(const QString& id) const;

    // The screen's and cards' entry points; the actions run on by themselves.
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startPause(const QString& instanceId);
    Q_INVOKABLE void startResume(const QString& instanceId);
    Q_INVOKABLE void startDeactivate(const QString& instanceId);
    // A card's figures, cancelled when the card goes.
    Q_INVOKABLE void startLoadStats(const QString& instanceId);
    Q_INVOKABLE void cancelLoadStats(const QString& instanceId);

    // A load while one runs returns at once.
    QCoro::Task<> load(std::stop_token stop = {});
    // The activation's answer, or none after a failure (toasted).
    QCoro::Task<std::optional<engine::HatchActivateResult>> deploy(QString packageId, QMap<QString, QString> config);
    QCoro::Task<> pause(QString instanceId);
    QCoro::Task<> resume(QString instanceId);
    QCoro::Task<> deactivate(QString instanceId);
    QCoro::Task<> loadDetail(QString packageId);
    QCoro::Task<> loadSettings(QString packageId);
    QCoro::Task<> saveSettings(QString packageId, QMap<QString, QString> values);
    QCoro::Task<std::optional<engine::HatchInstallDepsResult>> installDependencies(QString packageId);
    QCoro::Task<std::optional<engine::HatchInstallResult>> installManifest(QString toml, QString skill);
    QCoro::Task<> loadStats(QString instanceId, std::stop_token stop = {});
    QCoro::Task<> sendInitialTask(QString agentId, QString task);

    // Shows `text` for the toast's time; a newer toast is never cleared early.
    void showToast(const QString& text);
    // Tests shorten the toast's life; 3 s otherwise.
    void setToastDuration(std::chrono::milliseconds duration) { m_toastDuration = duration; }

signals:
    void isLoadingChanged();
    void errorMessageChanged();
    void activatingIdChanged();
    void toastMessageChanged();
    void filterChanged();
    void packagesChanged();
    void instancesChanged();
    void listsChanged();
    void selectedDetailChanged();
    void statsChanged();
    void settingsChanged();
    void modelsChanged();
    // A toast's clearing task has made its check (cleared or not).
    void toastClearChecked();
    void cardsChanged();

private:
    QCoro::Task<> clearToastLater(QString text);
    void setLoading(bool loading);
    void setError(std::optional<QString> message);
    void setActivating(std::optional<QString> id);

    QList<engine::HatchPackage> m_packages;
    QList<engine::HatchInstance> m_activeInstances;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    std::optional<QString> m_activatingId;
    std::optional<QString> m_toastMessage;
    std::optional<engine::HatchDetail> m_selectedDetail;
    QHash<QString, engine::HatchStats> m_statsCache;
    QHash<QString, engine::HatchSettingsResponse> m_settingsCache;
    QList<engine::EngineModelChoice> m_availableModels;
    QString m_searchText;
    QString m_categoryFilter = QStringLiteral("All");
    std::chrono::milliseconds m_toastDuration{3000};
    std::unordered_map<QString, TaskHandle> m_statsLoads;
};

} // namespace pellory::agents
