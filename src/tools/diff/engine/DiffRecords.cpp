#include "tools/diff/engine/DiffRecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QTimeZone>

#include <array>

namespace pellory::diff {

namespace {

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 kReferenceEpochMs = 978307200000;

template<typename E, size_t N>
std::optional<E> fromRaw(const std::array<E, N>& values, const QString& raw)
{
    for (E value : values) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

std::optional<QString> optionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

} // namespace

QUuid freshId()
{
    // Identifiers only need to be distinct, not secret: a per-thread splitmix64
    // sequence, randomly seeded once, is unique and costs a few instructions
    // (diffs make one per line; the shared generator locks on every call).
    thread_local quint64 state = QRandomGenerator::global()->generate64();
    auto next = [] {
        quint64 z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    const quint64 high = (next() & ~quint64(0xf000)) | 0x4000;                                // version 4
    const quint64 low = (next() & ~(quint64(0xc) << 60)) | (quint64(0x8) << 60);             // RFC 4122 variant
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48), uchar(low >> 40),
                 uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

QString rawValue(FileChangeStatus status)
{
    switch (status) {
    case FileChangeStatus::Added: return QStringLiteral("A");
    case FileChangeStatus::Deleted: return QStringLiteral("D");
    case FileChangeStatus::Modified: return QStringLiteral("M");
    case FileChangeStatus::Renamed: return QStringLiteral("R");
    case FileChangeStatus::Copied: return QStringLiteral("C");
    case FileChangeStatus::Unknown: break;
    }
    return QStringLiteral("?");
}

QString rawValue(DiffViewMode mode)
{
    return mode == DiffViewMode::SideBySide ? QStringLiteral("Side by Side") : QStringLiteral("Unified");
}

QString rawValue(DiffMergeTool tool)
{
    switch (tool) {
    case DiffMergeTool::FileDiff: return QStringLiteral("file_diff");
    case DiffMergeTool::FileHistory: return QStringLiteral("file_history");
    case DiffMergeTool::ThreeWayMerge: return QStringLiteral("three_way_merge");
    case DiffMergeTool::Changeset: return QStringLiteral("changeset");
    case DiffMergeTool::TextCompare: return QStringLiteral("text_compare");
    case DiffMergeTool::DirectoryCompare: break;
    }
    return QStringLiteral("directory_compare");
}

std::optional<DiffMergeTool> diffMergeToolFromRaw(const QString& raw)
{
    static constexpr std::array values{DiffMergeTool::FileDiff, DiffMergeTool::FileHistory,
                                       DiffMergeTool::ThreeWayMerge, DiffMergeTool::Changeset,
                                       DiffMergeTool::TextCompare, DiffMergeTool::DirectoryCompare};
    return fromRaw(values, raw);
}

QString rawValue(DiffRepoSource source)
{
    switch (source) {
    case DiffRepoSource::Local: return QStringLiteral("local");
    case DiffRepoSource::Github: return QStringLiteral("github");
    case DiffRepoSource::Bitbucket: break;
    }
    return QStringLiteral("bitbucket");
}

std::optional<DiffRepoSource> diffRepoSourceFromRaw(const QString& raw)
{
    static constexpr std::array values{DiffRepoSource::Local, DiffRepoSource::Github, DiffRepoSource::Bitbucket};
    return fromRaw(values, raw);
}

QJsonObject RecentComparison::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("tool"), rawValue(tool));
    object.insert(QStringLiteral("title"), title);
    object.insert(QStringLiteral("subtitle"), subtitle);
    object.insert(QStringLiteral("createdAt"), double(createdAt.toMSecsSinceEpoch() - kReferenceEpochMs) / 1000.0);
    if (leftRef)
        object.insert(QStringLiteral("leftRef"), *leftRef);
    if (rightRef)
        object.insert(QStringLiteral("rightRef"), *rightRef);
    if (workingDirPath)
        object.insert(QStringLiteral("workingDirPath"), *workingDirPath);
    object.insert(QStringLiteral("source"), rawValue(source));
    return object;
}

std::optional<RecentComparison> RecentComparison::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue tool = object.value(QStringLiteral("tool"));
    const QJsonValue title = object.value(QStringLiteral("title"));
    const QJsonValue subtitle = object.value(QStringLiteral("subtitle"));
    const QJsonValue createdAt = object.value(QStringLiteral("createdAt"));
    const QJsonValue source = object.value(QStringLiteral("source"));
    if (!id.isString() || !tool.isString() || !title.isString() || !subtitle.isString() || !createdAt.isDouble()
        || !source.isString())
        return std::nullopt;
    RecentComparison recent;
    recent.id = QUuid::fromString(id.toString());
    const auto parsedTool = diffMergeToolFromRaw(tool.toString());
    const auto parsedSource = diffRepoSourceFromRaw(source.toString());
    if (recent.id.isNull() || !parsedTool || !parsedSource)
        return std::nullopt;
    recent.tool = *parsedTool;
    recent.source = *parsedSource;
    recent.title = title.toString();
    recent.subtitle = subtitle.toString();
    recent.createdAt = QDateTime::fromMSecsSinceEpoch(kReferenceEpochMs + qRound64(createdAt.toDouble() * 1000.0), Qt::UTC);
    recent.leftRef = optionalText(object, QStringLiteral("leftRef"));
    recent.rightRef = optionalText(object, QStringLiteral("rightRef"));
    recent.workingDirPath = optionalText(object, QStringLiteral("workingDirPath"));
    return recent;
}

