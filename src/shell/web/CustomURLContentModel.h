#pragma once

#include "state/SidebarConfig.h"
#include "shell/web/WebViewState.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "state/ShellState.h"

#include <chrono>
#include <optional>

namespace pellory {

class FaviconService;

// Drives the page of one custom item: its toolbar texts and states, the local
// server check, the automatic reload and the toolbar's actions. The page itself
// lives in CustomWebViewCache.
class CustomURLContentModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY itemChanged)
    Q_PROPERTY(QString itemID READ itemID WRITE setItemID NOTIFY itemChanged)
    Q_PROPERTY(pellory::WebViewState* page READ page NOTIFY itemChanged)
    Q_PROPERTY(QQuickItem* webItem READ webItem NOTIFY itemChanged)
    Q_PROPERTY(QString name READ name NOTIFY itemChanged)
    Q_PROPERTY(bool hasColorDot READ hasColorDot NOTIFY itemChanged)
    Q_PROPERTY(QColor colorDot READ colorDot NOTIFY itemChanged)
    Q_PROPERTY(bool isLocalhost READ isLocalhost NOTIFY itemChanged)
    Q_PROPERTY(bool addressParses READ addressParses NOTIFY itemChanged)
    Q_PROPERTY(QString localhostStatus READ localhostStatus NOTIFY localhostChanged)
    Q_PROPERTY(QString localhostTooltip READ localhostTooltip NOTIFY localhostChanged)
    Q_PROPERTY(QString displayURL READ displayURL NOTIFY displayURLChanged)
    Q_PROPERTY(QString themeSymbol READ themeSymbol NOTIFY themeChanged)
    Q_PROPERTY(QString themeTooltip READ themeTooltip NOTIFY themeChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY itemChanged)
    Q_PROPERTY(bool autoRefreshing READ autoRefreshing NOTIFY autoRefreshChanged)

public:
    explicit CustomURLContentModel(QObject* parent = nullptr);
    ~CustomURLContentModel() override;

    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    [[nodiscard]] QString itemID() const { return m_itemID; }
    void setItemID(const QString& id);
    // The favicon service used by removeItem (the shared one unless set).
    void setFaviconService(FaviconService* service) { m_favicons = service; }
    // How long the local server check waits (3 s).
    void setProbeTimeout(std::chrono::milliseconds timeout) { m_probeTimeout = timeout; }

    [[nodiscard]] const std::optional<CustomMenuItem>& item() const { return m_item; }
    [[nodiscard]] WebViewState* page() const;
    [[nodiscard]] QQuickItem* webItem() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] bool hasColorDot() const;
    [[nodiscard]] QColor colorDot() const;
    [[nodiscard]] bool isLocalhost() const;
    [[nodiscard]] bool addressParses() const;
    // "checking", "running" or "unreachable".
    [[nodiscard]] QString localhostStatus() const;
    [[nodiscard]] QString localhostTooltip() const;
    [[nodiscard]] const std::optional<bool>& isLocalhostReachable() const { return m_reachable; }
    [[nodiscard]] QString displayURL() const;
    [[nodiscard]] QString themeSymbol() const;
    [[nodiscard]] QString themeTooltip() const;
    [[nodiscard]] QString removeTitle() const;
    [[nodiscard]] bool autoRefreshing() const { return m_refreshTimer.isActive(); }

    // The view came on screen: the local server check, then the reload timer.
    Q_INVOKABLE void appear();
    // The view left the screen: the reload timer stops; the page lives on.
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void checkLocalhost();
    Q_INVOKABLE void startAutoRefresh();
    Q_INVOKABLE void stopAutoRefresh();
    // Loads the item's own address (not the page shown now).
    Q_INVOKABLE void loadItemURL();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    // system → light → dark → system, applied to the page, which reloads.
    Q_INVOKABLE void cycleTheme();
    Q_INVOKABLE void openInBrowser();
    // Forgets the page and the favicon, removes the item and shows the browser.
    Q_INVOKABLE void removeItem();

signals:
    void itemChanged();
    void localhostChanged();
    void displayURLChanged();
    void themeChanged();
    void autoRefreshChanged();

private:
    void refreshItem();
    void bindPage(bool create);

    QPointer<ShellState> m_state;
    QString m_itemID;
    std::optional<CustomMenuItem> m_item;
    QPointer<WebViewState> m_page;
    std::optional<bool> m_reachable;
    QTimer m_refreshTimer;
    FaviconService* m_favicons = nullptr;
    std::chrono::milliseconds m_probeTimeout{3000};
};

} // namespace pellory
