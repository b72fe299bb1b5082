#pragma once

#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/ConfigRecords.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::devenv {

// The engine's model catalogue as cards, with search, provider and tier
// filters, and the form that registers a custom model.
class ModelsBrowserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList cards READ cards NOTIFY shownChanged)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY shownChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY modelsChanged)
    Q_PROPERTY(QStringList providers READ providers NOTIFY modelsChanged)
    Q_PROPERTY(QStringList tiers READ tiers CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedProvider READ selectedProvider WRITE setSelectedProvider NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedTier READ selectedTier WRITE setSelectedTier NOTIFY filtersChanged)
    Q_PROPERTY(QString customName MEMBER m_customName NOTIFY formChanged)
    Q_PROPERTY(QString customBaseURL MEMBER m_customBaseURL NOTIFY formChanged)
    Q_PROPERTY(QString customApiKey MEMBER m_customApiKey NOTIFY formChanged)
    Q_PROPERTY(QString customContext MEMBER m_customContext NOTIFY formChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY formChanged)
    Q_PROPERTY(bool isAddingCustom READ isAddingCustom NOTIFY isAddingCustomChanged)
    Q_PROPERTY(QString addResult READ addResultText NOTIFY addResultChanged)
    Q_PROPERTY(bool hasAddResult READ hasAddResult NOTIFY addResultChanged)
    Q_PROPERTY(bool addResultIsError READ addResultIsError NOTIFY addResultChanged)

public:
    explicit ModelsBrowserViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<engine::EngineModelChoice>& models() const { return m_models; }
    [[nodiscard]] QList<engine::EngineModelChoice> filteredModels() const;
    [[nodiscard]] QStringList providers() const;
    [[nodiscard]] static QStringList tiers();
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] int shownCount() const { return int(filteredModels().size()); }
    [[nodiscard]] int loadedCount() const { return int(m_models.size()); }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] const QString& selectedProvider() const { return m_selectedProvider; }
    void setSelectedProvider(const QString& provider);
    [[nodiscard]] const QString& selectedTier() const { return m_selectedTier; }
    void setSelectedTier(const QString& tier);
    void setCustomFields(const QString& name, const QString& baseURL, const QString& apiKey, const QString& context);
    [[nodiscard]] bool canAdd() const { return !m_customName.isEmpty() && !m_customBaseURL.isEmpty(); }
    [[nodiscard]] bool isAddingCustom() const { return m_isAddingCustom; }
    [[nodiscard]] const std::optional<QString>& addResult() const { return m_addResult; }
    [[nodiscard]] QString addResultText() const { return m_addResult.value_or(QString()); }
    [[nodiscard]] bool hasAddResult() const { return m_addResult.has_value(); }
    [[nodiscard]] bool addResultIsError() const { return addResultText().contains(QLatin1String("Error")); }

    QCoro::Task<> loadModels();
    QCoro::Task<> addCustomModel();
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startAddCustom();

    // The request body the form gives.
    [[nodiscard]] engine::CustomModelPayload customPayload() const;
    [[nodiscard]] static QString formatContext(std::optional<qint64> contextWindow);
    [[nodiscard]] static QString formatCost(std::optional<double> cost);
    // An optional sign and digits within 64 bits, else no value.
    [[nodiscard]] static std::optional<qint64> parseContext(const QString& text);
    // "orange", "success", "blue", "purple" or "secondary".
    [[nodiscard]] static QString tierTone(const std::optional<QString>& tier);

signals:
    void modelsChanged();
    void shownChanged();
    void isLoadingChanged();
    void filtersChanged();
    void formChanged();
    void isAddingCustomChanged();
    void addResultChanged();

private:
    void setLoading(bool loading);
    void setAdding(bool adding);

    QList<engine::EngineModelChoice> m_models;
    bool m_isLoading = false;
    QString m_searchText;
    QString m_selectedProvider = QStringLiteral("All Providers");
    QString m_selectedTier = QStringLiteral("All Tiers");
    QString m_customName;
    QString m_customBaseURL;
    QString m_customApiKey;
    QString m_customContext;
    bool m_isAddingCustom = false;
    std::optional<QString> m_addResult;
};

} // namespace pellory::devenv
