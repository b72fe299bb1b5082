#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pellory {

// Where the error notification service shows things: toasts over the main
// window and user notifications filtered by the notification profile.
class ErrorPresenter {
public:
    enum class ToastStyle { error, warning };
    virtual ~ErrorPresenter() = default;
    virtual void showToast(const QString& message, ToastStyle style) = 0;
    // Whether the notification profile lets an integration error through.
    virtual bool shouldNotifyIntegrationError() = 0;
    // Asks for authorisation, then posts an immediate notification when granted.
    virtual void postNowWhenAuthorized(const QString& title, const QString& body) = 0;
    // Hands an integration warning to the profile's batch.
    virtual void enqueueBatchedWarning(const QString& title, const QString& body) = 0;
};

// The one place where failed requests become toasts and notifications, with
// repeats of the same service and status dropped for 300 s.
class ErrorNotificationService : public QObject {
    Q_OBJECT
public:
    enum class Service {
        github, vercel, sentry, render, railway, netlify, gmail, calendar, drive, docs, sheets,
        meet, stripe, firebase, postHog, linear, slack, obsidian, notion, supabase, engine, database
    };
    Q_ENUM(Service)
    enum class Severity { error = 0, warning = 1, info = 2 };
    Q_ENUM(Severity)

    struct ErrorEvent {
        Service service = Service::engine;
        Severity severity = Severity::info;
        QString message;
        std::optional<QString> error;   // the underlying failure, carried along, not shown
        std::optional<int> statusCode;
    };

    static constexpr int deduplicationWindowSeconds = 300;

    explicit ErrorNotificationService(QObject* parent = nullptr);
    ~ErrorNotificationService() override;

    [[nodiscard]] static ErrorNotificationService* shared();

    void report(const ErrorEvent& event);
    void reportHTTPError(Service service, int statusCode, std::optional<QString> error = std::nullopt);

    [[nodiscard]] static QString serviceName(Service service);
    // The identifier with its first letter upper case and the rest lower case.
    [[nodiscard]] static QString capitalizedName(Service service);
    [[nodiscard]] static std::optional<Service> serviceFromName(const QString& name);

    [[nodiscard]] const QHash<QString, QDateTime>& recentErrors() const { return m_recentErrors; }

    void setPresenter(std::shared_ptr<ErrorPresenter> presenter) { m_presenter = std::move(presenter); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    void recentErrorsChanged();

private:
    QHash<QString, QDateTime> m_recentErrors;
    std::shared_ptr<ErrorPresenter> m_presenter;
    std::function<QDateTime()> m_clock;
};

} // namespace pellory
