#pragma once

#include "tools/browser/BrowserTab.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory {

// The open tabs, in tab-bar order, and which one is selected. Held in memory
// for the whole run and never stored; at least one tab stays open.
class BrowserViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared instance comes from BrowserView's screen model")
    Q_PROPERTY(QList<pellory::BrowserTab*> tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(QString selectedTabID READ selectedTabIDText WRITE setSelectedTabIDText NOTIFY selectedTabIDChanged)
    Q_PROPERTY(pellory::BrowserTab* selectedTab READ selectedTab NOTIFY selectionChanged)
    Q_PROPERTY(int count READ count NOTIFY tabsChanged)

public:
    // Starts with one blank tab, selected. Pages come from `factory`, which
    // must outlive the model (none: pages that show nothing).
    explicit BrowserViewModel(WebPageFactory* factory, QObject* parent = nullptr);
    ~BrowserViewModel() override;

    // The one model of the app, made on first use with the page factory set here.
    static BrowserViewModel& shared();
    static void setSharedPageFactory(std::shared_ptr<WebPageFactory> factory);

    [[nodiscard]] QList<BrowserTab*> tabs() const;
    [[nodiscard]] int count() const { return int(m_tabs.size()); }
    [[nodiscard]] const std::optional<QString>& selectedTabID() const { return m_selectedTabID; }
    void setSelectedTabID(const std::optional<QString>& id);
    [[nodiscard]] QString selectedTabIDText() const { return m_selectedTabID.value_or(QString()); }
    void setSelectedTabIDText(const QString& id);
    // The selected tab; the first while nothing is selected; none when the
    // selection names no open tab.
    [[nodiscard]] BrowserTab* selectedTab() const;

    // Appends a tab (loading `url` when given) and selects it.
    Q_INVOKABLE pellory::BrowserTab* newTab(const QUrl& url = QUrl());
    // Closes every tab with that id unless only one tab is open; closing the
    // selected tab selects the last one left.
    Q_INVOKABLE void closeTab(const QString& id);

signals:
    void tabsChanged();
    void selectedTabIDChanged();
    void selectionChanged();

private:
    WebPageFactory* m_factory;
    std::vector<std::unique_ptr<BrowserTab>> m_tabs;
    std::optional<QString> m_selectedTabID;
};

} // namespace pellory
