#pragma once

// The client of the Google Meet interface: creating an instant meeting space.
// Main thread only.

#include "core/http/HttpPipeline.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace pellory::google {

class GoogleMeetError : public std::exception {
public:
    enum class Kind { apiError, invalidResponse };

    explicit GoogleMeetError(Kind kind, int status = 0, QString message = {});

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& description() const { return m_description; }
    [[nodiscard]] const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_description;
    QByteArray m_what;
};

class GoogleMeetService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)

public:
    static constexpr QLatin1StringView baseUrlSetting{"google.meetBaseURL"};
    [[nodiscard]] static QUrl defaultBaseUrl();

    struct MeetingSpace {
        QString name;
        QString meetingUri;
        QString meetingCode;
    };

    struct Dependencies {
        std::function<QCoro::Task<QString>()> accessToken;
        // Where a failed status goes (the error notification service in the app).
        std::function<void(int status, const QString& message)> reportFailure;
        QUrl baseUrl = defaultBaseUrl();
    };

    explicit GoogleMeetService(Dependencies dependencies, QObject* parent = nullptr);
    ~GoogleMeetService() override;

    [[nodiscard]] static GoogleMeetService& shared();

    [[nodiscard]] bool isCreating() const { return m_isCreating; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }

    // A new space; fails with the token's error, GoogleMeetError or the parser's error.
    [[nodiscard]] QCoro::Task<MeetingSpace> createSpace();

signals:
    void isCreatingChanged();

private:
    void setIsCreating(bool value);

    Dependencies m_deps;
    http::Pipeline m_api;
    bool m_isCreating = false;
    std::optional<QString> m_lastError;
};

} // namespace pellory::google
