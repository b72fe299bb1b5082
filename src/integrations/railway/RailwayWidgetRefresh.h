#pragma once

// The Railway health widget snapshot, built from what the client holds (no
// request is sent) and stored under its key. Main thread.

#include "widgets/shared/RailwayHealthSnapshot.h"

#include <QDateTime>

namespace pellory::railway {

class RailwayService;

[[nodiscard]] widgets::RailwayHealthSnapshot railwayHealthSnapshot(const RailwayService& service, const QDateTime& now);
// Builds and stores it; no widget kind is asked to reload.
void refreshRailwaySnapshot(const RailwayService& service, const QDateTime& now);

} // namespace pellory::railway
