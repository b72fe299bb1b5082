#include "dashboard/builder/DashboardBuilderViewModel.h"

#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "state/AnalyticsService.h"

#include <QMap>
#include <QVariantMap>

#include <algorithm>

namespace pellory::dashboard {

namespace {

struct CategoryRow {
    const char* key;
    const char* title;
    const char* icon;
};

constexpr CategoryRow kCategories[] = {
    {"stats", "Stats", "number.square.fill"},
    {"deployment", "Deployment", "arrow.up.right.circle"},
    {"database", "Database", "cylinder.split.1x2"},
    {"projectMgmt", "Project Management", "rectangle.stack"},
    {"communication", "Communication", "bubble.left.and.bubble.right"},
    {"payments", "Payments", "creditcard"},
    {"analytics", "Analytics", "chart.xyaxis.line"},
    {"monitoring", "Monitoring", "exclamationmark.triangle"},
    {"productivity", "Productivity", "calendar"},
    {"github", "GitHub", "chevron.left.forwardslash.chevron.right"},
    {"insight", "Weekly Insight", "chart.bar.doc.horizontal"},
    {"system", "System", "gearshape.2"},
};

const CategoryRow* categoryRow(const QString& category)
{
    for (const CategoryRow& row : kCategories)
        if (category == QLatin1StringView(row.key))
            return &row;
    return nullptr;
}

ComponentSize sizeOfRow(AddRowType type)
{
    return static_cast<ComponentSize>(static_cast<int>(type));
}

QVariantMap configForQml(const QHash<QString, QString>& config)
{
    QVariantMap map;
    for (auto it = config.cbegin(); it != config.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

DashboardBuilderViewModel::DashboardBuilderViewModel(const DashboardLayout& layout, DashboardLayoutStore& store,
                                                     ComponentRegistry& registry, AnalyticsService* analytics,
                                                     QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_registry(registry)
    , m_analytics(analytics)
    , m_editingLayout(layout)
{
    for (auto signal : {&DashboardBuilderViewModel::searchTextChanged, &DashboardBuilderViewModel::selectedCategoryChanged,
                        &DashboardBuilderViewModel::selectedSizeChanged})
        connect(this, signal, this, &DashboardBuilderViewModel::paletteChanged);
    connect(&registry, &ComponentRegistry::allComponentsChanged, this, [this] {
        m_searchTextsValid = false;
        emit paletteChanged();
        emit categoryChipsChanged();
        emit editingLayoutChanged();
    });
    connect(&store, &DashboardLayoutStore::layoutsChanged, this, &DashboardBuilderViewModel::savedLayoutsChanged);
    connect(&store, &DashboardLayoutStore::activeLayoutIdChanged, this, &DashboardBuilderViewModel::savedLayoutsChanged);
}

// ---- state ------------------------------------------------------------------

void DashboardBuilderViewModel::setLayoutName(const QString& name)
{
    if (m_editingLayout.name == name)
        return;
    m_editingLayout.name = name;
    emit editingLayoutChanged();
}

QVariantList DashboardBuilderViewModel::itemsForQml() const
{
    QVariantList list;
    for (const DashboardLayoutItem& item : m_editingLayout.items) {
        QVariantMap map{{QStringLiteral("id"), item.id},
                        {QStringLiteral("componentId"), item.componentId},
                        {QStringLiteral("connectionId"), item.connectionId ? QVariant(*item.connectionId) : QVariant()},
                        {QStringLiteral("span"), item.span},
                        {QStringLiteral("config"), configForQml(item.config)}};
        const auto metadata = componentMetadata(item.componentId);
        map.insert(QStringLiteral("hasMetadata"), metadata.has_value());
        if (metadata) {
            const auto& traits = componentsize::traits(metadata->size);
            map.insert(QStringLiteral("displayName"), metadata->displayName);
            map.insert(QStringLiteral("sizeLetter"), QString::fromLatin1(traits.badgeLetter));
            map.insert(QStringLiteral("sizeColor"), QString::fromLatin1(traits.colorName));
        }
        list.append(map);
    }
    return list;
}

void DashboardBuilderViewModel::setHasUnsavedChanges(bool unsaved)
{
    if (m_hasUnsavedChanges == unsaved)
        return;
    m_hasUnsavedChanges = unsaved;
    emit hasUnsavedChangesChanged();
}

void DashboardBuilderViewModel::setEditingName(bool editing)
{
    if (m_isEditingName == editing)
        return;
    m_isEditingName = editing;
    emit isEditingNameChanged();
}

void DashboardBuilderViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void DashboardBuilderViewModel::setSelectedCategory(const std::optional<QString>& category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    emit categoryChipsChanged();
}

void DashboardBuilderViewModel::setSelectedSize(const std::optional<ComponentSize>& size)
{
    if (m_selectedSize == size)
        return;
    m_selectedSize = size;
    emit selectedSizeChanged();
}

QString DashboardBuilderViewModel::selectedSizeText() const
{
    return m_selectedSize ? componentsize::rawValue(*m_selectedSize) : QString();
}

void DashboardBuilderViewModel::setShowPalette(bool show)
{
    if (m_showPalette == show)
        return;
    m_showPalette = show;
    emit showPaletteChanged();
}

void DashboardBuilderViewModel::setSelectedItemId(const std::optional<QString>& id)
{
    if (m_selectedItemId == id)
        return;
    m_selectedItemId = id;
    emit selectedItemIdChanged();
}

void DashboardBuilderViewModel::setDropTargetIndex(const std::optional<int>& index)
{
    if (m_dropTargetIndex == index)
        return;
    m_dropTargetIndex = index;
    emit dropTargetIndexChanged();
}

std::optional<DashboardLayoutItem> DashboardBuilderViewModel::selectedItem() const
{
    if (!m_selectedItemId)
        return std::nullopt;
    const qsizetype index = indexOf(*m_selectedItemId);
    return index < 0 ? std::nullopt : std::optional(m_editingLayout.items.at(index));
}

// ---- catalogue ----------------------------------------------------------------

const QList<DashboardBuilderViewModel::SearchTexts>& DashboardBuilderViewModel::searchTexts() const
{
    if (!m_searchTextsValid) {
        m_searchTexts.clear();
        for (const ComponentMetadata& metadata : m_registry.allComponents())
            m_searchTexts.append({metadata.displayName.toLower(), metadata.description.toLower(), metadata.category.toLower()});
        m_searchTextsValid = true;
    }
    return m_searchTexts;
}

QList<ComponentMetadata> DashboardBuilderViewModel::filteredComponents() const
{
    const QString query = m_searchText.toLower();
    const QList<ComponentMetadata>& catalogue = m_registry.allComponents();
    const QList<SearchTexts>& texts = searchTexts();
    QList<ComponentMetadata> result;
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const ComponentMetadata& metadata = catalogue[i];
        if (m_selectedSize && metadata.size != *m_selectedSize)
            continue;
        if (m_selectedCategory && metadata.category != *m_selectedCategory)
            continue;
        if (!query.isEmpty()) {
            const SearchTexts& lowered = texts[i];
            if (!lowered.displayName.contains(query) && !lowered.description.contains(query)
                && !lowered.category.contains(query))
                continue;
        }
        result.append(metadata);
    }
    return result;
}

std::optional<ComponentMetadata> DashboardBuilderViewModel::componentMetadata(const QString& componentId) const
{
    for (const ComponentMetadata& metadata : m_registry.allComponents())
        if (metadata.id == componentId)
            return metadata;
    return std::nullopt;
}

QString DashboardBuilderViewModel::categoryTitle(const QString& category)
{
    if (const CategoryRow* row = categoryRow(category))
        return QString::fromLatin1(row->title);
    return capitalizedWords(category);
}

QString DashboardBuilderViewModel::categoryIcon(const QString& category)
{
    if (const CategoryRow* row = categoryRow(category))
        return QString::fromLatin1(row->icon);
    return QStringLiteral("square.grid.2x2");
}

QString DashboardBuilderViewModel::presetSymbol(const QString& name)
{
    if (name == QLatin1StringView("Command Center"))
        return QStringLiteral("square.grid.2x2");
    if (name == QLatin1StringView("DevOps Focus"))
        return QStringLiteral("server.rack");
    if (name == QLatin1StringView("Product & Growth"))
        return QStringLiteral("chart.line.uptrend.xyaxis");
    if (name == QLatin1StringView("Minimal Monitor"))
        return QStringLiteral("gauge.with.dots.needle.bottom.50percent");
    return QStringLiteral("rectangle.3.group");
}

// ---- edits --------------------------------------------------------------------

DashboardLayoutItem DashboardBuilderViewModel::newCard(const ComponentMetadata& metadata) const
{
    DashboardLayoutItem item;
    item.id = newLayoutId();
    item.componentId = metadata.id;
    item.span = componentsize::traits(metadata.size).defaultSpan;
    return item;
}

qsizetype DashboardBuilderViewModel::indexOf(const QString& id) const
{
    const auto& items = m_editingLayout.items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].id == id)
            return i;
    return -1;
}

void DashboardBuilderViewModel::replaceItems(QList<DashboardLayoutItem> items)
{
    m_editingLayout.items = std::move(items);
    emit editingLayoutChanged();
}

void DashboardBuilderViewModel::send(const QString& name, const QHash<QString, QString>& parameters)
{
    if (m_analytics) // sends only while the user allows analytics
        m_analytics->send(name, parameters);
}

void DashboardBuilderViewModel::sendCardAdded(const ComponentMetadata& metadata)
{
    send(QStringLiteral("dashboard_card_added"),
         {{QStringLiteral("componentId"), metadata.id}, {QStringLiteral("category"), metadata.category}});
}

void DashboardBuilderViewModel::addComponent(const ComponentMetadata& metadata)
{
    auto items = m_editingLayout.items;
    items.append(newCard(metadata));
    replaceItems(std::move(items));
    markUnsaved();
    sendCardAdded(metadata);
}

void DashboardBuilderViewModel::insertComponent(const ComponentMetadata& metadata, int index)
{
    auto items = m_editingLayout.items;
    items.insert(std::clamp<qsizetype>(index, 0, items.size()), newCard(metadata));
    replaceItems(std::move(items));
    markUnsaved();
    sendCardAdded(metadata);
}

void DashboardBuilderViewModel::dropComponent(const ComponentMetadata& metadata, int index)
{
    insertComponent(metadata, index);
    setDropTargetIndex(std::nullopt);
}

void DashboardBuilderViewModel::addRow(AddRowType type)
{
    const QList<ComponentMetadata> candidates = m_registry.componentsOfSize(sizeOfRow(type));
    if (candidates.isEmpty())
        return;
    const auto& traits = componentsize::traits(sizeOfRow(type));
    auto items = m_editingLayout.items;
    for (int i = 0; i < traits.cardsPerRow; ++i) {
        DashboardLayoutItem card = newCard(candidates.first());
        card.span = traits.defaultSpan;
        items.append(card);
    }
    replaceItems(std::move(items));
    markUnsaved();
}

void DashboardBuilderViewModel::moveItem(const QString& id, int destination)
{
    const qsizetype from = indexOf(id);
    if (from < 0)
        return;
    auto items = m_editingLayout.items;
    // A stale index from a drop made before the list shrank still lands inside it.
    const qsizetype offset = std::clamp<qsizetype>(destination, 0, items.size());
    const qsizetype to = offset > from ? offset - 1 : offset;
    items.move(from, to);
    replaceItems(std::move(items));
    markUnsaved();
}

void DashboardBuilderViewModel::dropItem(const QString& id, int destination)
{
    moveItem(id, destination);
    setDropTargetIndex(std::nullopt);
}

void DashboardBuilderViewModel::updateSpan(const QString& id, int span)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    auto items = m_editingLayout.items;
    items[index].span = std::clamp(span, 1, 12);
    replaceItems(std::move(items));
    markUnsaved();
}

void DashboardBuilderViewModel::updateConnection(const QString& id, const std::optional<QString>& connectionId)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    auto items = m_editingLayout.items;
    items[index].connectionId = connectionId;
    replaceItems(std::move(items));
    markUnsaved();
}

