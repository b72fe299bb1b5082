#include "shell/customitems/CustomItemEditorModel.h"

#include "core/async/TaskHandle.h"
#include "shell/customitems/FaviconService.h"
#include "state/ShellState.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"

#include <QTimer>

namespace pellory {

namespace {

QString withoutHashes(QString text)
{
    while (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('#')))
        text.chop(1);
    return text;
}

} // namespace

CustomItemEditorModel::CustomItemEditorModel(QObject* parent)
    : QObject(parent)
    , m_previewItemID(newUuidText())
{
}

void CustomItemEditorModel::setState(ShellState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &ShellState::sidebarConfigChanged, this, &CustomItemEditorModel::groupsChanged);
    emit stateChanged();
    emit groupsChanged();
}

void CustomItemEditorModel::setMode(const QString& mode)
{
    const bool edit = mode == QLatin1String("edit");
    if (edit == m_isEdit)
        return;
    m_isEdit = edit;
    emit modeChanged();
}

void CustomItemEditorModel::setEditItemID(const QString& id)
{
    if (id == m_editItemID)
        return;
    m_editItemID = id;
    emit modeChanged();
}

FaviconService& CustomItemEditorModel::favicons() const
{
    return m_favicons ? *m_favicons : FaviconService::shared();
}

#define PELLORY_FIELD_SETTER(setter, member, type)                                                          \
    void CustomItemEditorModel::setter(type value)                                                           \
    {                                                                                                        \
        if (value == member)                                                                                 \
            return;                                                                                          \
        member = value;                                                                                      \
        emit changed();                                                                                      \
    }

PELLORY_FIELD_SETTER(setName, m_name, const QString&)
PELLORY_FIELD_SETTER(setUrlString, m_urlString, const QString&)
PELLORY_FIELD_SETTER(setIconName, m_iconName, const QString&)
PELLORY_FIELD_SETTER(setUseFavicon, m_useFavicon, bool)
PELLORY_FIELD_SETTER(setColorHex, m_colorHex, const QString&)
PELLORY_FIELD_SETTER(setNewGroupName, m_newGroupName, const QString&)
PELLORY_FIELD_SETTER(setAutoRefreshEnabled, m_autoRefreshEnabled, bool)
PELLORY_FIELD_SETTER(setAutoRefreshSeconds, m_autoRefreshSeconds, qint64)

#undef PELLORY_FIELD_SETTER

QString CustomItemEditorModel::title() const
{
    return m_isEdit ? QStringLiteral("Edit Custom Item") : QStringLiteral("Add Custom Item");
}

std::optional<CustomMenuItem> CustomItemEditorModel::editedItem() const
{
    if (!m_isEdit || !m_state)
        return std::nullopt;
    for (const auto& item : m_state->sidebarConfig().customItems)
        if (item.id == m_editItemID)
            return item;
    return std::nullopt;
}

QString CustomItemEditorModel::normalizedURL() const
{
    const QString text = trimBlanksAndLineBreaks(m_urlString);
    if (text.isEmpty() || text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))
        || text.startsWith(QLatin1String("pellory://")))
        return text;
    return QStringLiteral("https://") + text;
}

bool CustomItemEditorModel::isValid() const
{
    return !trimBlanks(m_name).isEmpty() && !trimBlanks(m_urlString).isEmpty()
        && parseUrlText(normalizedURL()).has_value();
}

bool CustomItemEditorModel::canFetch() const
{
    return !trimBlanks(m_urlString).isEmpty();
}

bool CustomItemEditorModel::canCreateGroup() const
{
    return !trimBlanks(m_newGroupName).isEmpty();
}

QVariantList CustomItemEditorModel::groups() const
{
    QVariantList list;
    if (!m_state)
        return list;
    for (const auto& group : m_state->sidebarConfig().groups)
        list.append(QVariantMap{{QStringLiteral("id"), group.id},
                                {QStringLiteral("name"), group.name},
                                {QStringLiteral("iconName"), group.iconName}});
    return list;
}

QStringList CustomItemEditorModel::presetColors()
{
    return {QStringLiteral("#FF5733"), QStringLiteral("#3498DB"), QStringLiteral("#2ECC71"), QStringLiteral("#F39C12"),
            QStringLiteral("#9B59B6"), QStringLiteral("#1ABC9C"), QStringLiteral("#E74C3C")};
}

QVariantList CustomItemEditorModel::intervals()
{
    QVariantList list;
    const std::pair<const char*, int> entries[] = {{"15s", 15}, {"30s", 30}, {"1m", 60}, {"5m", 300}, {"15m", 900}};
    for (const auto& [label, seconds] : entries)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
                                {QStringLiteral("value"), static_cast<qint64>(seconds)}});
    return list;
}

void CustomItemEditorModel::loadInitialValues()
{
    if (!m_isEdit) {
        m_name = m_initialName;
        m_urlString = m_initialURL;
        emit changed();
        return;
    }
    const auto item = editedItem();
    if (!item)
        return;
    m_name = item->name;
    m_urlString = item->urlString;
    m_iconName = item->iconName;
    m_useFavicon = item->useFavicon;
    m_colorHex = item->colorHex.value_or(QString());
    m_selectedGroupID = item->groupID;
    if (item->autoRefreshSeconds) {
        m_autoRefreshEnabled = true;
        m_autoRefreshSeconds = *item->autoRefreshSeconds;
    }
    m_faviconPreview = FaviconService::dataUrl(favicons().cachedFavicon(item->id));
    emit changed();
}

