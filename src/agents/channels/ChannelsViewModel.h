#pragma once

#include "engine/protocol/ChannelRecords.h"
#include "integrations/discord/wizard/DiscordSetupWizardModel.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::agents {

class ChannelSetupWizardModel;

// The channels screen's state: the engine's channel adapters, their category
// and search filters, and which setup sheet is open.
class ChannelsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList filteredChannelList READ filteredChannelList NOTIFY filteredChannelsChanged)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY channelsChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY channelsChanged)
    Q_PROPERTY(QString configuredBadge READ configuredBadge NOTIFY channelsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE selectCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(ChannelSetupWizardModel* setupWizard READ setupWizard NOTIFY setupWizardChanged)
    Q_PROPERTY(QVariant discordDetailChannel READ discordDetailChannel NOTIFY discordSheetsChanged)
    Q_PROPERTY(QJsonObject discordDetailRecord READ discordDetailRecord NOTIFY discordSheetsChanged)
    Q_PROPERTY(QVariant discordWizardChannel READ discordWizardChannel NOTIFY discordSheetsChanged)
    Q_PROPERTY(pellory::discord::DiscordSetupWizardModel* discordWizard READ discordWizard NOTIFY discordSheetsChanged)

public:
    explicit ChannelsViewModel(QObject* parent = nullptr);
    ~ChannelsViewModel() override;

    // The category bar, in order; "All" holds every channel.
    [[nodiscard]] static const QStringList& categories();

    [[nodiscard]] const QList<engine::EngineChannelStatus>& allChannels() const { return m_allChannels; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    [[nodiscard]] QString selectedCategory() const { return m_selectedCategory; }
    void selectCategory(const QString& category);

    [[nodiscard]] bool matchesFilters(const engine::EngineChannelStatus& channel) const;
    [[nodiscard]] QList<engine::EngineChannelStatus> filteredChannels() const;
    // (configured, total) of a category, whatever the search text.
    [[nodiscard]] std::pair<int, int> categoryCounts(const QString& category) const;

    QCoro::Task<> loadChannels();
    Q_INVOKABLE void reload();
    // Discord has screens of its own; every other channel opens the wizard.
    Q_INVOKABLE void openChannel(const QString& name);
    Q_INVOKABLE void closeSheets();
    // What the Discord sheets run when they change the channel.
    Q_INVOKABLE void runSheetAction() { reload(); }

    [[nodiscard]] ChannelSetupWizardModel* setupWizard() const { return m_setupWizard; }
    // The Discord setup wizard while it is shown; its "Done" reloads the list.
    [[nodiscard]] discord::DiscordSetupWizardModel* discordWizard() const { return m_discordWizard; }
    [[nodiscard]] QVariant discordDetailChannel() const;
    // The whole engine record of the Discord channel, for its configuration screen.
    [[nodiscard]] QJsonObject discordDetailRecord() const;
    [[nodiscard]] QVariant discordWizardChannel() const;
    [[nodiscard]] QVariantList filteredChannelList() const;
    [[nodiscard]] int channelCount() const { return int(m_allChannels.size()); }
    [[nodiscard]] QVariantList categoryChips() const;
    [[nodiscard]] QString configuredBadge() const;

signals:
    void channelsChanged();
    void filteredChannelsChanged();
    void isLoadingChanged();
    void searchTextChanged();
    void selectedCategoryChanged();
    void setupWizardChanged();
    void discordSheetsChanged();

private:
    void setChannels(QList<engine::EngineChannelStatus> channels);
    void setLoading(bool loading);
    void replaceWizard(ChannelSetupWizardModel* wizard);

    QList<engine::EngineChannelStatus> m_allChannels;
    bool m_isLoading = false;
    QString m_searchText;
    QString m_selectedCategory = QStringLiteral("All");
    ChannelSetupWizardModel* m_setupWizard = nullptr;
    discord::DiscordSetupWizardModel* m_discordWizard = nullptr;
    std::optional<engine::EngineChannelStatus> m_discordDetailChannel;
    std::optional<engine::EngineChannelStatus> m_discordWizardChannel;
};

} // namespace pellory::agents
