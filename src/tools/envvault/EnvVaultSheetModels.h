#pragma once

#include "data/database/EnvVaultRecords.h"
#include "data/database/Records.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace pellory::envvault {

class EnvVaultService;

// The add sheet: one variable with its value, tags and project links. The
// value goes to the secret store, everything else to the vault's tables.
class EnvVaultAddSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString environment READ environmentRaw WRITE setEnvironmentRaw NOTIFY changed)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(bool isSecret READ isSecret WRITE setIsSecret NOTIFY changed)
    Q_PROPERTY(QString tagInput READ tagInput WRITE setTagInput NOTIFY changed)
    Q_PROPERTY(QStringList tags READ tags NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projectRows NOTIFY changed)
    Q_PROPERTY(QVariantList environments READ environments CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
public:
    explicit EnvVaultAddSheetModel(QObject* parent = nullptr);
    EnvVaultAddSheetModel(EnvVaultService* service, QObject* parent);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString environmentRaw() const { return data::rawValue(m_environment); }
    void setEnvironmentRaw(const QString& raw);
    [[nodiscard]] QString value() const { return m_value; }
    void setValue(const QString& value);
    [[nodiscard]] QString description() const { return m_description; }
    void setDescription(const QString& text);
    [[nodiscard]] bool isSecret() const { return m_isSecret; }
    void setIsSecret(bool secret);
    [[nodiscard]] QString tagInput() const { return m_tagInput; }
    void setTagInput(const QString& text);
    [[nodiscard]] QStringList tags() const { return m_tags; }
    [[nodiscard]] QVariantList projectRows() const;
    [[nodiscard]] static QVariantList environments();
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const QStringList& selectedProjectIds() const { return m_selectedProjectIds; }

    // The name field as typed: normalised.
    Q_INVOKABLE void typeName(const QString& text);
    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(const QString& tag);
    Q_INVOKABLE void setProjectSelected(const QString& projectId, bool selected);
    Q_INVOKABLE void loadProjects();
    Q_INVOKABLE void save();

    QCoro::Task<> loadProjectsNow();
    // True when the sheet may close.
    QCoro::Task<bool> saveNow();

signals:
    void changed();
    void saved(); // after the reload and push: the presenter closes the sheet

private:
    EnvVaultService* m_service;
    QString m_name;
    data::VaultEnvironment m_environment = data::VaultEnvironment::development;
    QString m_value;
    QString m_description;
    bool m_isSecret = true;
    QString m_tagInput;
    QStringList m_tags;
    QStringList m_selectedProjectIds;
    QList<data::HVProject> m_projects;
    bool m_isSaving = false;
    QString m_errorMessage;
};

// The rotate sheet: a new value for one entry and the reason.
class EnvVaultRotateSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString entryName READ entryName NOTIFY changed)
    Q_PROPERTY(QString environmentLabel READ environmentLabel NOTIFY changed)
    Q_PROPERTY(QString newValue READ newValue WRITE setNewValue NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(bool canRotate READ canRotate NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
public:
    explicit EnvVaultRotateSheetModel(QObject* parent = nullptr);
    EnvVaultRotateSheetModel(EnvVaultService* service, QObject* parent);

    void setEntry(const data::EnvVaultEntry& entry);
    Q_INVOKABLE void showEntry(const QString& id);
    [[nodiscard]] QString entryName() const { return m_entry.name; }
    [[nodiscard]] QString environmentLabel() const;
    [[nodiscard]] QString newValue() const { return m_newValue; }
    void setNewValue(const QString& value);
    [[nodiscard]] QString note() const { return m_note; }
    void setNote(const QString& note);
    [[nodiscard]] bool canRotate() const { return !m_newValue.isEmpty() && !m_isSaving; }
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }

    Q_INVOKABLE void rotate();
    // True when the sheet may close.
    QCoro::Task<bool> rotateNow();

signals:
    void changed();
    void rotated(); // once, after a successful rotation

private:
    EnvVaultService* m_service;
    data::EnvVaultEntry m_entry;
    QString m_newValue;
    QString m_note;
    bool m_isSaving = false;
    QString m_errorMessage;
};

} // namespace pellory::envvault
