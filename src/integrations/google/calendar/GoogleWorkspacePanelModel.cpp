#include "integrations/google/calendar/GoogleWorkspacePanelModel.h"

#include "core/time/RelativeTime.h"
#include "state/AppState.h"

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {
struct WorkspaceService {
    const char* raw;
    const char* name;
};
// In the order the services are listed.
constexpr WorkspaceService kServices[] = {
    {"gmail", "Gmail"}, {"calendar", "Calendar"}, {"drive", "Drive"}, {"sheets", "Sheets"}, {"docs", "Docs"}};
} // namespace

GoogleWorkspacePanelModel::GoogleWorkspacePanelModel(QObject* parent)
    : QObject(parent)
{
    setConnection(std::nullopt);
    m_openSection = [](const QString& section) {
        if (AppState* state = AppState::shared())
            state->selectSection(section);
    };
}

void GoogleWorkspacePanelModel::setConnection(std::optional<data::IntegrationConnection> connection)
{
    if (connection) {
        m_connection = std::move(*connection);
    } else {
        m_connection = {};
        m_connection.type = data::IntegrationType::googleWorkspace;
        m_connection.displayName = u"Google Workspace"_s;
        m_connection.label = u"Google Workspace"_s;
    }
    emit changed();
}

QString GoogleWorkspacePanelModel::lastSynced() const
{
    if (!m_connection.lastSyncDate)
        return {};
    return time::relativePhrase(*m_connection.lastSyncDate, time::RelativePresentation::Named, time::RelativeUnits::Wide);
}

void GoogleWorkspacePanelModel::openSection(const QString& section)
{
    if (m_openSection)
        m_openSection(section);
}

QString GoogleWorkspacePanelModel::accountValue(const QMap<QString, QString>& config)
{
    if (config.contains(u"email"_s))
        return config.value(u"email"_s);
    if (config.contains(u"clientId"_s))
        return config.value(u"clientId"_s);
    return u"—"_s;
}

QString GoogleWorkspacePanelModel::servicesText(const QMap<QString, QString>& config)
{
    const QStringList pieces = config.value(u"enabledServices"_s).split(u',', Qt::SkipEmptyParts);
    QStringList names;
    for (const WorkspaceService& service : kServices) {
        if (pieces.contains(QLatin1String(service.raw)))
            names.append(QString::fromLatin1(service.name));
    }
    if (names.isEmpty())
        return u"Gmail, Google Calendar, Google Drive"_s;
    return names.join(u", "_s);
}

} // namespace pellory::google
