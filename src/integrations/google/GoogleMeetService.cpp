#include "integrations/google/GoogleMeetService.h"

#include "core/json/Json.h"
#include "core/settings/Settings.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/google/GoogleCalendarService.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QString messageOf(GoogleMeetError::Kind kind, int status, const QString& message)
{
    if (kind == GoogleMeetError::Kind::apiError)
        return u"Meet API error %1: "_s.arg(status) + message;
    return u"Unexpected response from Google Meet API"_s;
}

} // namespace

GoogleMeetError::GoogleMeetError(Kind kind, int status, QString message)
    : m_kind(kind)
    , m_description(messageOf(kind, status, message))
    , m_what(m_description.toUtf8())
{
}

QUrl GoogleMeetService::defaultBaseUrl() { return QUrl(u"https://meet.googleapis.com"_s); }

GoogleMeetService::GoogleMeetService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(dependencies))
    , m_api(m_deps.baseUrl)
{
}

GoogleMeetService::~GoogleMeetService() = default;

GoogleMeetService& GoogleMeetService::shared()
{
    static GoogleMeetService* instance = [] {
        Dependencies deps;
        deps.accessToken = [] { return GoogleAuthService::shared().validAccessToken(); };
        deps.reportFailure = [](int status, const QString& message) {
            ErrorNotificationService::shared()->reportHTTPError(ErrorNotificationService::Service::meet, status, message);
        };
        deps.baseUrl = QUrl(Settings::app().value<QString>(QString(baseUrlSetting), defaultBaseUrl().toString()));
        return new GoogleMeetService(std::move(deps));
    }();
    return *instance;
}

void GoogleMeetService::setIsCreating(bool value)
{
    if (value != m_isCreating) {
        m_isCreating = value;
        emit isCreatingChanged();
    }
}

QCoro::Task<GoogleMeetService::MeetingSpace> GoogleMeetService::createSpace()
{
    QPointer<GoogleMeetService> self(this);
    setIsCreating(true);
    struct Done {
        QPointer<GoogleMeetService> service;
        ~Done()
        {
            if (service)
                service->setIsCreating(false);
        }
    } done{self};

    const QString token = co_await m_deps.accessToken();
    http::Request request("POST", u"v2/spaces"_s, QByteArray("{}"),
                          {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}});
    request.timeout = std::chrono::seconds(60);
    const http::Response answer = co_await m_api.send(std::move(request));
    if (answer.statusCode != 200) {
        const QString message = errorBodyText(answer.body, 300);
        if (self && m_deps.reportFailure)
            m_deps.reportFailure(answer.statusCode, messageOf(GoogleMeetError::Kind::apiError, answer.statusCode, message));
        throw GoogleMeetError(GoogleMeetError::Kind::apiError, answer.statusCode, message);
    }
    // An unreadable body fails with the parser's error.
    const json::Document document(answer.body);
    const json::Value root = document.root();
    if (!root.isObject())
        throw GoogleMeetError(GoogleMeetError::Kind::invalidResponse);
    const json::Object object(root);
    const auto uri = object.member("meetingUri"_L1);
    const auto name = object.member("name"_L1);
    if (!uri || !uri->isText() || !name || !name->isText())
        throw GoogleMeetError(GoogleMeetError::Kind::invalidResponse);
    MeetingSpace space{name->textValue(), uri->textValue(), {}};
    const auto code = object.member("meetingCode"_L1);
    if (code && code->isText())
        space.meetingCode = code->textValue();
    else
        space.meetingCode = space.meetingUri.split(u'/').last();
    co_return space;
}

} // namespace pellory::google