QByteArray encodeRecents(const QList<RecentComparison>& recents)
{
    QJsonArray array;
    for (const RecentComparison& recent : recents)
        array.append(recent.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<RecentComparison>> decodeRecents(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<RecentComparison> recents;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            return std::nullopt;
        auto recent = RecentComparison::fromJson(value.toObject());
        if (!recent)
            return std::nullopt;
        recents.append(*recent);
    }
    return recents;
}

QString DirEntry::iconName() const
{
    if (isDirectory)
        return QStringLiteral("folder.fill");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (ext == u"swift")
        return QStringLiteral("swift");
    if (ext == u"ts" || ext == u"tsx" || ext == u"js" || ext == u"jsx")
        return QStringLiteral("curlybraces");
    if (ext == u"py")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    if (ext == u"md" || ext == u"markdown")
        return QStringLiteral("text.alignleft");
    if (ext == u"png" || ext == u"jpg" || ext == u"jpeg" || ext == u"gif" || ext == u"svg")
        return QStringLiteral("photo.fill");
    if (ext == u"pdf")
        return QStringLiteral("doc.richtext.fill");
    if (ext == u"json")
        return QStringLiteral("doc.badge.gearshape.fill");
    if (ext == u"yaml" || ext == u"yml")
        return QStringLiteral("list.bullet.indent");
    if (ext == u"sh" || ext == u"bash")
        return QStringLiteral("terminal.fill");
    return QStringLiteral("doc.fill");
}

std::optional<QColor> DirEntry::iconColor() const
{
    if (isDirectory)
        return QColor::fromRgbF(0.26f, 0.52f, 0.96f);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (ext == u"swift")
        return QColor::fromRgbF(0.95f, 0.45f, 0.15f);
    if (ext == u"ts" || ext == u"tsx")
        return QColor::fromRgbF(0.1f, 0.5f, 0.9f);
    if (ext == u"js" || ext == u"jsx")
        return QColor::fromRgbF(0.9f, 0.7f, 0.0f);
    if (ext == u"py")
        return QColor::fromRgbF(0.25f, 0.55f, 0.82f);
    return std::nullopt;
}

int MergeFile::resolvedCount() const
{
    int count = 0;
    for (const MergeConflictBlock& block : conflictBlocks) {
        if (block.resolution != ConflictResolution::Unresolved)
            ++count;
    }
    return count;
}

} // namespace pellory::diff
