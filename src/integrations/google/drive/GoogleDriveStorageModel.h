#pragma once

// The Drive storage page: the quota used against its limit, the three
// figures, the top of My Drive by kind, the Bin with "Empty Bin" (asked
// first by the page) and the tips. It reads the shared Drive client only.

#include "integrations/google/drive/DriveContext.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class GoogleDriveStorageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString usageText READ usageText NOTIFY changed)
    Q_PROPERTY(QString limitLine READ limitLine NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString usageColor READ usageColor NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString freeText READ freeText NOTIFY changed)
    Q_PROPERTY(QString driveText READ driveText NOTIFY changed)
    Q_PROPERTY(QString trashText READ trashText NOTIFY changed)
    Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
    Q_PROPERTY(bool isEmptyingTrash READ isEmptyingTrash NOTIFY changed)

public:
    explicit GoogleDriveStorageModel(QObject* parent = nullptr);
    GoogleDriveStorageModel(DriveContext context, QObject* parent);

    [[nodiscard]] QString usageText() const;
    [[nodiscard]] QString limitLine() const;
    [[nodiscard]] double fraction() const;
    [[nodiscard]] QString usageColor() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] QString freeText() const;
    [[nodiscard]] QString driveText() const;
    [[nodiscard]] QString trashText() const;
    // label, color, bytesText, percentText and share of the breakdown total.
    [[nodiscard]] QVariantList breakdown() const;
    [[nodiscard]] bool isEmptyingTrash() const;

    // After the user confirmed.
    Q_INVOKABLE void emptyBin();
    Q_INVOKABLE void openUpgradePage();

signals:
    void changed();

private:
    DriveContext m_context;
};

} // namespace pellory::google
