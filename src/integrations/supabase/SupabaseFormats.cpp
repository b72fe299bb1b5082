#include "integrations/supabase/SupabaseFormats.h"

#include "core/format/CFormat.h"

#include <QHash>

#include <algorithm>

namespace pellory::supabase {

QString compactUserCount(qint64 n)
{
    if (n < 1000)
        return QString::number(n);
    if (n < 1000000)
        return format::cFormat(u"%.1fK", double(n) / 1000.0);
    return format::cFormat(u"%.1fM", double(n) / 1000000.0);
}

QString compactRowCount(qint64 n)
{
    if (n <= 1000)
        return QString::number(n);
    if (n <= 1000000)
        return format::cFormat(u"%.1fK", double(n) / 1000.0);
    return format::cFormat(u"%.1fM", double(n) / 1000000.0);
}

QString compactByteSize(qint64 bytes)
{
    if (bytes <= 1000)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes <= 1000000)
        return format::cFormat(u"%.0f KB", double(bytes) / 1000.0);
    return format::cFormat(u"%.1f MB", double(bytes) / 1000000.0);
}

QString providerIconName(const QString& provider)
{
    const QString lowered = provider.toLower();
    if (lowered == u"google")
        return QStringLiteral("globe");
    if (lowered == u"github")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    if (lowered == u"apple")
        return QStringLiteral("apple.logo");
    return QStringLiteral("envelope.fill");
}

QString widgetProviderIconName(const QString& provider)
{
    const QString lowered = provider.toLower();
    if (lowered == u"google")
        return QStringLiteral("g.circle.fill");
    if (lowered == u"github")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    if (lowered == u"apple")
        return QStringLiteral("apple.logo");
    if (lowered == u"facebook")
        return QStringLiteral("f.circle.fill");
    if (lowered == u"twitter" || lowered == u"x")
        return QStringLiteral("x.circle.fill");
    return QStringLiteral("envelope.fill");
}

QList<QPair<QString, qint64>> providerBreakdown(const QList<data::SupabaseAuthUser>& users)
{
    QList<QPair<QString, qint64>> counts;
    QHash<QString, qsizetype> index;
    for (const data::SupabaseAuthUser& user : users) {
        const QString name = user.appMetadata && user.appMetadata->provider ? *user.appMetadata->provider
                                                                           : QStringLiteral("email");
        const auto found = index.constFind(name);
        if (found == index.constEnd()) {
            index.insert(name, counts.size());
            counts.append({name, 1});
        } else {
            ++counts[*found].second;
        }
    }
    return orderedProviderBreakdown(std::move(counts));
}

QDateTime signUpWindowStart(const QDateTime& now)
{
    const QDateTime start = now.toLocalTime().addDays(-7);
    return start.isValid() ? start : now;
}

QList<data::SupabaseAuthUser> recentSignUps(const QList<data::SupabaseAuthUser>& users, const QDateTime& now)
{
    const QDateTime start = signUpWindowStart(now);
    QList<data::SupabaseAuthUser> recent;
    for (const data::SupabaseAuthUser& user : users)
        if (user.createdAt >= start)
            recent.append(user);
    return orderedSignUps(std::move(recent));
}

QString shareText(qint64 count, qint64 base)
{
    return format::cFormat(u"%.0f%%", double(count) / double(std::max<qint64>(base, 1)) * 100.0);
}

QList<QPair<QString, qint64>> orderedProviderBreakdown(QList<QPair<QString, qint64>> counts)
{
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

QList<data::SupabaseAuthUser> orderedSignUps(QList<data::SupabaseAuthUser> users)
{
    std::stable_sort(users.begin(), users.end(),
                     [](const data::SupabaseAuthUser& a, const data::SupabaseAuthUser& b) { return a.createdAt > b.createdAt; });
    return users;
}

QString mimeChipText(const QString& mimeType)
{
    const qsizetype slash = mimeType.lastIndexOf(u'/');
    return slash < 0 ? mimeType : mimeType.mid(slash + 1);
}

QString capitalizedWords(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            start = true;
        } else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

QString healthStatusText(const QString& status)
{
    if (status == u"ACTIVE_HEALTHY")
        return QStringLiteral("Healthy");
    return capitalizedWords(QString(status).replace(u'_', u' '));
}

bool allHealthy(const QList<data::SupabaseServiceHealth>& health)
{
    return std::all_of(health.cbegin(), health.cend(),
                       [](const data::SupabaseServiceHealth& h) { return h.status == u"ACTIVE_HEALTHY"; });
}

QString functionDisplayName(const data::SupabaseEdgeFunction& function)
{
    return function.name ? *function.name : function.slug;
}

qint64 totalSizeBytes(const QList<data::SupabaseTable>& tables)
{
    qint64 total = 0;
    for (const auto& table : tables)
        total += table.sizeBytes;
    return total;
}

QString formattedTotalSize(qint64 bytes)
{
    if (bytes > 1048575)
        return QString::number(bytes / 1048576) + QStringLiteral(" MB");
    if (bytes > 1023)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

QList<data::SupabaseTable> largestTables(const QList<data::SupabaseTable>& tables)
{
    QList<data::SupabaseTable> sorted = tables;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const data::SupabaseTable& a, const data::SupabaseTable& b) { return a.sizeBytes > b.sizeBytes; });
    return sorted.mid(0, 3);
}

QString totalRowsText(const QList<data::SupabaseTable>& tables)
{
    qint64 total = 0;
    for (const auto& table : tables)
        total += table.rowCount;
    return compactUserCount(total);
}

QString databaseSizeText(qint64 bytes)
{
    if (bytes == 0)
        return QStringLiteral("\u2014");
    if (bytes <= 1023)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes <= 1'048'575)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    // Formatted by hand so no locale changes the decimal point.
    const qint64 tenths = (bytes * 10 + 524'288) / 1'048'576;
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10) + QStringLiteral(" MB");
}

} // namespace pellory::supabase
