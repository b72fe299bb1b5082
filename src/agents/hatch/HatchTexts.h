#pragma once

// Small decisions of the marketplace screens that several views share.

#include <QDateTime>
#include <QString>

namespace pellory::agents::hatch {

// Whether a package setting holds a credential and is masked, never logged:
// a known credential key, or a key containing "api_key", "secret_key",
// "_token" or "password", all without regard to case.
[[nodiscard]] bool isSecretSettingKey(const QString& key);

// How long ago an instance was deployed ("just now", "5m ago", "3h ago",
// "2d ago"), from its activation time with fractional seconds; empty when
// the time is missing or written another way.
[[nodiscard]] QString instanceTimeAgo(const QString& activatedAt);
[[nodiscard]] QString instanceTimeAgo(const QString& activatedAt, const QDateTime& now);

} // namespace pellory::agents::hatch
