#include "widgets/publisher/HealthSnapshotBuilders.h"

#include "core/time/Clock.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/firebase/FirebaseService.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <algorithm>
#include <charconv>

namespace pellory::widgets {

namespace {

// Milliseconds since 1970 as decimal text, read whole.
std::optional<QDateTime> millisecondsText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QByteArray bytes = text->toLatin1();
    if (bytes.isEmpty() || bytes.size() != text->size())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (result.ec != std::errc() || result.ptr != bytes.constData() + bytes.size())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(value), Qt::UTC);
}

} // namespace

SupabaseHealthSnapshot buildSupabaseHealthSnapshot(bool connected, const QList<data::SupabaseServiceHealth>& health,
                                                   const QList<data::SupabaseAuthUser>& users,
                                                   const QList<data::SupabaseEdgeFunction>& functions, const QDateTime& now)
{
    SupabaseHealthSnapshot snapshot;
    snapshot.generatedAt = now;
    if (!connected)
        return snapshot;
    snapshot.isHealthy = std::all_of(health.cbegin(), health.cend(),
                                     [](const data::SupabaseServiceHealth& h) { return h.status == u"ACTIVE_HEALTHY"; });
    const QDateTime cutoff = now.addSecs(-86400);
    snapshot.authUsersLast24h = std::count_if(users.cbegin(), users.cend(), [&](const data::SupabaseAuthUser& user) {
        return user.createdAt.isValid() && user.createdAt > cutoff;
    });
    snapshot.functionErrors = std::count_if(functions.cbegin(), functions.cend(), [](const data::SupabaseEdgeFunction& f) {
        return !f.status || *f.status != u"ACTIVE";
    });
    snapshot.isConnected = true;
    return snapshot;
}

FirebaseHealthSnapshot buildFirebaseHealthSnapshot(bool connected, const firebase::FirebaseService& firebase,
                                                   const QDateTime& now)
{
    FirebaseHealthSnapshot snapshot;
    snapshot.generatedAt = now;
    if (!connected)
        return snapshot;
    const auto& functions = firebase.functions();
    if (!functions.isEmpty()) {
        const auto failed = std::count_if(functions.cbegin(), functions.cend(),
                                          [](const firebase::CloudFunction& f) { return f.state == u"FAILED"; });
        snapshot.functionsErrorRatePercent = double(failed) / double(functions.size()) * 100.0;
    }
    snapshot.hostingStatus = firebase.hostingSites().isEmpty() ? QStringLiteral("UNKNOWN") : QStringLiteral("ACTIVE");
    const QDateTime cutoff = now.addSecs(-86400);
    const auto& users = firebase.authUsers();
    snapshot.newAuthUsersToday = std::count_if(users.cbegin(), users.cend(), [&](const firebase::FirebaseAuthUser& user) {
        const auto created = millisecondsText(user.createdAt);
        return created && *created > cutoff;
    });
    snapshot.totalAuthUsers = firebase.authSummary().totalUsers;
    snapshot.isConnected = true;
    return snapshot;
}

void publishSupabaseHealth(const data::IntegrationsService& integrations)
{
    const SupabaseHealthSnapshot snapshot = buildSupabaseHealthSnapshot(
        integrations.isConnected(data::IntegrationType::supabase), integrations.supabaseServiceHealth(),
        integrations.supabaseAuthUsers(), integrations.supabaseEdgeFunctions(), time::now());
    WidgetSnapshotStore::write(snapshot, QString(SnapshotKey::supabaseHealth));
}

void publishFirebaseHealth(const data::IntegrationsService& integrations, const firebase::FirebaseService& firebase)
{
    const FirebaseHealthSnapshot snapshot =
        buildFirebaseHealthSnapshot(integrations.isConnected(data::IntegrationType::firebase), firebase, time::now());
    WidgetSnapshotStore::write(snapshot, QString(SnapshotKey::firebaseHealth));
}

} // namespace pellory::widgets
