#include "ChannelsViewModel.h"

#include "ChannelSetupWizardModel.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

namespace pellory::agents {

namespace {

bool inCategory(const engine::EngineChannelStatus& channel, const QString& category)
{
    if (category == QLatin1String("All"))
        return true;
    return channel.category && channel.category->toLower() == category.toLower();
}

QVariantMap channelVariant(const engine::EngineChannelStatus& channel)
{
    const QString difficulty = channel.difficulty.value_or(QString());
    const QString lower = difficulty.toLower();
    return {{QStringLiteral("name"), channel.name},
            {QStringLiteral("displayName"), channel.displayName},
            {QStringLiteral("description"), channel.description.value_or(QString())},
            {QStringLiteral("badge"), channelBadgeText(channel)},
            {QStringLiteral("icon"), channel.icon.value_or(QString())},
            {QStringLiteral("configured"), channel.configured},
            {QStringLiteral("hasToken"), channel.hasToken},
            {QStringLiteral("difficulty"), difficulty},
            {QStringLiteral("difficultyTone"), lower == QLatin1String("easy")     ? QStringLiteral("hvSuccess")
                                               : lower == QLatin1String("medium") ? QStringLiteral("hvWarning")
                                                                                  : QStringLiteral("hvDanger")},
            {QStringLiteral("setupTime"), channel.setupTime.value_or(QString())},
            {QStringLiteral("hasSetupTime"), channel.setupTime.has_value()}};
}

} // namespace

ChannelsViewModel::ChannelsViewModel(QObject* parent)
    : QObject(parent)
{
    connect(this, &ChannelsViewModel::channelsChanged, this, &ChannelsViewModel::filteredChannelsChanged);
    connect(this, &ChannelsViewModel::searchTextChanged, this, &ChannelsViewModel::filteredChannelsChanged);
    connect(this, &ChannelsViewModel::selectedCategoryChanged, this, &ChannelsViewModel::filteredChannelsChanged);
}

ChannelsViewModel::~ChannelsViewModel() = default;

const QStringList& ChannelsViewModel::categories()
{
    static const QStringList list{QStringLiteral("All"),       QStringLiteral("Messaging"), QStringLiteral("Social"),
                                  QStringLiteral("Enterprise"), QStringLiteral("Developer"), QStringLiteral("Notifications")};
    return list;
}

void ChannelsViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void ChannelsViewModel::selectCategory(const QString& category)
{
    if (category == m_selectedCategory || !categories().contains(category))
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
}

void ChannelsViewModel::setChannels(QList<engine::EngineChannelStatus> channels)
{
    m_allChannels = std::move(channels);
    emit channelsChanged();
}

void ChannelsViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

bool ChannelsViewModel::matchesFilters(const engine::EngineChannelStatus& channel) const
{
    if (m_selectedCategory != QLatin1String("All") && !inCategory(channel, m_selectedCategory))
        return false;
    if (m_searchText.isEmpty())
        return true;
    return channel.displayName.contains(m_searchText, Qt::CaseInsensitive)
        || channel.description.value_or(QString()).contains(m_searchText, Qt::CaseInsensitive);
}

QList<engine::EngineChannelStatus> ChannelsViewModel::filteredChannels() const
{
    QList<engine::EngineChannelStatus> kept;
    for (const auto& channel : m_allChannels)
        if (matchesFilters(channel))
            kept.append(channel);
    return kept;
}

std::pair<int, int> ChannelsViewModel::categoryCounts(const QString& category) const
{
    int configured = 0;
    int total = 0;
    for (const auto& channel : m_allChannels) {
        if (!inCategory(channel, category))
            continue;
        ++total;
        if (channel.configured)
            ++configured;
    }
    return {configured, total};
}

QCoro::Task<> ChannelsViewModel::loadChannels()
{
    QPointer<ChannelsViewModel> self(this);
    setLoading(true);
    QList<engine::EngineChannelStatus> loaded;
    try {
        loaded = co_await engine::MarrowbyAPI::Channels::list();
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    setChannels(std::move(loaded));
    setLoading(false);
}

void ChannelsViewModel::reload()
{
    startDetached("channels load", loadChannels());
}

void ChannelsViewModel::replaceWizard(ChannelSetupWizardModel* wizard)
{
    if (m_setupWizard)
        m_setupWizard->deleteLater();
    m_setupWizard = wizard;
    emit setupWizardChanged();
}

void ChannelsViewModel::openChannel(const QString& name)
{
    const engine::EngineChannelStatus* found = nullptr;
    for (const auto& channel : m_allChannels) {
        if (channel.name == name) {
            found = &channel;
            break;
        }
    }
    if (!found)
        return;
    if (name == QLatin1String("discord")) {
        if (found->configured) {
            m_discordDetailChannel = *found;
        } else {
            m_discordWizardChannel = *found;
            if (m_discordWizard)
                m_discordWizard->deleteLater();
            m_discordWizard = new discord::DiscordSetupWizardModel(this);
            QPointer<ChannelsViewModel> self(this);
            m_discordWizard->setOnComplete([self]() -> QCoro::Task<> {
                if (self)
                    co_await self->loadChannels();
            });
        }
        emit discordSheetsChanged();
        return;
    }
    QPointer<ChannelsViewModel> self(this);
    replaceWizard(new ChannelSetupWizardModel(
        *found,
        [self]() -> QCoro::Task<> {
            if (self)
                co_await self->loadChannels();
        },
        this));
}

void ChannelsViewModel::closeSheets()
{
    if (m_setupWizard)
        replaceWizard(nullptr);
    if (m_discordDetailChannel || m_discordWizardChannel) {
        m_discordDetailChannel.reset();
        m_discordWizardChannel.reset();
        if (m_discordWizard) {
            m_discordWizard->deleteLater();
            m_discordWizard = nullptr;
        }
        emit discordSheetsChanged();
    }
}

QVariant ChannelsViewModel::discordDetailChannel() const
{
    return m_discordDetailChannel ? QVariant(channelVariant(*m_discordDetailChannel)) : QVariant();
}

QJsonObject ChannelsViewModel::discordDetailRecord() const
{
    return m_discordDetailChannel ? m_discordDetailChannel->toJson() : QJsonObject();
}

QVariant ChannelsViewModel::discordWizardChannel() const
{
    return m_discordWizardChannel ? QVariant(channelVariant(*m_discordWizardChannel)) : QVariant();
}

QVariantList ChannelsViewModel::filteredChannelList() const
{
    QVariantList list;
    for (const auto& channel : filteredChannels())
        list.append(channelVariant(channel));
    return list;
}

QVariantList ChannelsViewModel::categoryChips() const
{
    QVariantList chips;
    for (const QString& category : categories()) {
        const auto [configured, total] = categoryCounts(category);
        chips.append(QVariantMap{{QStringLiteral("category"), category},
                                 {QStringLiteral("label"), QStringLiteral("%1 (%2/%3)").arg(category).arg(configured).arg(total)}});
    }
    return chips;
}

QString ChannelsViewModel::configuredBadge() const
{
    const auto [configured, total] = categoryCounts(QStringLiteral("All"));
    return QStringLiteral("%1/%2 CONFIGURED").arg(configured).arg(total);
}

} // namespace pellory::agents
