#pragma once

// What the Drive client keeps and shows (files, permissions, shared drives,
// the quota, the activity feed) and the Drive v3 reply shapes they are read
// from. Reply decoding is strict: a missing or null required member, or a
// value of the wrong JSON type, fails the whole reply.

#include "core/json/JsonFwd.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::google {

inline constexpr QStringView kDriveFolderMime = u"application/vnd.google-apps.folder";
inline constexpr QStringView kDriveDocumentMime = u"application/vnd.google-apps.document";
inline constexpr QStringView kDriveSpreadsheetMime = u"application/vnd.google-apps.spreadsheet";
inline constexpr QStringView kDrivePresentationMime = u"application/vnd.google-apps.presentation";
inline constexpr QStringView kDriveFormMime = u"application/vnd.google-apps.form";

struct DriveCapabilities {
    bool canEdit = true;
    bool canComment = true;
    bool canShare = true;
    bool canDelete = true;
    bool canRename = true;
    bool canAddChildren = true;
    bool canDownload = true;
    bool canTrash = true;

    friend bool operator==(const DriveCapabilities&, const DriveCapabilities&) = default;
};

struct DriveFile {
    QString id;
    QString name;
    QString mimeType;
    std::optional<QString> webViewLink;
    QDateTime modifiedTime;
    QDateTime createdTime;
    std::optional<qint64> size;
    bool ownedByMe = false;
    bool starred = false;
    bool trashed = false;
    QStringList parents;
    QString ownerDisplayName;
    std::optional<QString> ownerEmail;
    std::optional<QString> lastModifyingUserName;
    std::optional<QString> sharingUser;
    bool shared = false;
    std::optional<QString> webContentLink;
    DriveCapabilities capabilities;

    [[nodiscard]] bool isFolder() const { return mimeType == kDriveFolderMime; }
    // Symbol name, from the MIME type and, for code files, the name.
    [[nodiscard]] QString iconName() const;
    // A design token ("hvSuccess", "hvPrimary", "hvDanger", "secondary") or
    // an sRGB text such as "#4285F5"; from the MIME type only.
    [[nodiscard]] QString iconColor() const;
    [[nodiscard]] QString typeLabel() const;
    // "—" without a size, else KB, MB or GB in steps of 1024.
    [[nodiscard]] QString formattedSize() const;

    friend bool operator==(const DriveFile&, const DriveFile&) = default;
};

// Hashes cover every field in declaration order; an absent optional hashes
// as one marker of absence.
[[nodiscard]] size_t qHash(const DriveCapabilities& capabilities, size_t seed = 0);
[[nodiscard]] size_t qHash(const DriveFile& file, size_t seed = 0);

// A byte count for the storage screens: "1023 B", "1 KB", "3 MB", "1.0 GB".
[[nodiscard]] QString formatBytes(qint64 bytes);

struct DrivePermission {
    QString id;
    QString type;
    QString role;
    std::optional<QString> emailAddress;
    std::optional<QString> domain;
    std::optional<QString> displayName;
    std::optional<QString> photoLink;
    std::optional<bool> allowFileDiscovery;
    std::optional<bool> deleted;
    std::optional<bool> pendingOwner;

    [[nodiscard]] QString roleLabel() const;
    // A design token: "hvWarning", "hvPrimary", "hvSuccess" or "secondary".
    [[nodiscard]] QString roleColor() const;

    static DrivePermission fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
    friend bool operator==(const DrivePermission&, const DrivePermission&) = default;
};

[[nodiscard]] size_t qHash(const DrivePermission& permission, size_t seed = 0);

struct DriveSharedDrive {
    QString id;
    QString name;
    std::optional<QString> colorRgb;
    std::optional<QDateTime> createdTime;

    static DriveSharedDrive fromJson(const json::Value& value);
};

struct DriveStorageQuota {
    std::optional<qint64> limit;
    qint64 usage = 0;
    qint64 usageInDrive = 0;
    qint64 usageInTrash = 0;
};

