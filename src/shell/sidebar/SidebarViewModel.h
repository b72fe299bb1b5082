#pragma once

#include "state/SidebarConfig.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "state/ShellState.h"

#include <vector>

namespace pellory {

class FaviconService;

// The rail's tiles: one row per visible top-level entry of the arrangement
// whose section is known, in the arrangement's order.
class SidebarEntryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by SidebarViewModel")
public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        KindRole,          // "section", "custom" or "group"
        KeyRole,           // section raw value, custom item id or group id
        TitleRole,         // the tooltip
        IconNameRole,      // symbol name (fallbacks applied)
        TemplateImageRole, // "icon-github", "icon-bitbucket", "icon-claude" or ""
        IsSelectedRole,    // sections and custom items
        IsHighlightedRole, // a group: a member is selected (the open fan-out is view state)
        BadgeCountRole,
        HasColorDotRole,
        ColorDotRole,
        IsLocalhostRole,
        UseFaviconRole,
        MembersRole,       // a group's members, see SidebarViewModel::memberMap
    };

    explicit SidebarEntryModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows; a row keeps its place (and its delegate's view state)
    // when its entry id stays in the list.
    void setRows(std::vector<QVariantMap> rows);
    [[nodiscard]] const std::vector<QVariantMap>& rows() const { return m_rows; }

private:
    std::vector<QVariantMap> m_rows;
};

// Drives the icon rail: builds its tiles from the arrangement and the
// selection, and changes the selection only through the application state.
class SidebarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(pellory::SidebarEntryModel* entries READ entries CONSTANT)
    Q_PROPERTY(bool isEngineConnected READ isEngineConnected NOTIFY changed)
    Q_PROPERTY(QString engineTooltip READ engineTooltip NOTIFY changed)
    Q_PROPERTY(bool settingsSelected READ settingsSelected NOTIFY changed)
    Q_PROPERTY(QString settingsTitle READ settingsTitle CONSTANT)
    // The tile that shows the selection: the selected entry, or the group that
    // holds it; -1 when no tile does (Settings, a hidden entry).
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)

public:
    explicit SidebarViewModel(QObject* parent = nullptr);

    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    // The favicon service (the shared one unless set).
    void setFaviconService(FaviconService* service);
    [[nodiscard]] SidebarEntryModel* entries() { return &m_entries; }

    [[nodiscard]] bool isEngineConnected() const;
    [[nodiscard]] QString engineTooltip() const;
    [[nodiscard]] bool settingsSelected() const;
    [[nodiscard]] QString settingsTitle() const;
    [[nodiscard]] int selectedRow() const { return m_selectedRow; }

    // Clears a selected custom item, then selects the section.
    Q_INVOKABLE void selectSection(const QString& rawValue);
    // Selects the item's id, then the section `browser`.
    Q_INVOKABLE void selectCustomItem(const QString& itemID);
    // A chosen fan-out member ("section:…", "custom:…"); group members and
    // unknown sections change nothing.
    Q_INVOKABLE void selectEntry(const QString& entryID);
    Q_INVOKABLE void selectSettings();

    // The icon of a custom item from the favicon cache as a data address, or "".
    Q_INVOKABLE [[nodiscard]] QString cachedFavicon(const QString& itemID) const;
    // A rail tile came into view: returns the cached icon, or "" and starts
    // one download whose result arrives through faviconLoaded.
    Q_INVOKABLE QString loadFavicon(const QString& itemID);

    // The tile description of one entry (also used for fan-out members).
    [[nodiscard]] QVariantMap entryMap(const SidebarEntry& entry, ShellState& state) const;

signals:
    void stateChanged();
    void changed();
    void faviconLoaded(const QString& itemID, const QString& source);
    void selectedRowChanged();

private:
    void rebuild();
    [[nodiscard]] FaviconService& favicons() const;

    QPointer<ShellState> m_state;
    FaviconService* m_favicons = nullptr;
    SidebarEntryModel m_entries;
    int m_selectedRow = -1;
};

} // namespace pellory
