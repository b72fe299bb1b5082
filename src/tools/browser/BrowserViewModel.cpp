#include "tools/browser/BrowserViewModel.h"

#include <QQmlEngine>

namespace pellory {

namespace {

std::shared_ptr<WebPageFactory>& sharedFactory()
{
    // Never destroyed: pages may outlive the end of main().
    static auto* factory = new std::shared_ptr<WebPageFactory>();
    return *factory;
}

} // namespace

BrowserViewModel::BrowserViewModel(WebPageFactory* factory, QObject* parent)
    : QObject(parent)
    , m_factory(factory)
{
    connect(this, &BrowserViewModel::tabsChanged, this, &BrowserViewModel::selectionChanged);
    connect(this, &BrowserViewModel::selectedTabIDChanged, this, &BrowserViewModel::selectionChanged);
    m_tabs.push_back(std::make_unique<BrowserTab>(m_factory));
    m_selectedTabID = m_tabs.front()->id();
}

BrowserViewModel::~BrowserViewModel() = default;

BrowserViewModel& BrowserViewModel::shared()
{
    static auto* instance = [] {
        auto* model = new BrowserViewModel(sharedFactory().get());
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }();
    return *instance;
}

void BrowserViewModel::setSharedPageFactory(std::shared_ptr<WebPageFactory> factory)
{
    sharedFactory() = std::move(factory);
}

QList<BrowserTab*> BrowserViewModel::tabs() const
{
    QList<BrowserTab*> list;
    list.reserve(qsizetype(m_tabs.size()));
    for (const auto& tab : m_tabs)
        list.append(tab.get());
    return list;
}

void BrowserViewModel::setSelectedTabID(const std::optional<QString>& id)
{
    if (m_selectedTabID == id)
        return;
    m_selectedTabID = id;
    emit selectedTabIDChanged();
}

void BrowserViewModel::setSelectedTabIDText(const QString& id)
{
    setSelectedTabID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}

BrowserTab* BrowserViewModel::selectedTab() const
{
    if (!m_selectedTabID)
        return m_tabs.empty() ? nullptr : m_tabs.front().get();
    for (const auto& tab : m_tabs)
        if (tab->id() == *m_selectedTabID)
            return tab.get();
    return nullptr;
}

BrowserTab* BrowserViewModel::newTab(const QUrl& url)
{
    auto tab = std::make_unique<BrowserTab>(m_factory, url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
    BrowserTab* made = tab.get();
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    m_tabs.push_back(std::move(tab));
    emit tabsChanged();
    setSelectedTabID(made->id());
    return made;
}

void BrowserViewModel::closeTab(const QString& id)
{
    if (m_tabs.size() < 2)
        return;
    const bool wasSelected = m_selectedTabID && *m_selectedTabID == id;
    std::vector<std::unique_ptr<BrowserTab>> closed;
    for (auto it = m_tabs.begin(); it != m_tabs.end();) {
        if ((*it)->id() == id) {
            closed.push_back(std::move(*it));
            it = m_tabs.erase(it);
        } else {
            ++it;
        }
    }
    emit tabsChanged();
    if (wasSelected)
        setSelectedTabID(m_tabs.empty() ? std::nullopt : std::optional<QString>(m_tabs.back()->id()));
    // The closed pages go once nothing shows them any more.
    for (auto& tab : closed)
        tab.release()->deleteLater();
}

} // namespace pellory
