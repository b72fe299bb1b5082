#pragma once

// The Supabase and Firebase health snapshots, built from what the registry
// and the Firebase client hold in memory (no request is sent) and saved
// through WidgetSnapshotStore without a widget kind.

#include "widgets/shared/HealthSnapshots.h"

#include "data/integrations/IntegrationData.h"

#include <QDateTime>
#include <QList>

namespace pellory::data {
class IntegrationsService;
}
namespace pellory::firebase {
class FirebaseService;
}

namespace pellory::widgets {

// The disconnected form unless a Supabase connection is connected. The
// active-connection count stays 0: the registry holds no connection count,
// and the auth user total is not one.
[[nodiscard]] SupabaseHealthSnapshot buildSupabaseHealthSnapshot(bool connected,
                                                                 const QList<data::SupabaseServiceHealth>& health,
                                                                 const QList<data::SupabaseAuthUser>& users,
                                                                 const QList<data::SupabaseEdgeFunction>& functions,
                                                                 const QDateTime& now);
// The disconnected form unless a Firebase connection is connected.
[[nodiscard]] FirebaseHealthSnapshot buildFirebaseHealthSnapshot(bool connected, const firebase::FirebaseService& firebase,
                                                                 const QDateTime& now);

// Build at the current time and save under the snapshot's key.
void publishSupabaseHealth(const data::IntegrationsService& integrations);
void publishFirebaseHealth(const data::IntegrationsService& integrations, const firebase::FirebaseService& firebase);

} // namespace pellory::widgets
