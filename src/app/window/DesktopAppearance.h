#pragma once

#include <QDBusVariant>
#include <QObject>

namespace pellory {

// Whether the desktop prefers a dark look, from the freedesktop settings
// portal ("org.freedesktop.appearance" "color-scheme"), followed while the app runs.
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    explicit DesktopAppearance(QObject* parent = nullptr);

    // Dark when the portal says so (1), light otherwise (2, 0 or no portal).
    [[nodiscard]] bool prefersDark() const { return m_prefersDark; }

signals:
    void prefersDarkChanged(bool dark);

private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void apply(const QVariant& value);
    bool m_prefersDark = false;
};

} // namespace pellory