void DashboardBuilderViewModel::updateConfig(const QString& id, const QString& key, const std::optional<QString>& value)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    auto items = m_editingLayout.items;
    if (value)
        items[index].config.insert(key, *value);
    else
        items[index].config.remove(key);
    replaceItems(std::move(items));
    markUnsaved();
}

void DashboardBuilderViewModel::removeItem(const QString& id)
{
    const qsizetype index = indexOf(id);
    if (index >= 0) {
        send(QStringLiteral("dashboard_card_removed"),
             {{QStringLiteral("componentId"), m_editingLayout.items.at(index).componentId}});
        auto items = m_editingLayout.items;
        items.removeIf([&](const DashboardLayoutItem& item) { return item.id == id; });
        replaceItems(std::move(items));
    }
    if (m_selectedItemId == id)
        setSelectedItemId(std::nullopt);
    markUnsaved();
}

void DashboardBuilderViewModel::clearAll()
{
    replaceItems({});
    setSelectedItemId(std::nullopt);
    markUnsaved();
}

void DashboardBuilderViewModel::loadLayout(const DashboardLayout& layout)
{
    DashboardLayout copy;
    copy.id = newLayoutId();
    copy.name = layout.name;
    for (const DashboardLayoutItem& item : layout.items)
        copy.items.append(item.copyWithNewId());
    copy.isDefault = false;
    copy.createdAt = time::now();
    m_editingLayout = copy;
    emit editingLayoutChanged();
    markUnsaved();
}

