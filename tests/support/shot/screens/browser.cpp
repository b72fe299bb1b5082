// Screens of the in-app browser for pellory-shot: the new-tab page, a page
// with the bookmarks panel, the error page and the region-selection overlay.
#include "../ShotRegistry.h"

#include "tools/browser/BrowserScreenModel.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>

using namespace pellory;

namespace {

// Draws a small documentation site in place of a loaded page.
class SketchPage : public WebPage {
public:
    SketchPage(QQmlEngine* engine, WebPageState* state)
        : m_state(state)
    {
        QQmlComponent component(engine);
        component.setData(R"(
import QtQuick
import QtQuick.Layouts
Rectangle {
    color: "#ffffff"
    Rectangle { id: bar; width: parent.width; height: 56; color: "#101828"
        Text { x: 24; anchors.verticalCenter: parent.verticalCenter; text: "Acme Docs"; color: "white"; font.pixelSize: 18; font.weight: Font.DemiBold }
    }
    ColumnLayout {
        anchors.top: bar.bottom; anchors.left: parent.left; anchors.right: parent.right; anchors.margins: 32
        spacing: 14
        Text { text: "Getting started"; font.pixelSize: 28; font.weight: Font.Bold; color: "#101828" }
        Repeater {
            model: 6
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 12; radius: 6; color: "#e4e7ec"
                Layout.rightMargin: (index % 3) * 90 }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 140; radius: 10; color: "#f2f4f7"; border.color: "#d0d5dd"
            Text { x: 16; y: 14; text: "npm install @acme/sdk"; font.family: "monospace"; font.pixelSize: 14; color: "#344054" } }
    }
}
)", QUrl(QStringLiteral("qrc:/shot/SketchPage.qml")));
        m_item = qobject_cast<QQuickItem*>(component.create());
        if (!m_item) {
            std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
            m_item = new QQuickItem();
        }
        m_item->setParent(this);
    }
    void load(const QUrl& url) override
    {
        m_state->setCurrentURL(url);
        m_state->setSecure(url.scheme() == QLatin1String("https"));
        m_state->setPageTitle(QStringLiteral("Getting started \u2013 Acme Docs"));
        m_state->setCanGoBack(true);
    }
    void loadHtml(const QString&) override {}
    void reload() override {}
    void goBack() override {}
    void goForward() override {}
    void setAppearance(WebViewThemeOverride) override {}
    QQuickItem* item() override { return m_item; }

private:
    WebPageState* m_state;
    QQuickItem* m_item = nullptr;
};

class SketchPageFactory : public WebPageFactory {
public:
    explicit SketchPageFactory(QQmlEngine* engine)
        : m_engine(engine)
    {
    }
    std::unique_ptr<WebPage> makeWebPage(WebPageState* state, const WebPageOptions& = {}) override
    {
        return std::make_unique<SketchPage>(m_engine, state);
    }

private:
    QQmlEngine* m_engine;
};

struct Browser {
    BrowserScreenModel* screen = nullptr;
    BrowserViewModel* browser = nullptr;
};

// A browser over sketched pages and a bookmarks file in the shot's home.
Browser makeBrowser(shot::ShotContext& ctx, QObject* owner)
{
    auto* factory = new SketchPageFactory(ctx.engine);
    Browser made;
    made.browser = new BrowserViewModel(factory, owner);
    auto* bookmarks = new BookmarkService(QDir(ctx.homeDir).filePath(QStringLiteral("bookmarks.jsonl")), owner);
    made.screen = new BrowserScreenModel(owner);
    made.screen->setBrowser(made.browser);
    made.screen->setBookmarks(bookmarks);
    return made;
}

QObject* browserShot(shot::ShotContext& ctx, const std::function<void(Browser&)>& fill,
                     const QVariantMap& view = {})
{
    auto* owner = new QObject();
    Browser browser = makeBrowser(ctx, owner);
    fill(browser);
    QVariantMap properties = view;
    properties.insert(QStringLiteral("screenModel"), QVariant::fromValue(browser.screen));
    QObject* root = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/Browser/BrowserView.qml"), properties);
    if (root)
        owner->setParent(root);
    return root;
}

} // namespace

PELLORY_SHOT("browser-new-tab", "The browser with a page tab and a blank tab showing the new-tab page")
{
    return browserShot(ctx, [](Browser& b) {
        b.browser->selectedTab()->open(QUrl(QStringLiteral("https://docs.acme.dev/start")));
        b.browser->newTab();
    });
}

PELLORY_SHOT("browser-page-bookmarks", "A loaded page with the bookmarks panel open")
{
    return browserShot(
        ctx,
        [](Browser& b) {
            b.screen->bookmarks()->add(QStringLiteral("Acme Docs"), QStringLiteral("https://docs.acme.dev/start"));
            b.screen->bookmarks()->add(QStringLiteral("Grafana \u2013 Overview"),
                                       QStringLiteral("http://localhost:3000/d/overview"));
            b.screen->bookmarks()->add(QStringLiteral("Release checklist"),
                                       QStringLiteral("https://wiki.acme.dev/releases/checklist"));
            b.browser->selectedTab()->open(QUrl(QStringLiteral("https://docs.acme.dev/start")));
        },
        {{QStringLiteral("showBookmarks"), true}});
}

PELLORY_SHOT("browser-error", "A tab whose page failed to load")
{
    return browserShot(ctx, [](Browser& b) {
        BrowserTab* tab = b.browser->selectedTab();
        tab->open(QUrl(QStringLiteral("http://localhost:4200/")));
        tab->state()->setPageTitle(QString());
        tab->state()->setSecure(false);
        tab->state()->setError(QStringLiteral("net::ERR_CONNECTION_REFUSED"));
    });
}

PELLORY_SHOT("browser-region-overlay", "Dragging out a region of the page to capture")
{
    QObject* root = browserShot(ctx, [](Browser& b) {
        b.browser->selectedTab()->open(QUrl(QStringLiteral("https://docs.acme.dev/start")));
    }, {{QStringLiteral("selectionDestination"), QStringLiteral("clipboard")}});
    if (!root)
        return nullptr;
    // A drag under way, as the overlay keeps it.
    QTimer::singleShot(0, root, [root] {
        for (auto* overlay : root->findChildren<QQuickItem*>()) {
            if (!overlay->property("hasStart").isValid())
                continue;
            overlay->setProperty("startPoint", QPointF(120, 110));
            overlay->setProperty("currentPoint", QPointF(520, 330));
            overlay->setProperty("hasStart", true);
        }
    });
    return root;
}

PELLORY_SHOT("browser-page-dialog", "A page script's prompt, asked modally over the browser")
{
    QObject* root = browserShot(ctx, [](Browser& b) {
        b.browser->selectedTab()->open(QUrl(QStringLiteral("https://docs.acme.dev/start")));
    });
    if (!root)
        return nullptr;
    auto* dialog = new WebPageDialog(WebPageDialog::Kind::prompt, QStringLiteral("Name of the new workspace:"),
                                     QStringLiteral("acme-staging"), root);
    QQmlComponent component(ctx.engine, QUrl(QStringLiteral("qrc:/Pellory/Design/HVPageDialog.qml")));
    QObject* popup = component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(qobject_cast<QQuickItem*>(root))},
         {QStringLiteral("dialog"), QVariant::fromValue<QObject*>(dialog)}});
    if (!popup) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
        return root;
    }
    popup->setParent(dialog);
    QTimer::singleShot(0, popup, [popup] { QMetaObject::invokeMethod(popup, "open"); });
    return root;
}
