#pragma once

#include "state/SidebarConfig.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "state/ShellState.h"

#include <optional>

namespace pellory {

class FaviconService;

// The state and actions of the sheet that adds, edits and deletes a custom
// web item of the sidebar.
class CustomItemEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::ShellState* state READ state WRITE setState NOTIFY stateChanged)
    // "add" or "edit"; edit mode needs editItemID.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString editItemID READ editItemID WRITE setEditItemID NOTIFY modeChanged)
    Q_PROPERTY(QString initialName MEMBER m_initialName NOTIFY modeChanged)
    Q_PROPERTY(QString initialURL MEMBER m_initialURL NOTIFY modeChanged)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString urlString READ urlString WRITE setUrlString NOTIFY changed)
    Q_PROPERTY(QString iconName READ iconName WRITE setIconName NOTIFY changed)
    Q_PROPERTY(bool useFavicon READ useFavicon WRITE setUseFavicon NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY changed)
    Q_PROPERTY(QString selectedGroupID READ selectedGroupIDText NOTIFY changed)
    Q_PROPERTY(QString newGroupName READ newGroupName WRITE setNewGroupName NOTIFY changed)
    Q_PROPERTY(bool showNewGroupField READ showNewGroupField NOTIFY changed)
    Q_PROPERTY(bool autoRefreshEnabled READ autoRefreshEnabled WRITE setAutoRefreshEnabled NOTIFY changed)
    Q_PROPERTY(qint64 autoRefreshSeconds READ autoRefreshSeconds WRITE setAutoRefreshSeconds NOTIFY changed)
    Q_PROPERTY(QString faviconPreview READ faviconPreview NOTIFY changed)
    Q_PROPERTY(bool isFetchingFavicon READ isFetchingFavicon NOTIFY changed)

    Q_PROPERTY(bool isEdit READ isEdit NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY changed)
    Q_PROPERTY(bool canFetch READ canFetch NOTIFY changed)
    Q_PROPERTY(bool canCreateGroup READ canCreateGroup NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(QStringList presetColors READ presetColors CONSTANT)
    Q_PROPERTY(QVariantList intervals READ intervals CONSTANT)

public:
    explicit CustomItemEditorModel(QObject* parent = nullptr);

    [[nodiscard]] ShellState* state() const { return m_state; }
    void setState(ShellState* state);
    [[nodiscard]] QString mode() const { return m_isEdit ? QStringLiteral("edit") : QStringLiteral("add"); }
    void setMode(const QString& mode);
    [[nodiscard]] QString editItemID() const { return m_editItemID; }
    void setEditItemID(const QString& id);
    void setFaviconService(FaviconService* service) { m_favicons = service; }

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name);
    [[nodiscard]] QString urlString() const { return m_urlString; }
    void setUrlString(const QString& url);
    [[nodiscard]] QString iconName() const { return m_iconName; }
    void setIconName(const QString& icon);
    [[nodiscard]] bool useFavicon() const { return m_useFavicon; }
    void setUseFavicon(bool use);
    [[nodiscard]] QString colorHex() const { return m_colorHex; }
    void setColorHex(const QString& hex);
    [[nodiscard]] const std::optional<QString>& selectedGroupID() const { return m_selectedGroupID; }
    [[nodiscard]] QString selectedGroupIDText() const { return m_selectedGroupID.value_or(QString()); }
    [[nodiscard]] QString newGroupName() const { return m_newGroupName; }
    void setNewGroupName(const QString& name);
    [[nodiscard]] bool showNewGroupField() const { return m_showNewGroupField; }
    [[nodiscard]] bool autoRefreshEnabled() const { return m_autoRefreshEnabled; }
    void setAutoRefreshEnabled(bool enabled);
    [[nodiscard]] qint64 autoRefreshSeconds() const { return m_autoRefreshSeconds; }
    void setAutoRefreshSeconds(qint64 seconds);
    [[nodiscard]] QString faviconPreview() const { return m_faviconPreview; }
    [[nodiscard]] bool isFetchingFavicon() const { return m_isFetchingFavicon; }
    [[nodiscard]] QString previewItemID() const { return m_previewItemID; }

    [[nodiscard]] bool isEdit() const { return m_isEdit; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] bool canFetch() const;
    [[nodiscard]] bool canCreateGroup() const;
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] static QStringList presetColors();
    [[nodiscard]] static QVariantList intervals();

    // The address with "https://" in front unless it already has a web or app scheme.
    Q_INVOKABLE [[nodiscard]] QString normalizedURL() const;
    Q_INVOKABLE void loadInitialValues();
    // The sheet appeared: initial values, then a favicon fetch for a filled address.
    Q_INVOKABLE void appear();
    // Return in the address field: a missing name becomes the host; then a fetch.
    Q_INVOKABLE void submitURL();
    Q_INVOKABLE void fetchFaviconPreview();
    Q_INVOKABLE void togglePresetColor(const QString& preset);
    Q_INVOKABLE [[nodiscard]] bool isPresetSelected(const QString& preset) const;
    Q_INVOKABLE [[nodiscard]] static QColor presetColor(const QString& preset);
    Q_INVOKABLE void chooseNoGroup();
    Q_INVOKABLE void chooseGroup(const QString& groupID);
    Q_INVOKABLE void chooseNewGroup();
    Q_INVOKABLE void createGroup();
    Q_INVOKABLE void save();
    Q_INVOKABLE void deleteItem();

signals:
    void stateChanged();
    void modeChanged();
    void changed();
    void groupsChanged();
    // deleteItem asks the sheet to close.
    void closeRequested();

private:
    [[nodiscard]] std::optional<CustomMenuItem> editedItem() const;
    [[nodiscard]] FaviconService& favicons() const;

    QPointer<ShellState> m_state;
    bool m_isEdit = false;
    QString m_editItemID;
    QString m_initialName;
    QString m_initialURL;
    QString m_name;
    QString m_urlString;
    QString m_iconName = QStringLiteral("globe");
    bool m_useFavicon = true;
    QString m_colorHex;
    std::optional<QString> m_selectedGroupID;
    QString m_newGroupName;
    bool m_showNewGroupField = false;
    bool m_autoRefreshEnabled = false;
    qint64 m_autoRefreshSeconds = 60;
    QString m_faviconPreview;
    bool m_isFetchingFavicon = false;
    QString m_previewItemID;
    FaviconService* m_favicons = nullptr;
};

} // namespace pellory
