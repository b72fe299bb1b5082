#pragma once

// The share sheet's state: the People tab's add form and the permission
// rows, and the Link tab's general access as the loaded permissions give it.
// A role change or removal shows in the list only once Drive accepted it; a
// refused one puts the row back and shows the error in the sheet.

#include "integrations/google/drive/DriveContext.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory::google {

struct DrivePermission;

class GoogleDriveShareSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY fileIdChanged)
    Q_PROPERTY(QString selectedTab READ selectedTab WRITE setSelectedTab NOTIFY formChanged)
    Q_PROPERTY(QString addEmail READ addEmail WRITE setAddEmail NOTIFY formChanged)
    Q_PROPERTY(QString addRole READ addRole WRITE setAddRole NOTIFY formChanged)
    Q_PROPERTY(QString addRoleTitle READ addRoleTitle NOTIFY formChanged)
    Q_PROPERTY(bool sendNotification READ sendNotification WRITE setSendNotification NOTIFY formChanged)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY formChanged)
    Q_PROPERTY(bool canShare READ canShare NOTIFY formChanged)
    Q_PROPERTY(QString addError READ addError NOTIFY formChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY listChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY listChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)
    Q_PROPERTY(QString rowError READ rowError NOTIFY listChanged)
    Q_PROPERTY(QString linkAccess READ linkAccess NOTIFY listChanged)
    Q_PROPERTY(QVariantList linkOptions READ linkOptions CONSTANT)
    Q_PROPERTY(QVariantList roles READ roles CONSTANT)

public:
    explicit GoogleDriveShareSheetModel(QObject* parent = nullptr);
    GoogleDriveShareSheetModel(DriveContext context, QObject* parent);

    [[nodiscard]] const QString& fileId() const { return m_fileId; }
    void setFileId(const QString& id);
    [[nodiscard]] const QString& selectedTab() const { return m_selectedTab; }
    void setSelectedTab(const QString& tab);
    [[nodiscard]] const QString& addEmail() const { return m_addEmail; }
    void setAddEmail(const QString& email);
    [[nodiscard]] const QString& addRole() const { return m_addRole; }
    void setAddRole(const QString& role);
    [[nodiscard]] QString addRoleTitle() const { return roleDisplayName(m_addRole); }
    [[nodiscard]] bool sendNotification() const { return m_sendNotification; }
    void setSendNotification(bool send);
    [[nodiscard]] bool isAdding() const { return m_isAdding; }
    [[nodiscard]] bool canShare() const;
    [[nodiscard]] QString addError() const { return m_addError.value_or(QString()); }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString loadError() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString rowError() const { return m_rowError.value_or(QString()); }
    // The general access the loaded permissions give: an "anyone" entry's role, else "Restricted".
    [[nodiscard]] QString linkAccess() const;
    [[nodiscard]] static QVariantList linkOptions();
    [[nodiscard]] static QVariantList roles();

    // "Viewer", "Commenter", "Editor"; any other role capitalised word by word.
    [[nodiscard]] static QString roleDisplayName(const QString& role);
    [[nodiscard]] static QVariantMap rowOf(const DrivePermission& permission);

    // The sheet was shown, or "Retry" after a failed load.
    Q_INVOKABLE void load();
    Q_INVOKABLE void addPerson();
    Q_INVOKABLE void changeRole(const QString& permissionId, const QString& role);
    Q_INVOKABLE void removeAccess(const QString& permissionId);
    Q_INVOKABLE void copyLink(const QString& link);

signals:
    void fileIdChanged();
    void formChanged();
    void listChanged();

private:
    void setRowError(std::optional<QString> error);

    DriveContext m_context;
    QString m_fileId;
    QString m_selectedTab = QStringLiteral("People");
    QString m_addEmail;
    QString m_addRole = QStringLiteral("reader");
    bool m_sendNotification = true;
    bool m_isAdding = false;
    std::optional<QString> m_addError;
    QHash<QString, QString> m_selectedRoles;
    QSet<QString> m_removing;
    std::optional<QString> m_rowError;
};

} // namespace pellory::google