void DashboardBuilderViewModel::activateLayout()
{
    m_store.saveLayout(m_editingLayout);
    m_store.setActive(m_editingLayout.id);
    setHasUnsavedChanges(false);
    send(QStringLiteral("dashboard_layout_activated"),
         {{QStringLiteral("cardCount"), QString::number(m_editingLayout.items.size())}});
}

// ---- what the views call ---------------------------------------------------------

void DashboardBuilderViewModel::handleDrop(const QStringList& texts, int index)
{
    if (texts.isEmpty())
        return;
    const QString& text = texts.first();
    static const QString palettePrefix = QStringLiteral("palette:");
    static const QString canvasPrefix = QStringLiteral("canvas:");
    if (text.startsWith(palettePrefix)) {
        if (const auto metadata = componentMetadata(text.mid(palettePrefix.size())))
            dropComponent(*metadata, index);
    } else if (text.startsWith(canvasPrefix)) {
        dropItem(text.mid(canvasPrefix.size()), index);
    }
}

void DashboardBuilderViewModel::addComponentById(const QString& componentId)
{
    if (const auto metadata = componentMetadata(componentId))
        addComponent(*metadata);
}

void DashboardBuilderViewModel::addRowOfType(int type)
{
    if (type >= 0 && type <= static_cast<int>(AddRowType::widgets))
        addRow(static_cast<AddRowType>(type));
}

