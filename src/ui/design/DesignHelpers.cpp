#include "ui/design/DesignHelpers.h"

#include "platform/appshell/Clipboard.h"
#include "ui/design/Timestamps.h"
#include "core/time/RelativeTime.h"
#include "ui/design/UrlOpener.h"

#include <QKeySequence>
#include <QTextBoundaryFinder>

namespace pellory {

DesignHelpers::DesignHelpers(QObject* parent)
    : QObject(parent)
{
}

QString DesignHelpers::initials(const QString& name)
{
    QString result;
    int taken = 0;
    for (const QString& piece : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (taken == 2)
            break;
        // A whole user-perceived character, never part of one.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece);
        const qsizetype end = finder.toNextBoundary();
        result += piece.left(end > 0 ? end : piece.size());
        ++taken;
    }
    return result.toUpper();
}

QString DesignHelpers::countBadgeText(int count)
{
    if (count <= 0)
        return {};
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

int DesignHelpers::countBadgePadding(int count)
{
    return count < 10 ? 5 : 4;
}

QString DesignHelpers::sourceBadgeText(const QString& source)
{
    if (source == QLatin1String("github"))
        return QStringLiteral("GH");
    if (source == QLatin1String("bitbucket"))
        return QStringLiteral("BB");
    return QStringLiteral("Local");
}

QString DesignHelpers::shortcutText(const QVariant& shortcut)
{
    QKeySequence sequence;
    if (shortcut.metaType().id() == QMetaType::QKeySequence)
        sequence = shortcut.value<QKeySequence>();
    else if (shortcut.metaType().id() == QMetaType::QString)
        sequence = QKeySequence::fromString(shortcut.toString(), QKeySequence::PortableText);
    else if (shortcut.isValid() && shortcut.canConvert<int>())
        sequence = QKeySequence(static_cast<QKeySequence::StandardKey>(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}

QString DesignHelpers::sourceRawValue(IssueSource source)
{
    return data::rawValue(source);
}

QString DesignHelpers::relativeText(const QDateTime& date)
{
    return time::relativeText(date, time::RelativeVariant::Short);
}

QString DesignHelpers::timestampText(const QDateTime& date, const QString& style)
{
    if (style == QLatin1String("absolute"))
        return hvtimestamp::text(date, hvtimestamp::Style::absolute);
    if (style == QLatin1String("short"))
        return hvtimestamp::text(date, hvtimestamp::Style::shortDate);
    return hvtimestamp::text(date, hvtimestamp::Style::relative);
}

void DesignHelpers::copyText(const QString& text)
{
    platform::copyPlainText(text);
}

QString DesignHelpers::deleteConfirmation(const QString& name)
{
    return QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.").arg(name);
}

bool DesignHelpers::openUrl(const QUrl& url)
{
    return UrlOpener::shared().open(url);
}

} // namespace pellory
