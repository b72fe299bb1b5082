#include "integrations/vercel/VercelError.h"

#include "core/async/Cancelled.h"
#include "core/http/HttpError.h"
#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::vercel {

VercelError::VercelError(Kind kind, QString description, int status)
    : m_kind(kind)
    , m_description(std::move(description))
    , m_status(status)
    , m_what(m_description.toUtf8())
{
}

VercelError VercelError::http(int status)
{
    return VercelError(Kind::http, u"HTTP "_s + QString::number(status), status);
}

VercelError VercelError::api(QString message)
{
    return VercelError(Kind::api, std::move(message), 0);
}

VercelError VercelError::invalidResponse()
{
    return VercelError(Kind::invalidResponse, u"Invalid response from Vercel"_s, 0);
}

VercelError VercelError::notAvailableOnPlan()
{
    return VercelError(Kind::notAvailableOnPlan, u"Feature not available on your current Vercel plan."_s, 0);
}

QString failureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VercelError& e) {
        return e.description();
    } catch (const http::TransportError& e) {
        return e.description();
    } catch (const json::DecodeError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"Unknown error"_s;
    }
}

QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<> request, QString prefix)
{
    try {
        co_await std::move(request);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        co_return prefix + failureText(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace pellory::vercel
