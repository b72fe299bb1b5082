#include "integrations/google/drive/DriveStorage.h"

#include "core/format/CFormat.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::google {

double storageUsedFraction(std::optional<qint64> limit, qint64 usage)
{
    if (!limit || *limit < 1)
        return 0;
    return double(usage) / double(*limit);
}

QString storageUsageColor(std::optional<qint64> limit, qint64 usage)
{
    if (!limit || *limit < 1)
        return u"hvSuccess"_s;
    const double fraction = storageUsedFraction(limit, usage);
    if (fraction > 0.9)
        return u"hvDanger"_s;
    if (fraction > 0.7)
        return u"hvWarning"_s;
    return u"hvSuccess"_s;
}

QString storagePercentText(double share) { return format::fixedText(share * 100, 0) + u"%"_s; }

QList<DriveBreakdownEntry> fileTypeBreakdown(const QList<DriveFile>& files)
{
    enum Kind { docs, sheets, slides, pdfs, images, videos, other, count };
    std::array<qint64, count> sums{};
    for (const DriveFile& file : files) {
        const qint64 size = file.size.value_or(0);
        const QString& mime = file.mimeType;
        if (mime == kDriveDocumentMime)
            sums[docs] += std::max<qint64>(size, 50000);
        else if (mime == kDriveSpreadsheetMime)
            sums[sheets] += std::max<qint64>(size, 30000);
        else if (mime == kDrivePresentationMime)
            sums[slides] += std::max<qint64>(size, 80000);
        else if (mime == u"application/pdf")
            sums[pdfs] += size;
        else if (mime.startsWith(u"image/"))
            sums[images] += size;
        else if (mime.startsWith(u"video/"))
            sums[videos] += size;
        else if (mime == kDriveFolderMime)
            continue;
        else
            sums[other] += size;
    }
    const std::array<std::pair<QStringView, QStringView>, count> kinds{{
        {u"Google Docs", u"#4285F5"},
        {u"Google Sheets", u"#33A659"},
        {u"Google Slides", u"#F27326"},
        {u"PDFs", u"hvDanger"},
        {u"Images", u"hvSuccess"},
        {u"Videos", u"hvPrimary"},
        {u"Other", u"secondary"},
    }};
    QList<DriveBreakdownEntry> out;
    for (int kind = 0; kind < count; ++kind) {
        if (sums[kind] > 0)
            out.append({kinds[kind].first.toString(), kinds[kind].second.toString(), sums[kind]});
    }
    return out;
}

} // namespace pellory::google
