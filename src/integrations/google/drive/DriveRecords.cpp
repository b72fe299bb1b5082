#include "integrations/google/drive/DriveRecords.h"

#include "core/format/CFormat.h"
#include "core/json/Json.h"
#include "core/text/NumberText.h"
#include "core/text/WordCase.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

constexpr double kKiB = 1024.0;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

// The GB and MB steps both sizes share; none below a megabyte.
std::optional<QString> largeSizeText(double x)
{
    if (x / kGiB >= 1)
        return format::cFormat("%.1f GB", x / kGiB);
    if (x / kMiB >= 1)
        return format::cFormat("%.0f MB", x / kMiB);
    return std::nullopt;
}

QDateTime dateOrNow(const std::optional<QString>& text)
{
    if (text) {
        if (auto parsed = parseDriveDate(*text))
            return *parsed;
    }
    return time::now();
}

constexpr size_t kAbsent = 0x9e3779b97f4a7c15ULL;

template <class T>
size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? ::qHash(*value, seed) : (seed ^ kAbsent);
}

} // namespace

size_t qHash(const DriveCapabilities& c, size_t seed)
{
    return qHashMulti(seed, c.canEdit, c.canComment, c.canShare, c.canDelete, c.canRename, c.canAddChildren,
                      c.canDownload, c.canTrash);
}

size_t qHash(const DriveFile& f, size_t seed)
{
    QtPrivate::QHashCombine combine;
    size_t h = seed;
    h = combine(h, f.id);
    h = combine(h, f.name);
    h = combine(h, f.mimeType);
    h = hashOptional(f.webViewLink, h);
    h = combine(h, f.modifiedTime);
    h = combine(h, f.createdTime);
    h = hashOptional(f.size, h);
    h = combine(h, f.ownedByMe);
    h = combine(h, f.starred);
    h = combine(h, f.trashed);
    h = combine(h, f.parents);
    h = combine(h, f.ownerDisplayName);
    h = hashOptional(f.ownerEmail, h);
    h = hashOptional(f.lastModifyingUserName, h);
    h = hashOptional(f.sharingUser, h);
    h = combine(h, f.shared);
    h = hashOptional(f.webContentLink, h);
    return qHash(f.capabilities, h);
}

size_t qHash(const DrivePermission& p, size_t seed)
{
    QtPrivate::QHashCombine combine;
    size_t h = seed;
    h = combine(h, p.id);
    h = combine(h, p.type);
    h = combine(h, p.role);
    h = hashOptional(p.emailAddress, h);
    h = hashOptional(p.domain, h);
    h = hashOptional(p.displayName, h);
    h = hashOptional(p.photoLink, h);
    h = hashOptional(p.allowFileDiscovery, h);
    h = hashOptional(p.deleted, h);
    return hashOptional(p.pendingOwner, h);
}

std::optional<QDateTime> parseDriveDate(QStringView text)
{
    return time::parseInternetDateTime(text, time::FractionalSeconds::Required);
}

// ---- DriveFile presentation ----

QString DriveFile::iconName() const
{
    if (mimeType == kDriveFolderMime)
        return u"folder.fill"_s;
    if (mimeType == kDriveDocumentMime)
        return u"doc.text.fill"_s;
    if (mimeType == kDriveSpreadsheetMime)
        return u"tablecells.fill"_s;
    if (mimeType == kDrivePresentationMime)
        return u"rectangle.stack.fill"_s;
    if (mimeType == kDriveFormMime)
        return u"checklist"_s;
    if (mimeType.startsWith(u"image/"))
        return u"photo.fill"_s;
    if (mimeType.startsWith(u"video/"))
        return u"video.fill"_s;
    if (mimeType == u"application/pdf")
        return u"doc.richtext.fill"_s;
    if (mimeType.contains(u"zip") || mimeType.contains(u"tar"))
        return u"archivebox.fill"_s;
    if (mimeType.contains(u"audio"))
        return u"waveform"_s;
    if (name.endsWith(u".swift") || name.endsWith(u".py") || name.endsWith(u".js"))
        return u"curlybraces"_s;
    return u"doc.fill"_s;
}

