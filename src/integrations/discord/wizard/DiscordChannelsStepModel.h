#pragma once

// Step 3 of the Discord setup wizard: the server's channels fetched from the
// engine to pick from, or typed IDs when there is no list. Lives as long as
// the step view; everything picked or typed goes straight into the state.

#include "core/async/TaskHandle.h"
#include "engine/protocol/DiscordRecords.h"
#include "integrations/discord/wizard/DiscordWizardState.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::discord {

class DiscordChannelsStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::discord::DiscordWizardState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingGuildChannels READ isLoadingGuildChannels NOTIFY isLoadingGuildChannelsChanged)
    Q_PROPERTY(bool pickingMode READ pickingMode NOTIFY guildChannelsChanged)
    Q_PROPERTY(QString foundText READ foundText NOTIFY guildChannelsChanged)
    // [{id, name, selected}] in the engine's order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    // The wizard channels' row ids; changes only when a row comes or goes,
    // so fields being typed in keep their place.
    Q_PROPERTY(QStringList rowIds READ rowIds NOTIFY rowIdsChanged)
    // row id -> {name, channelId, idLabel}
    Q_PROPERTY(QVariantMap rows READ rows NOTIFY chipsChanged)
    Q_PROPERTY(bool showWarning READ showWarning NOTIFY chipsChanged)

public:
    explicit DiscordChannelsStepModel(QObject* parent = nullptr);

    [[nodiscard]] DiscordWizardState* state() const { return m_state; }
    void setState(DiscordWizardState* state);

    [[nodiscard]] bool isLoadingGuildChannels() const { return m_isLoading; }
    [[nodiscard]] const QList<engine::DiscordGuildChannel>& guildChannels() const { return m_guildChannels; }
    // The fetched list; the fetch's reply lands here.
    void setGuildChannels(QList<engine::DiscordGuildChannel> channels);
    [[nodiscard]] bool pickingMode() const { return !m_guildChannels.isEmpty(); }
    // The count stays with the word "channels", one included.
    [[nodiscard]] QString foundText() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QStringList rowIds() const { return m_rowIds; }
    [[nodiscard]] QVariantMap rows() const;
    [[nodiscard]] bool showWarning() const;

    // The first 8 characters and "…", or "–" for none.
    [[nodiscard]] static QString idLabel(const QString& channelId);

    // Fetches the server's channels once; an invalid server ID sends nothing.
    Q_INVOKABLE void fetch();
    QCoro::Task<> fetchGuildChannels(std::stop_token stop = {});
    Q_INVOKABLE void toggleGuildChannel(const QString& guildChannelId);
    Q_INVOKABLE void addChannel();
    Q_INVOKABLE void removeChannel(const QString& rowId);
    Q_INVOKABLE void setChannelName(const QString& rowId, const QString& name);
    Q_INVOKABLE void setChannelId(const QString& rowId, const QString& channelId);

signals:
    void stateChanged();
    void isLoadingGuildChannelsChanged();
    void guildChannelsChanged();
    void chipsChanged();
    void rowIdsChanged();

private:
    void readRows();
    void append(const QString& name, const QString& channelId);

    QPointer<DiscordWizardState> m_state;
    bool m_isLoading = false;
    QList<engine::DiscordGuildChannel> m_guildChannels;
    QStringList m_rowIds;
    TaskHandle m_fetch;
};

} // namespace pellory::discord
