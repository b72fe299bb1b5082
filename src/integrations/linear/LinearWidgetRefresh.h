#pragma once

// The three Linear widget snapshots, built from what the client holds (no
// request is sent) and stored under their keys. Main thread.

#include "widgets/shared/LinearSnapshots.h"

#include <QDateTime>

namespace pellory::linear {

class LinearService;

[[nodiscard]] widgets::LinearMyIssuesSnapshot linearMyIssuesSnapshot(const LinearService& service, const QDateTime& now);
[[nodiscard]] widgets::LinearSprintSnapshot linearSprintSnapshot(const LinearService& service, const QDateTime& now);
[[nodiscard]] widgets::LinearSLASnapshot linearSLASnapshot(const LinearService& service, const QDateTime& now);

// Builds and stores the three, in the order my issues, sprint, SLA, all
// judged against one `now`; no widget kind is asked to reload.
void refreshLinearSnapshots(const LinearService& service, const QDateTime& now);

} // namespace pellory::linear