QString DriveFile::iconColor() const
{
    if (mimeType == kDriveFolderMime || mimeType == kDriveDocumentMime)
        return u"#4285F5"_s;
    if (mimeType == kDriveSpreadsheetMime)
        return u"#33A659"_s;
    if (mimeType == kDrivePresentationMime)
        return u"#F27326"_s;
    if (mimeType == kDriveFormMime)
        return u"#A640A6"_s;
    if (mimeType.startsWith(u"image/"))
        return u"hvSuccess"_s;
    if (mimeType.startsWith(u"video/"))
        return u"hvPrimary"_s;
    if (mimeType == u"application/pdf")
        return u"hvDanger"_s;
    return u"secondary"_s;
}

QString DriveFile::typeLabel() const
{
    struct Exact {
        QStringView mime;
        QStringView label;
    };
    static constexpr Exact kExact[] = {
        {kDriveFolderMime, u"Folder"},         {kDriveDocumentMime, u"Google Doc"},
        {kDriveSpreadsheetMime, u"Google Sheet"}, {kDrivePresentationMime, u"Google Slides"},
        {kDriveFormMime, u"Google Form"},      {u"application/pdf", u"PDF"},
        {u"image/jpeg", u"JPEG"},              {u"image/png", u"PNG"},
        {u"image/gif", u"GIF"},                {u"video/mp4", u"MP4 Video"},
    };
    for (const Exact& entry : kExact) {
        if (mimeType == entry.mime)
            return entry.label.toString();
    }
    if (mimeType.startsWith(u"image/"))
        return u"Image"_s;
    if (mimeType.startsWith(u"video/"))
        return u"Video"_s;
    if (mimeType.startsWith(u"audio/"))
        return u"Audio"_s;
    return capitalizedWords(mimeType.mid(mimeType.lastIndexOf(u'/') + 1));
}

QString DriveFile::formattedSize() const
{
    if (!size)
        return u"\u2014"_s;
    const double x = double(*size);
    if (auto large = largeSizeText(x))
        return *large;
    return format::cFormat("%.0f KB", x / kKiB);
}

QString formatBytes(qint64 bytes)
{
    const double x = double(bytes);
    if (auto large = largeSizeText(x))
        return *large;
    if (x / kKiB >= 1)
        return format::cFormat("%.0f KB", x / kKiB);
    return format::integerText(bytes) + u" B"_s;
}

// ---- DrivePermission ----

QString DrivePermission::roleLabel() const
{
    if (role == u"owner")
        return u"Owner"_s;
    if (role == u"writer")
        return u"Editor"_s;
    if (role == u"commenter")
        return u"Commenter"_s;
    if (role == u"reader")
        return u"Viewer"_s;
    if (role == u"organizer")
        return u"Organizer"_s;
    if (role == u"fileOrganizer")
        return u"Content Manager"_s;
    return capitalizedWords(role);
}

QString DrivePermission::roleColor() const
{
    if (role == u"owner")
        return u"hvWarning"_s;
    if (role == u"writer")
        return u"hvPrimary"_s;
    if (role == u"commenter")
        return u"hvSuccess"_s;
    return u"secondary"_s;
}

DrivePermission DrivePermission::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DrivePermission p;
    p.id = o.required<QString>("id"_L1);
    p.type = o.required<QString>("type"_L1);
    p.role = o.required<QString>("role"_L1);
    p.emailAddress = o.optional<QString>("emailAddress"_L1);
    p.domain = o.optional<QString>("domain"_L1);
    p.displayName = o.optional<QString>("displayName"_L1);
    p.photoLink = o.optional<QString>("photoLink"_L1);
    p.allowFileDiscovery = o.optional<bool>("allowFileDiscovery"_L1);
    p.deleted = o.optional<bool>("deleted"_L1);
    p.pendingOwner = o.optional<bool>("pendingOwner"_L1);
    return p;
}

QJsonObject DrivePermission::toJson() const
{
    return json::ObjectWriter()
        .put("id"_L1, id)
        .put("type"_L1, type)
        .put("role"_L1, role)
        .put("emailAddress"_L1, emailAddress)
        .put("domain"_L1, domain)
        .put("displayName"_L1, displayName)
        .put("photoLink"_L1, photoLink)
        .put("allowFileDiscovery"_L1, allowFileDiscovery)
        .put("deleted"_L1, deleted)
        .put("pendingOwner"_L1, pendingOwner)
        .take();
}

