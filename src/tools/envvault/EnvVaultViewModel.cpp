#include "tools/envvault/EnvVaultViewModel.h"

#include "core/async/TaskHandle.h"
#include "tools/envvault/EnvVaultService.h"
#include "tools/envvault/VaultText.h"

namespace pellory::envvault {

using data::EnvVaultEntry;
using data::VaultEnvironment;

EnvVaultViewModel::EnvVaultViewModel(QObject* parent)
    : EnvVaultViewModel(nullptr, parent)
{
}

EnvVaultViewModel::EnvVaultViewModel(EnvVaultService* service, QObject* parent)
    : QObject(parent)
    , m_service(service ? service : &EnvVaultService::shared())
{
    connect(m_service, &EnvVaultService::entriesChanged, this, &EnvVaultViewModel::listChanged);
    connect(m_service, &EnvVaultService::isLoadingChanged, this, &EnvVaultViewModel::isLoadingChanged);
}

void EnvVaultViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    emit listChanged();
}

QString EnvVaultViewModel::selectedEnvironment() const { return m_filter ? data::rawValue(*m_filter) : QString(); }

bool EnvVaultViewModel::isLoading() const { return m_service->isLoading(); }

bool EnvVaultViewModel::matchesSearch(const EnvVaultEntry& entry) const
{
    if (m_searchText.isEmpty())
        return true;
    const auto has = [this](const QString& text) { return text.contains(m_searchText, Qt::CaseInsensitive); };
    return has(entry.name) || has(entry.description) || std::any_of(entry.tags.begin(), entry.tags.end(), has);
}

QList<EnvVaultEntry> EnvVaultViewModel::visibleEntries() const
{
    QList<EnvVaultEntry> shown;
    for (const EnvVaultEntry& entry : m_service->entries()) {
        if (m_filter && entry.environment != *m_filter)
            continue;
        if (matchesSearch(entry))
            shown.append(entry);
    }
    return shown;
}

QVariantList EnvVaultViewModel::filteredEntries() const
{
    QVariantList rows;
    for (const EnvVaultEntry& entry : visibleEntries())
        rows.append(entryRow(entry));
    return rows;
}

QVariantList EnvVaultViewModel::pills() const
{
    // Counted over every entry: the search never changes them.
    const QList<EnvVaultEntry>& all = m_service->entries();
    QVariantList pills{QVariantMap{{QStringLiteral("environment"), QString()},
                                   {QStringLiteral("label"), QStringLiteral("All")},
                                   {QStringLiteral("count"), all.size()},
                                   {QStringLiteral("selected"), !m_filter.has_value()}}};
    for (VaultEnvironment environment : data::allVaultEnvironments()) {
        const auto count = std::count_if(all.begin(), all.end(),
                                         [environment](const EnvVaultEntry& e) { return e.environment == environment; });
        pills.append(QVariantMap{{QStringLiteral("environment"), data::rawValue(environment)},
                                 {QStringLiteral("label"), environmentPresentation(environment).value(QStringLiteral("label"))},
                                 {QStringLiteral("count"), qint64(count)},
                                 {QStringLiteral("selected"), m_filter == environment}});
    }
    return pills;
}

QVariantMap EnvVaultViewModel::selectedEntryRow() const { return m_selected ? entryRow(*m_selected) : QVariantMap(); }

void EnvVaultViewModel::choosePill(const QString& environment)
{
    const auto chosen = environment.isEmpty() ? std::nullopt : data::vaultEnvironmentFromRaw(environment);
    if (chosen == m_filter)
        return;
    m_filter = chosen;
    emit filterChanged();
    emit listChanged();
}

void EnvVaultViewModel::select(const QString& id)
{
    if (id.isEmpty() || (m_selected && m_selected->id == id))
        return;
    m_selected.reset();
    for (const EnvVaultEntry& entry : m_service->entries()) {
        if (entry.id == id) {
            m_selected = entry;
            break;
        }
    }
    emit selectionChanged();
}

void EnvVaultViewModel::reload()
{
    startDetached("envvault.reload", m_service->reload());
}

void EnvVaultViewModel::entryDeleted()
{
    m_selected.reset();
    emit selectionChanged();
    reload();
}

} // namespace pellory::envvault