void DashboardBuilderViewModel::selectItem(const QString& id)
{
    setSelectedItemId(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

void DashboardBuilderViewModel::toggleSelection(const QString& id)
{
    setSelectedItemId(m_selectedItemId == id ? std::nullopt : std::optional<QString>(id));
}

void DashboardBuilderViewModel::chooseSize(const QString& rawSize)
{
    setSelectedSize(rawSize.isEmpty() ? std::nullopt : componentsize::initRawValue(rawSize));
}

void DashboardBuilderViewModel::chooseCategory(const QString& category)
{
    setSelectedCategory(category.isEmpty() ? std::nullopt : std::optional<QString>(category));
}

void DashboardBuilderViewModel::loadPreset(const QString& presetId)
{
    for (const DashboardLayout& preset : m_store.presets())
        if (preset.id == presetId)
            return loadLayout(preset);
}

std::optional<DashboardLayout> DashboardBuilderViewModel::savedLayout(const QString& id) const
{
    for (const DashboardLayout& layout : m_store.layouts())
        if (layout.id == id)
            return layout;
    return std::nullopt;
}

void DashboardBuilderViewModel::loadSavedLayout(const QString& layoutId)
{
    if (const auto layout = savedLayout(layoutId))
        loadLayout(*layout);
}

void DashboardBuilderViewModel::activateSavedLayout(const QString& layoutId)
{
    m_store.setActive(layoutId);
}

void DashboardBuilderViewModel::duplicateSavedLayout(const QString& layoutId)
{
    if (const auto layout = savedLayout(layoutId))
        m_store.duplicateLayout(*layout);
}

void DashboardBuilderViewModel::deleteSavedLayout(const QString& layoutId)
{
    if (const auto layout = savedLayout(layoutId))
        m_store.deleteLayout(*layout);
}

// ---- what the views draw ------------------------------------------------------------

QVariantList DashboardBuilderViewModel::paletteSections() const
{
    QMap<QString, QVariantList> groups; // sorted by plain string order
    for (const ComponentMetadata& metadata : filteredComponents()) {
        const auto& traits = componentsize::traits(metadata.size);
        groups[metadata.category].append(QVariantMap{{QStringLiteral("id"), metadata.id},
                                                     {QStringLiteral("displayName"), metadata.displayName},
                                                     {QStringLiteral("description"), metadata.description},
                                                     {QStringLiteral("sizeSymbol"), QString::fromLatin1(traits.symbol)},
                                                     {QStringLiteral("sizeColor"), QString::fromLatin1(traits.colorName)}});
    }
    QVariantList sections;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        sections.append(QVariantMap{{QStringLiteral("category"), it.key()},
                                    {QStringLiteral("title"), categoryTitle(it.key())},
                                    {QStringLiteral("icon"), categoryIcon(it.key())},
                                    {QStringLiteral("count"), int(it.value().size())},
                                    {QStringLiteral("entries"), it.value()}});
    return sections;
}

QVariantList DashboardBuilderViewModel::sizeChips() const
{
    QVariantList chips{QVariantMap{{QStringLiteral("label"), QStringLiteral("All")},
                                   {QStringLiteral("size"), QString()},
                                   {QStringLiteral("selected"), !m_selectedSize.has_value()}}};
    for (ComponentSize size : componentsize::allCases())
        chips.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(componentsize::traits(size).pluralTitle)},
                                 {QStringLiteral("size"), componentsize::rawValue(size)},
                                 {QStringLiteral("selected"), m_selectedSize == size}});
    return chips;
}

