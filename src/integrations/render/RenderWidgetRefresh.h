#pragma once

// The Render services widget snapshot, built from what the client holds (no
// request is sent) and stored under its key. Main thread.

#include "integrations/render/RenderRecords.h"
#include "widgets/shared/RenderServicesSnapshot.h"

#include <QDateTime>

namespace pellory::render {

class RenderService;

// "Web", "Static", "Private", "Worker" or "Cron".
[[nodiscard]] QString shortTypeLabel(RenderServiceType type);

[[nodiscard]] widgets::RenderServicesSnapshot renderServicesSnapshot(const RenderService& service, const QDateTime& now);
// Builds and stores it; no widget kind is asked to reload.
void refreshRenderSnapshot(const RenderService& service, const QDateTime& now);

} // namespace pellory::render
