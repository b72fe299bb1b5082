#include "agents/hatch/HatchTexts.h"

#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"

#include <QStringList>

namespace pellory::agents::hatch {

bool isSecretSettingKey(const QString& key)
{
    static const QStringList credentialKeys = {
        QStringLiteral("twitter_bearer_token"), QStringLiteral("elevenlabs_api_key"),
        QStringLiteral("telegram_bot_token"),   QStringLiteral("telegram_chat_id"),
        QStringLiteral("whatsapp_token"),       QStringLiteral("whatsapp_phone_id"),
        QStringLiteral("whatsapp_recipient"),   QStringLiteral("alpaca_api_key"),
        QStringLiteral("alpaca_secret_key"),
    };
    static const QStringList fragments = {QStringLiteral("api_key"), QStringLiteral("secret_key"),
                                          QStringLiteral("_token"), QStringLiteral("password")};
    // Case is ignored: OPENAI_API_KEY is as much a credential as openai_api_key.
    if (credentialKeys.contains(key, Qt::CaseInsensitive))
        return true;
    for (const QString& fragment : fragments) {
        if (key.contains(fragment, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString instanceTimeAgo(const QString& activatedAt)
{
    return instanceTimeAgo(activatedAt, time::now());
}

QString instanceTimeAgo(const QString& activatedAt, const QDateTime& now)
{
    if (activatedAt.isEmpty())
        return {};
    const std::optional<QDateTime> moment =
        time::parseInternetDateTime(QStringView(activatedAt), time::FractionalSeconds::Required);
    if (!moment)
        return {};
    return time::relativeText(*moment, time::RelativeVariant::ShortUnbounded, now);
}

} // namespace pellory::agents::hatch