void CustomItemEditorModel::appear()
{
    loadInitialValues();
    if (!m_urlString.isEmpty())
        fetchFaviconPreview();
}

void CustomItemEditorModel::submitURL()
{
    if (m_name.isEmpty()) {
        if (const auto url = parseUrlText(normalizedURL())) {
            m_name = encodedHost(*url);
            emit changed();
        }
    }
    fetchFaviconPreview();
}

void CustomItemEditorModel::fetchFaviconPreview()
{
    const QString address = normalizedURL();
    if (address.isEmpty() || !parseUrlText(address))
        return;
    m_isFetchingFavicon = true;
    emit changed();
    const QString key = m_isEdit ? m_editItemID : m_previewItemID;
    QPointer<CustomItemEditorModel> self(this);
    FaviconService* service = &favicons();
    startDetached("favicon preview", [self, service, address, key]() -> QCoro::Task<> {
        const QImage image = co_await service->fetchFavicon(address, key);
        if (!self)
            co_return;
        self->m_faviconPreview = FaviconService::dataUrl(image);
        self->m_isFetchingFavicon = false;
        emit self->changed();
    });
}

bool CustomItemEditorModel::isPresetSelected(const QString& preset) const
{
    return withoutHashes(m_colorHex).toLower() == withoutHashes(preset).toLower();
}

void CustomItemEditorModel::togglePresetColor(const QString& preset)
{
    setColorHex(isPresetSelected(preset) ? QString() : preset);
}

QColor CustomItemEditorModel::presetColor(const QString& preset)
{
    bool ok = false;
    const quint64 value = withoutHashes(preset).toULongLong(&ok, 16);
    const quint64 rgb = ok ? value : 0;
    return QColor::fromRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                           static_cast<int>(rgb & 0xFF));
}

void CustomItemEditorModel::chooseNoGroup()
{
    m_selectedGroupID.reset();
    m_showNewGroupField = false;
    emit changed();
}

void CustomItemEditorModel::chooseGroup(const QString& groupID)
{
    m_selectedGroupID = groupID;
    m_showNewGroupField = false;
    emit changed();
}

void CustomItemEditorModel::chooseNewGroup()
{
    m_showNewGroupField = true;
    m_selectedGroupID.reset();
    emit changed();
}

void CustomItemEditorModel::createGroup()
{
    const QString groupName = trimBlanks(m_newGroupName);
    if (groupName.isEmpty() || !m_state)
        return;
    SidebarConfig config = m_state->sidebarConfig();
    SidebarGroup group{newUuidText(), groupName, QStringLiteral("folder"), std::nullopt, true, config.nextSortOrder()};
    config.groups.append(group);
    m_state->setSidebarConfig(config);
    m_selectedGroupID = group.id;
    m_showNewGroupField = false;
    m_newGroupName.clear();
    emit changed();
}

void CustomItemEditorModel::save()
{
    if (!isValid() || !m_state)
        return;
    const QString colour = trimBlanksAndLineBreaks(m_colorHex);
    const std::optional<QString> colourValue = colour.isEmpty() ? std::nullopt : std::optional<QString>(colour);
    SidebarConfig config = m_state->sidebarConfig();
    const QString icon = m_iconName.isEmpty() ? QStringLiteral("globe") : m_iconName;
    const std::optional<qint64> interval = m_autoRefreshEnabled ? std::optional<qint64>(m_autoRefreshSeconds)
                                                                : std::nullopt;
    const QString address = normalizedURL();
    if (!m_isEdit) {
        CustomMenuItem item{newUuidText(), trimBlanks(m_name), address, icon, m_useFavicon, colourValue,
                            m_selectedGroupID, interval, true, 0};
        const QString newID = item.id;
        config.addCustomItem(item);
        m_state->setSidebarConfig(config);
        if (m_useFavicon && !m_faviconPreview.isEmpty()) {
            // Re-key the preview under the new item once this save has finished.
            FaviconService* service = &favicons();
            const QString previewID = m_previewItemID;
            QTimer::singleShot(0, service, [service, previewID, address, newID] {
                service->removeFavicon(previewID);
                startDetached("favicon re-key", service->fetchFavicon(address, newID));
            });
        }
        return;
    }
    const auto old = editedItem();
    if (old) {
        CustomMenuItem item = *old;
        item.name = trimBlanks(m_name);
        item.urlString = address;
        item.iconName = icon;
        item.useFavicon = m_useFavicon;
        item.colorHex = colourValue;
        item.groupID = m_selectedGroupID;
        item.autoRefreshSeconds = interval;
        config.updateCustomItem(item);
    }
    m_state->setSidebarConfig(config);
}

void CustomItemEditorModel::deleteItem()
{
    if (!m_isEdit || !m_state)
        return;
    SidebarConfig config = m_state->sidebarConfig();
    const QString id = m_editItemID;
    config.customItems.removeIf([&id](const CustomMenuItem& item) { return item.id == id; });
    m_state->setSidebarConfig(config);
    favicons().removeFavicon(id);
    emit closeRequested();
}

} // namespace pellory