// ---- DriveSharedDrive ----

DriveSharedDrive DriveSharedDrive::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DriveSharedDrive d;
    d.id = o.required<QString>("id"_L1);
    d.name = o.required<QString>("name"_L1);
    d.colorRgb = o.optional<QString>("colorRgb"_L1);
    if (const auto created = o.optional<QString>("createdTime"_L1))
        d.createdTime = parseDriveDate(*created);
    return d;
}

// ---- DriveAction and DriveActivityItem ----

QString DriveAction::icon() const
{
    switch (kind) {
    case Kind::rename: return u"pencil.and.outline"_s;
    case Kind::move: return u"arrow.right.circle.fill"_s;
    case Kind::share: return u"person.badge.plus.fill"_s;
    case Kind::permissionChange: return u"lock.rotation"_s;
    case Kind::create: return u"plus.circle.fill"_s;
    case Kind::edit: return u"pencil.circle.fill"_s;
    case Kind::delete_: return u"trash.fill"_s;
    case Kind::comment: return u"bubble.left.fill"_s;
    case Kind::restore: return u"arrow.counterclockwise.circle.fill"_s;
    case Kind::download: return u"arrow.down.circle.fill"_s;
    }
    return u"pencil.circle.fill"_s;
}

QString DriveAction::label() const
{
    switch (kind) {
    case Kind::rename: return u"Renamed from \""_s + first + u"\" to \""_s + second + u"\""_s;
    case Kind::move: return u"Moved to "_s + second;
    case Kind::share: return u"Shared with "_s + first + u" as "_s + second;
    case Kind::permissionChange: return u"Changed permissions to "_s + first;
    case Kind::create: return u"Created"_s;
    case Kind::edit: return u"Edited"_s;
    case Kind::delete_: return u"Deleted"_s;
    case Kind::comment: return u"Commented"_s;
    case Kind::restore: return u"Restored from Trash"_s;
    case Kind::download: return u"Downloaded"_s;
    }
    return {};
}

QString DriveAction::color() const
{
    switch (kind) {
    case Kind::rename:
    case Kind::move: return u"hvWarning"_s;
    case Kind::share:
    case Kind::permissionChange:
    case Kind::edit: return u"hvPrimary"_s;
    case Kind::create:
    case Kind::restore: return u"hvSuccess"_s;
    case Kind::delete_: return u"hvDanger"_s;
    case Kind::comment:
    case Kind::download: return u"secondary"_s;
    }
    return u"secondary"_s;
}

QString DriveActivityItem::targetIcon() const
{
    if (!targetMimeType)
        return u"doc.fill"_s;
    DriveFile probe;
    probe.mimeType = *targetMimeType;
    return probe.iconName();
}

QString DriveActivityItem::targetColor() const
{
    if (!targetMimeType)
        return u"secondary"_s;
    DriveFile probe;
    probe.mimeType = *targetMimeType;
    return probe.iconColor();
}

// ---- replies ----

DriveAPIFile::Owner DriveAPIFile::Owner::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("displayName"_L1), o.optional<QString>("emailAddress"_L1)};
}

DriveAPIFile::NamedUser DriveAPIFile::NamedUser::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("displayName"_L1)};
}

DriveAPIFile::Caps DriveAPIFile::Caps::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Caps c;
    c.canEdit = o.optional<bool>("canEdit"_L1);
    c.canComment = o.optional<bool>("canComment"_L1);
    c.canShare = o.optional<bool>("canShare"_L1);
    c.canDelete = o.optional<bool>("canDelete"_L1);
    c.canRename = o.optional<bool>("canRename"_L1);
    c.canAddChildren = o.optional<bool>("canAddChildren"_L1);
    c.canDownload = o.optional<bool>("canDownload"_L1);
    c.canTrash = o.optional<bool>("canTrash"_L1);
    return c;
}

