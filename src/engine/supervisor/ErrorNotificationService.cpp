#include "engine/supervisor/ErrorNotificationService.h"

#include "core/text/WordCase.h"

#include <QCoreApplication>

namespace pellory {

namespace {

const char* const serviceIdentifiers[] = {
    "github", "vercel", "sentry", "render", "railway", "netlify", "gmail", "calendar", "drive", "docs", "sheets",
    "meet", "stripe", "firebase", "postHog", "linear", "slack", "obsidian", "notion", "supabase", "engine", "database",
};

} // namespace

ErrorNotificationService::ErrorNotificationService(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

ErrorNotificationService::~ErrorNotificationService() = default;

ErrorNotificationService* ErrorNotificationService::shared()
{
    static QPointer<ErrorNotificationService> instance;
    if (!instance)
        instance = new ErrorNotificationService(QCoreApplication::instance());
    return instance;
}

QString ErrorNotificationService::serviceName(Service service)
{
    return QString::fromLatin1(serviceIdentifiers[int(service)]);
}

QString ErrorNotificationService::capitalizedName(Service service)
{
    return capitalizedWords(serviceName(service));
}

std::optional<ErrorNotificationService::Service> ErrorNotificationService::serviceFromName(const QString& name)
{
    for (int i = 0; i < int(std::size(serviceIdentifiers)); ++i) {
        if (name == QLatin1String(serviceIdentifiers[i]))
            return Service(i);
    }
    return std::nullopt;
}

void ErrorNotificationService::reportHTTPError(Service service, int statusCode, std::optional<QString> error)
{
    const QString name = capitalizedName(service);
    ErrorEvent event;
    event.service = service;
    event.error = std::move(error);
    event.statusCode = statusCode;
    if (statusCode == 401 || statusCode == 403) {
        event.severity = Severity::error;
        event.message = name + QStringLiteral(" authentication failed — please reconnect.");
    } else if (statusCode == 402) {
        event.severity = Severity::warning;
        event.message = name + QStringLiteral(" usage budget exceeded.");
    } else if (statusCode == 429) {
        event.severity = Severity::warning;
        event.message = name + QStringLiteral(" rate limit reached — retrying shortly.");
    } else if (statusCode >= 500 && statusCode <= 599) {
        event.severity = Severity::info;
        event.message = name + QStringLiteral(" server error.");
    } else {
        event.severity = Severity::info;
        event.message = name + QStringLiteral(" request failed (%1).").arg(statusCode);
    }
    report(event);
}

void ErrorNotificationService::report(const ErrorEvent& event)
{
    const QString key = serviceName(event.service) + u'.' + QString::number(event.statusCode.value_or(0));
    const QDateTime now = m_clock();
    const auto found = m_recentErrors.constFind(key);
    if (found != m_recentErrors.constEnd() && found->msecsTo(now) < qint64(deduplicationWindowSeconds) * 1000)
        return;
    m_recentErrors.insert(key, now);
    emit recentErrorsChanged();

    const QString name = capitalizedName(event.service);
    switch (event.severity) {
    case Severity::error:
        if (m_presenter) {
            if (m_presenter->shouldNotifyIntegrationError())
                m_presenter->postNowWhenAuthorized(name + QStringLiteral(" Error"), event.message);
            m_presenter->showToast(event.message, ErrorPresenter::ToastStyle::error);
        }
        break;
    case Severity::warning:
        if (m_presenter) {
            m_presenter->enqueueBatchedWarning(name + QStringLiteral(" Warning"), event.message);
            m_presenter->showToast(event.message, ErrorPresenter::ToastStyle::warning);
        }
        break;
    case Severity::info:
        break;
    }
}

} // namespace pellory