QVariantList DashboardBuilderViewModel::categoryChips() const
{
    QVariantList chips{QVariantMap{{QStringLiteral("category"), QString()},
                                   {QStringLiteral("title"), QStringLiteral("All")},
                                   {QStringLiteral("icon"), QStringLiteral("square.grid.2x2")},
                                   {QStringLiteral("selected"), !m_selectedCategory.has_value()}}};
    for (const QString& category : m_registry.categories())
        chips.append(QVariantMap{{QStringLiteral("category"), category},
                                 {QStringLiteral("title"), categoryTitle(category)},
                                 {QStringLiteral("icon"), categoryIcon(category)},
                                 {QStringLiteral("selected"), m_selectedCategory == category}});
    return chips;
}

QVariantList DashboardBuilderViewModel::presetChips() const
{
    QVariantList chips;
    for (const DashboardLayout& preset : m_store.presets())
        chips.append(QVariantMap{{QStringLiteral("id"), preset.id},
                                 {QStringLiteral("name"), preset.name},
                                 {QStringLiteral("symbol"), presetSymbol(preset.name)}});
    return chips;
}

QVariantList DashboardBuilderViewModel::rowTiles() const
{
    QVariantList tiles;
    for (ComponentSize size : componentsize::allCases()) {
        const auto& traits = componentsize::traits(size);
        const QString label = QString::fromLatin1(traits.pluralTitle);
        tiles.append(QVariantMap{{QStringLiteral("label"), label},
                                 {QStringLiteral("symbol"), QString::fromLatin1(traits.symbol)},
                                 {QStringLiteral("colorName"), QString::fromLatin1(traits.colorName)},
                                 {QStringLiteral("help"), QStringLiteral("Add a row of ") + label.toLower()},
                                 {QStringLiteral("type"), static_cast<int>(size)}});
    }
    return tiles;
}

QVariantList DashboardBuilderViewModel::presetCards() const
{
    QVariantList cards;
    for (const DashboardLayout& preset : m_store.presets()) {
        int counts[4] = {0, 0, 0, 0};
        for (const DashboardLayoutItem& item : preset.items)
            if (const auto metadata = componentMetadata(item.componentId))
                ++counts[static_cast<int>(metadata->size)];
        QVariantList chips;
        const struct {
            ComponentSize size;
            const char* suffix;
        } shown[] = {{ComponentSize::small, " badges"}, {ComponentSize::medium, " cards"}, {ComponentSize::large, " widgets"}};
        for (const auto& chip : shown) {
            const int count = counts[static_cast<int>(chip.size)];
            if (count >= 1)
                chips.append(QVariantMap{{QStringLiteral("text"), QString::number(count) + QLatin1StringView(chip.suffix)},
                                         {QStringLiteral("colorName"),
                                          QString::fromLatin1(componentsize::traits(chip.size).colorName)}});
        }
        cards.append(QVariantMap{{QStringLiteral("id"), preset.id},
                                 {QStringLiteral("name"), preset.name},
                                 {QStringLiteral("symbol"), presetSymbol(preset.name)},
                                 {QStringLiteral("isDefault"), preset.isDefault},
                                 {QStringLiteral("chips"), chips}});
    }
    return cards;
}

QVariantList DashboardBuilderViewModel::savedLayoutRows() const
{
    const QDateTime now = time::now();
    QVariantList rows;
    for (const DashboardLayout& layout : m_store.layouts()) {
        const bool active = m_store.activeLayoutId() == layout.id;
        rows.append(QVariantMap{
            {QStringLiteral("id"), layout.id},
            {QStringLiteral("name"), layout.name},
            {QStringLiteral("isActive"), active},
            {QStringLiteral("isDefault"), layout.isDefault},
            {QStringLiteral("summary"), QString::number(layout.items.size()) + QStringLiteral(" components \u2022 ")
                                            + time::relativePhrase(layout.createdAt, time::RelativePresentation::Named, time::RelativeUnits::Wide, now)}});
    }
    return rows;
}

} // namespace pellory::dashboard