DriveAPIFile DriveAPIFile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DriveAPIFile f;
    f.id = o.required<QString>("id"_L1);
    f.name = o.required<QString>("name"_L1);
    f.mimeType = o.required<QString>("mimeType"_L1);
    f.webViewLink = o.optional<QString>("webViewLink"_L1);
    f.modifiedTime = o.optional<QString>("modifiedTime"_L1);
    f.createdTime = o.optional<QString>("createdTime"_L1);
    f.size = o.optional<QString>("size"_L1);
    f.ownedByMe = o.optional<bool>("ownedByMe"_L1);
    f.starred = o.optional<bool>("starred"_L1);
    f.trashed = o.optional<bool>("trashed"_L1);
    f.parents = o.optional<QStringList>("parents"_L1);
    f.shared = o.optional<bool>("shared"_L1);
    f.webContentLink = o.optional<QString>("webContentLink"_L1);
    f.owners = o.optional<QList<Owner>>("owners"_L1);
    f.lastModifyingUser = o.optional<NamedUser>("lastModifyingUser"_L1);
    f.sharingUser = o.optional<NamedUser>("sharingUser"_L1);
    f.capabilities = o.optional<Caps>("capabilities"_L1);
    return f;
}

DriveFile DriveAPIFile::toDriveFile() const
{
    DriveFile file;
    file.id = id;
    file.name = name;
    file.mimeType = mimeType;
    file.webViewLink = webViewLink;
    file.webContentLink = webContentLink;
    file.modifiedTime = dateOrNow(modifiedTime);
    file.createdTime = dateOrNow(createdTime);
    if (size)
        file.size = parseInt64(*size);
    file.ownedByMe = ownedByMe.value_or(false);
    file.starred = starred.value_or(false);
    file.trashed = trashed.value_or(false);
    file.shared = shared.value_or(false);
    file.parents = parents.value_or(QStringList{});
    if (owners && !owners->isEmpty()) {
        const Owner& first = owners->first();
        file.ownerDisplayName = first.displayName.value_or(QString{});
        file.ownerEmail = first.emailAddress;
    }
    if (lastModifyingUser)
        file.lastModifyingUserName = lastModifyingUser->displayName;
    if (sharingUser)
        file.sharingUser = sharingUser->displayName;
    if (capabilities) {
        const Caps& c = *capabilities;
        file.capabilities = {c.canEdit.value_or(true),        c.canComment.value_or(true),
                             c.canShare.value_or(true),       c.canDelete.value_or(true),
                             c.canRename.value_or(true),      c.canAddChildren.value_or(true),
                             c.canDownload.value_or(true),    c.canTrash.value_or(true)};
    }
    return file;
}

DriveFilesResponse DriveFilesResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<DriveAPIFile>>("files"_L1)};
}

DriveDrivesResponse DriveDrivesResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<DriveSharedDrive>>("drives"_L1)};
}

DriveAboutResponse::Quota DriveAboutResponse::Quota::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Quota q;
    q.limit = o.optional<QString>("limit"_L1);
    q.usage = o.required<QString>("usage"_L1);
    q.usageInDrive = o.required<QString>("usageInDrive"_L1);
    q.usageInDriveTrash = o.required<QString>("usageInDriveTrash"_L1);
    return q;
}

DriveStorageQuota DriveAboutResponse::Quota::toStorageQuota() const
{
    DriveStorageQuota quota;
    if (limit)
        quota.limit = parseInt64(*limit);
    quota.usage = parseInt64(usage).value_or(0);
    quota.usageInDrive = parseInt64(usageInDrive).value_or(0);
    quota.usageInTrash = parseInt64(usageInDriveTrash).value_or(0);
    return quota;
}

DriveAboutResponse::User DriveAboutResponse::User::fromJson(const json::Value& value)
{
    const json::Object o(value);
    User u;
    u.displayName = o.required<QString>("displayName"_L1);
    u.emailAddress = o.required<QString>("emailAddress"_L1);
    return u;
}

DriveAboutResponse DriveAboutResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DriveAboutResponse r;
    r.storageQuota = o.required<Quota>("storageQuota"_L1);
    r.user = o.required<User>("user"_L1);
    return r;
}

DrivePermissionsResponse DrivePermissionsResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<DrivePermission>>("permissions"_L1)};
}

} // namespace pellory::google
