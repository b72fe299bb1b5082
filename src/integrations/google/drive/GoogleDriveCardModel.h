#pragma once

// What the three Drive dashboard cards show of the shared Drive client: the
// storage widget (quota and the last ten files, synced when over an hour
// old), the recent-files card (four files) and the storage badge.

#include "integrations/google/drive/DriveContext.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class GoogleDriveCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool workspaceConnected READ workspaceConnected NOTIFY changed)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool showSampleBanner READ showSampleBanner NOTIFY changed)
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY changed)
    Q_PROPERTY(QVariantList recentFour READ recentFour NOTIFY changed)
    Q_PROPERTY(bool hasUsage READ hasUsage NOTIFY changed)
    Q_PROPERTY(QString usageLine READ usageLine NOTIFY changed)
    Q_PROPERTY(double barFraction READ barFraction NOTIFY changed)
    Q_PROPERTY(QString usageColor READ usageColor NOTIFY changed)
    Q_PROPERTY(QString driveText READ driveText NOTIFY changed)
    Q_PROPERTY(QString trashText READ trashText NOTIFY changed)
    Q_PROPERTY(QString usedText READ usedText NOTIFY changed)
    Q_PROPERTY(QString limitText READ limitText NOTIFY changed)
    Q_PROPERTY(double badgeFillWidth READ badgeFillWidth NOTIFY changed)

public:
    explicit GoogleDriveCardModel(QObject* parent = nullptr);
    GoogleDriveCardModel(DriveContext context, QObject* parent);

    [[nodiscard]] bool workspaceConnected() const;
    [[nodiscard]] bool isAuthenticated() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] bool showSampleBanner() const;
    // The first ten recent files: id, name, icon, colour, "Modified …", size text.
    [[nodiscard]] QVariantList recentRows() const;
    [[nodiscard]] QVariantList recentFour() const;
    [[nodiscard]] bool hasUsage() const;
    [[nodiscard]] QString usageLine() const;
    // The used share, capped at 1 for the widget's bar.
    [[nodiscard]] double barFraction() const;
    [[nodiscard]] QString usageColor() const;
    [[nodiscard]] QString driveText() const;
    // "… in Trash", empty without bytes in the Bin.
    [[nodiscard]] QString trashText() const;
    [[nodiscard]] QString usedText() const;
    [[nodiscard]] QString limitText() const;
    // The badge's fill: at least 2 points of its 36, not capped.
    [[nodiscard]] double badgeFillWidth() const;
    // Missing or older than an hour.
    [[nodiscard]] bool needsSync() const;

    // The widget was shown: a full sync when connected, signed in and stale.
    Q_INVOKABLE void widgetShown();
    // The recent card was shown: one load when connected, signed in and empty.
    Q_INVOKABLE void recentCardShown();
    Q_INVOKABLE void refresh();
    // The widget's rows: the link only.
    Q_INVOKABLE void openLink(const QString& id);
    // The recent card's rows: the link, else the Drive section.
    Q_INVOKABLE void openRecent(const QString& id);
    Q_INVOKABLE void openDriveSection();

signals:
    void changed();

private:
    [[nodiscard]] std::optional<QUrl> linkOf(const QString& id) const;

    DriveContext m_context;
};

} // namespace pellory::google