struct DriveAction {
    enum class Kind { rename, move, share, permissionChange, create, edit, delete_, comment, restore, download };
    Kind kind = Kind::edit;
    // rename and move: from, to; share: with, role; permissionChange: role.
    QString first;
    QString second;

    [[nodiscard]] static DriveAction rename(const QString& from, const QString& to) { return {Kind::rename, from, to}; }
    [[nodiscard]] static DriveAction move(const QString& from, const QString& to) { return {Kind::move, from, to}; }
    [[nodiscard]] static DriveAction share(const QString& with, const QString& role) { return {Kind::share, with, role}; }
    [[nodiscard]] static DriveAction permissionChange(const QString& role) { return {Kind::permissionChange, role, {}}; }
    [[nodiscard]] static DriveAction of(Kind kind) { return {kind, {}, {}}; }

    [[nodiscard]] QString icon() const;
    [[nodiscard]] QString label() const;
    // A design token ("hvWarning", "hvPrimary", "hvSuccess", "hvDanger") or "secondary".
    [[nodiscard]] QString color() const;
};

struct DriveActivityItem {
    QString id;
    QDateTime timestamp;
    QString actorName;
    QString targetName;
    std::optional<QString> targetId;
    DriveAction action;
    std::optional<QString> targetMimeType;

    [[nodiscard]] QString targetIcon() const;
    [[nodiscard]] QString targetColor() const;
};

// ---- Drive v3 replies ----

struct DriveAPIFile {
    struct Owner {
        std::optional<QString> displayName;
        std::optional<QString> emailAddress;
        static Owner fromJson(const json::Value& value);
    };
    struct NamedUser { // lastModifyingUser and sharingUser
        std::optional<QString> displayName;
        static NamedUser fromJson(const json::Value& value);
    };
    struct Caps {
        std::optional<bool> canEdit, canComment, canShare, canDelete, canRename, canAddChildren, canDownload, canTrash;
        static Caps fromJson(const json::Value& value);
    };

    QString id;
    QString name;
    QString mimeType;
    std::optional<QString> webViewLink;
    std::optional<QString> modifiedTime;
    std::optional<QString> createdTime;
    std::optional<QString> size;
    std::optional<bool> ownedByMe;
    std::optional<bool> starred;
    std::optional<bool> trashed;
    std::optional<QStringList> parents;
    std::optional<bool> shared;
    std::optional<QString> webContentLink;
    std::optional<QList<Owner>> owners;
    std::optional<NamedUser> lastModifyingUser;
    std::optional<NamedUser> sharingUser;
    std::optional<Caps> capabilities;

    static DriveAPIFile fromJson(const json::Value& value);
    // Never fails: unreadable dates become now, unreadable sizes none.
    [[nodiscard]] DriveFile toDriveFile() const;
};

struct DriveFilesResponse {
    QList<DriveAPIFile> files;
    static DriveFilesResponse fromJson(const json::Value& value);
};

struct DriveDrivesResponse {
    QList<DriveSharedDrive> drives;
    static DriveDrivesResponse fromJson(const json::Value& value);
};

struct DriveAboutResponse {
    struct Quota {
        std::optional<QString> limit;
        QString usage;
        QString usageInDrive;
        QString usageInDriveTrash;
        static Quota fromJson(const json::Value& value);
        [[nodiscard]] DriveStorageQuota toStorageQuota() const;
    };
    struct User {
        QString displayName;
        QString emailAddress;
        static User fromJson(const json::Value& value);
    };
    Quota storageQuota;
    User user;
    static DriveAboutResponse fromJson(const json::Value& value);
};

struct DrivePermissionsResponse {
    QList<DrivePermission> permissions;
    static DrivePermissionsResponse fromJson(const json::Value& value);
};

// The one date form Drive records read: an internet date-time with a fraction
// of a second; none for any other text.
[[nodiscard]] std::optional<QDateTime> parseDriveDate(QStringView text);

} // namespace pellory::google
