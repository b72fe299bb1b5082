#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace pellory::instance {

// Makes the first start of the app the only one: later starts pass their
// arguments (pellory:// links) to it over a local socket and then exit.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name`: the socket's name; defaults to one per user in the runtime folder.
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Role { primary, forwarded, failed };
    // Becomes the primary instance, or hands `urls` to the running one.
    Role claim(const QStringList& urls);
    [[nodiscard]] const QString& socketName() const { return m_name; }

    [[nodiscard]] static QString defaultSocketName();

signals:
    // A later start asked to be shown (with or without links).
    void activationRequested();
    // Links a later start handed over, in their order.
    void urlsReceived(const QStringList& urls);

private:
    bool forward(const QStringList& urls);
    void onNewConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace pellory::instance
