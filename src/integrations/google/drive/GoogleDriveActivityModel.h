#pragma once

// The Drive activity list: the entries grouped by day in the order given,
// and the chips that narrow them to one person.

#include "integrations/google/drive/DriveContext.h"
#include "integrations/google/drive/DriveRecords.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::google {

class GoogleDriveActivityModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QStringList actors READ actors NOTIFY changed)
    Q_PROPERTY(bool showChips READ showChips NOTIFY changed)
    Q_PROPERTY(QString actorFilter READ actorFilter WRITE setActorFilter NOTIFY changed)
    // [{day, rows: [{id, actor, sentence, actionIcon, actionColor, targetIcon, targetColor, target, when, last}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)

public:
    explicit GoogleDriveActivityModel(QObject* parent = nullptr);
    GoogleDriveActivityModel(DriveContext context, QObject* parent);

    [[nodiscard]] bool isEmpty() const;
    // The distinct names of all entries, in plain text order.
    [[nodiscard]] QStringList actors() const;
    [[nodiscard]] bool showChips() const { return actors().size() >= 2; }
    [[nodiscard]] const QString& actorFilter() const { return m_actorFilter; }
    void setActorFilter(const QString& actor);
    [[nodiscard]] QVariantList groups() const;

    // "Today", "Yesterday", else the weekday, month and day.
    [[nodiscard]] static QString dayLabel(const QDate& day);

    // The chip of `actor`: selects it, or clears the filter when it is selected.
    Q_INVOKABLE void toggleActor(const QString& actor);

signals:
    void changed();

private:
    DriveContext m_context;
    QString m_actorFilter;
};

} // namespace pellory::google
