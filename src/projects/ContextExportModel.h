#pragma once

#include "projects/ProjectBrainService.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace pellory::projects {

// The export tab: three include switches, the live Markdown of the selected
// repository's brain with its length, and the copy button's look.
class ContextExportModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProjectBrainService* service READ service WRITE setService NOTIFY changed)
    Q_PROPERTY(bool includeArchitecture READ includeArchitecture WRITE setIncludeArchitecture NOTIFY changed)
    Q_PROPERTY(bool includeRecent READ includeRecent WRITE setIncludeRecent NOTIFY changed)
    Q_PROPERTY(bool includeStack READ includeStack WRITE setIncludeStack NOTIFY changed)
    Q_PROPERTY(QString markdown READ markdown NOTIFY changed)
    // "<user-perceived characters> chars".
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    explicit ContextExportModel(QObject* parent = nullptr);

    [[nodiscard]] ProjectBrainService* service() const { return m_service; }
    void setService(ProjectBrainService* service);
    [[nodiscard]] bool includeArchitecture() const { return m_includeArchitecture; }
    void setIncludeArchitecture(bool on);
    [[nodiscard]] bool includeRecent() const { return m_includeRecent; }
    void setIncludeRecent(bool on);
    [[nodiscard]] bool includeStack() const { return m_includeStack; }
    void setIncludeStack(bool on);
    [[nodiscard]] QString markdown() const;
    [[nodiscard]] QString lengthText() const;
    [[nodiscard]] bool copied() const { return m_copied; }

    // Puts the text on the clipboard; the button reads copied until 2 s after
    // this press, each press keeping its own reset.
    Q_INVOKABLE void copyToClipboard();
    void setResetDelay(std::chrono::milliseconds delay) { m_resetDelay = delay; }

    // User-perceived characters.
    [[nodiscard]] static int characterCount(const QString& text);

signals:
    void changed();
    void copiedChanged();

private:
    void setCopied(bool copied);

    QPointer<ProjectBrainService> m_service;
    QMetaObject::Connection m_connections[2];
    bool m_includeArchitecture = true;
    bool m_includeRecent = true;
    bool m_includeStack = true;
    bool m_copied = false;
    std::chrono::milliseconds m_resetDelay{2000};
};

} // namespace pellory::projects
