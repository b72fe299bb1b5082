#pragma once

// The display texts and orders of the Supabase views: compact counts and
// sizes, the provider symbol, health words, MIME chips and the largest
// tables. Pure functions; every number text is the same in every locale.

#include "data/integrations/IntegrationData.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pellory::supabase {

// "999", "1.0K" from 1000, "1.0M" from 1,000,000.
[[nodiscard]] QString compactUserCount(qint64 n);
// As compactUserCount, but each limit falls in the lower band: "1000", "1.0K" from 1001.
[[nodiscard]] QString compactRowCount(qint64 n);
// Decimal steps of 1000: "1000 B", "1 KB" from 1001, "2.5 MB" above 1,000,000.
[[nodiscard]] QString compactByteSize(qint64 bytes);
// Binary steps for the database size badge: "—" for 0, "1023 B", "1 KB" from
// 1024 (whole kilobytes), "1.5 MB" (one decimal) from 1,048,576.
[[nodiscard]] QString databaseSizeText(qint64 bytes);
// The symbol of a sign-in provider, compared in lower case.
[[nodiscard]] QString providerIconName(const QString& provider);

// The dashboard auth widget's own provider symbols: more brands than the tab's.
[[nodiscard]] QString widgetProviderIconName(const QString& provider);
// Users per sign-in provider ("email" when a user names none), names taken
// as they come; largest count first, equal counts in order of first sight.
[[nodiscard]] QList<QPair<QString, qint64>> providerBreakdown(const QList<data::SupabaseAuthUser>& users);
// The start of the sign-up window: `now` moved back seven calendar days in
// local time, so a daylight-saving change inside the week keeps the hour.
[[nodiscard]] QDateTime signUpWindowStart(const QDateTime& now);
// The users created at or after signUpWindowStart(now), newest first.
[[nodiscard]] QList<data::SupabaseAuthUser> recentSignUps(const QList<data::SupabaseAuthUser>& users, const QDateTime& now);
// count / base as a whole percent ("67%"); a base below 1 counts as 1.
[[nodiscard]] QString shareText(qint64 count, qint64 base);

// Largest count first; equal counts keep their order.
[[nodiscard]] QList<QPair<QString, qint64>> orderedProviderBreakdown(QList<QPair<QString, qint64>> counts);
// Newest first; equal moments keep their order.
[[nodiscard]] QList<data::SupabaseAuthUser> orderedSignUps(QList<data::SupabaseAuthUser> users);

// The part of a MIME type after its last "/".
[[nodiscard]] QString mimeChipText(const QString& mimeType);
// Every word's first letter upper case, the rest lower case ("realtime" -> "Realtime").
[[nodiscard]] QString capitalizedWords(const QString& text);
// "Healthy" for "ACTIVE_HEALTHY", else the status with "_" as spaces, capitalised.
[[nodiscard]] QString healthStatusText(const QString& status);
// True when every entry is exactly "ACTIVE_HEALTHY" (also for none).
[[nodiscard]] bool allHealthy(const QList<data::SupabaseServiceHealth>& health);
// The name when set (an empty one too), else the slug.
[[nodiscard]] QString functionDisplayName(const data::SupabaseEdgeFunction& function);
// Sum of the tables' sizes and its whole-number text ("1023 B", "1 KB", "1 MB").
[[nodiscard]] qint64 totalSizeBytes(const QList<data::SupabaseTable>& tables);
[[nodiscard]] QString formattedTotalSize(qint64 bytes);
// At most three tables, largest first, equal sizes in list order.
[[nodiscard]] QList<data::SupabaseTable> largestTables(const QList<data::SupabaseTable>& tables);
// The tables' row total as the row-count card shows it ("999", "1.0K", "1.0M").
[[nodiscard]] QString totalRowsText(const QList<data::SupabaseTable>& tables);

} // namespace pellory::supabase
