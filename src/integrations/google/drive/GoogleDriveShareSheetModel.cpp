#include "integrations/google/drive/GoogleDriveShareSheetModel.h"

#include "core/async/TaskHandle.h"
#include "integrations/google/GoogleCalendarService.h"
#include "integrations/google/drive/GoogleDriveService.h"

#include <QPointer>

#include <array>

using namespace Qt::StringLiterals;

namespace pellory::google {

namespace {

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString failureOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DriveRequestError& e) {
        return e.description();
    } catch (...) {
        return describeFailure(std::current_exception());
    }
}

struct LinkOption {
    QStringView title;
    QStringView description;
    QStringView icon;
    QStringView role; // the "anyone" role it stands for; empty for restricted
};

constexpr std::array<LinkOption, 4> kLinkOptions{{
    {u"Restricted", u"Only people with access can open this file.", u"lock.fill", u""},
    {u"Anyone with link (Viewer)", u"Anyone on the internet with this link can view.", u"link", u"reader"},
    {u"Anyone with link (Commenter)", u"Anyone on the internet with this link can comment.", u"link", u"commenter"},
    {u"Anyone with link (Editor)", u"Anyone on the internet with this link can edit.", u"link", u"writer"},
}};

} // namespace

GoogleDriveShareSheetModel::GoogleDriveShareSheetModel(QObject* parent)
    : GoogleDriveShareSheetModel(DriveContext::current(), parent)
{
}

GoogleDriveShareSheetModel::GoogleDriveShareSheetModel(DriveContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
    GoogleDriveService* drive = m_context.drive;
    for (auto signal : {&GoogleDriveService::selectedFilePermissionsChanged, &GoogleDriveService::isLoadingPermissionsChanged,
                        &GoogleDriveService::permissionsErrorChanged})
        connect(drive, signal, this, &GoogleDriveShareSheetModel::listChanged);
}

void GoogleDriveShareSheetModel::setFileId(const QString& id)
{
    if (id == m_fileId)
        return;
    m_fileId = id;
    emit fileIdChanged();
}

void GoogleDriveShareSheetModel::setSelectedTab(const QString& tab)
{
    if (tab == m_selectedTab || (tab != u"People" && tab != u"Link"))
        return;
    m_selectedTab = tab;
    emit formChanged();
}

void GoogleDriveShareSheetModel::setAddEmail(const QString& email)
{
    if (email == m_addEmail)
        return;
    m_addEmail = email;
    emit formChanged();
}

void GoogleDriveShareSheetModel::setAddRole(const QString& role)
{
    if (role == m_addRole)
        return;
    m_addRole = role;
    emit formChanged();
}

void GoogleDriveShareSheetModel::setSendNotification(bool send)
{
    if (send == m_sendNotification)
        return;
    m_sendNotification = send;
    emit formChanged();
}

bool GoogleDriveShareSheetModel::canShare() const { return m_addEmail.contains(u'@') && !m_isAdding; }

bool GoogleDriveShareSheetModel::isLoading() const { return m_context.drive->isLoadingPermissions(); }

QString GoogleDriveShareSheetModel::loadError() const
{
    return m_context.drive->permissionsError().value_or(QString());
}

QString GoogleDriveShareSheetModel::roleDisplayName(const QString& role)
{
    if (role == u"reader")
        return u"Viewer"_s;
    if (role == u"commenter")
        return u"Commenter"_s;
    if (role == u"writer")
        return u"Editor"_s;
    QStringList words = role.split(u' ');
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    }
    return words.join(u' ');
}

QVariantMap GoogleDriveShareSheetModel::rowOf(const DrivePermission& p)
{
    const bool anyone = p.type == u"anyone";
    const QString name = p.displayName ? *p.displayName
                         : p.emailAddress ? *p.emailAddress
                         : p.domain       ? *p.domain
                                          : u"Unknown"_s;
    const QString letterSource = p.displayName ? *p.displayName : p.emailAddress ? *p.emailAddress : u"?"_s;
    QString subtitle;
    if (p.displayName && p.emailAddress)
        subtitle = *p.emailAddress;
    else if (anyone)
        subtitle = p.allowFileDiscovery.value_or(false) ? u"Public (discoverable)"_s : u"Anyone with the link"_s;
    return {
        {u"id"_s, p.id},
        {u"name"_s, name},
        {u"subtitle"_s, subtitle},
        {u"isAnyone"_s, anyone},
        {u"letter"_s, letterSource.left(1).toUpper()},
        {u"isOwner"_s, p.role == u"owner"},
        {u"role"_s, p.role},
        {u"roleLabel"_s, p.roleLabel()},
        {u"roleColor"_s, p.roleColor()},
    };
}

QVariantList GoogleDriveShareSheetModel::rows() const
{
    QVariantList out;
    for (const DrivePermission& permission : m_context.drive->selectedFilePermissions()) {
        QVariantMap row = rowOf(permission);
        row.insert(u"selectedRole"_s, m_selectedRoles.value(permission.id, permission.role));
        row.insert(u"isRemoving"_s, m_removing.contains(permission.id));
        out.append(row);
    }
    return out;
}

QString GoogleDriveShareSheetModel::linkAccess() const
{
    for (const DrivePermission& permission : m_context.drive->selectedFilePermissions()) {
        if (permission.type != u"anyone")
            continue;
        for (const LinkOption& option : kLinkOptions) {
            if (!option.role.isEmpty() && option.role == permission.role)
                return option.title.toString();
        }
    }
    return kLinkOptions[0].title.toString();
}

QVariantList GoogleDriveShareSheetModel::linkOptions()
{
    QVariantList out;
    for (const LinkOption& option : kLinkOptions)
        out.append(QVariantMap{{u"title"_s, option.title.toString()},
                               {u"description"_s, option.description.toString()},
                               {u"icon"_s, option.icon.toString()}});
    return out;
}

QVariantList GoogleDriveShareSheetModel::roles()
{
    QVariantList out;
    for (const QString& role : {u"reader"_s, u"commenter"_s, u"writer"_s})
        out.append(QVariantMap{{u"role"_s, role}, {u"title"_s, roleDisplayName(role)}});
    return out;
}

void GoogleDriveShareSheetModel::setRowError(std::optional<QString> error)
{
    m_rowError = std::move(error);
    emit listChanged();
}

void GoogleDriveShareSheetModel::load()
{
    if (m_fileId.isEmpty())
        return;
    QPointer<GoogleDriveService> drive = m_context.drive;
    const QString id = m_fileId;
    startDetached("drive permissions", [drive, id]() -> QCoro::Task<> {
        if (drive)
            co_await drive->loadPermissions(id);
    });
}

void GoogleDriveShareSheetModel::addPerson()
{
    const QString email = trimSpacesAndTabs(m_addEmail);
    if (!email.contains(u'@') || m_isAdding)
        return;
    m_isAdding = true;
    m_addError.reset();
    emit formChanged();
    QPointer<GoogleDriveShareSheetModel> self(this);
    QPointer<GoogleDriveService> drive = m_context.drive;
    const QString id = m_fileId;
    const QString role = m_addRole;
    const bool notify = m_sendNotification;
    startDetached("drive share", [self, drive, id, email, role, notify]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            if (drive)
                co_await drive->share(id, email, role, notify);
        } catch (...) {
            failure = failureOf(std::current_exception());
        }
        if (!self)
            co_return;
        if (!failure)
            self->m_addEmail.clear();
        self->m_addError = failure;
        self->m_isAdding = false;
        emit self->formChanged();
    });
}

void GoogleDriveShareSheetModel::changeRole(const QString& permissionId, const QString& role)
{
    m_selectedRoles.insert(permissionId, role);
    setRowError(std::nullopt);
    QPointer<GoogleDriveShareSheetModel> self(this);
    QPointer<GoogleDriveService> drive = m_context.drive;
    const QString id = m_fileId;
    startDetached("drive role change", [self, drive, id, permissionId, role]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            if (drive)
                co_await drive->updatePermission(id, permissionId, role);
        } catch (...) {
            failure = failureOf(std::current_exception());
        }
        if (!self)
            co_return;
        // The row follows the list again: the new role once accepted, the old one otherwise.
        if (self->m_selectedRoles.value(permissionId) == role)
            self->m_selectedRoles.remove(permissionId);
        self->setRowError(failure);
    });
}

void GoogleDriveShareSheetModel::removeAccess(const QString& permissionId)
{
    m_removing.insert(permissionId);
    setRowError(std::nullopt);
    QPointer<GoogleDriveShareSheetModel> self(this);
    QPointer<GoogleDriveService> drive = m_context.drive;
    const QString id = m_fileId;
    startDetached("drive remove access", [self, drive, id, permissionId]() -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            if (drive)
                co_await drive->removePermission(id, permissionId);
        } catch (...) {
            failure = failureOf(std::current_exception());
        }
        if (!self)
            co_return;
        self->m_removing.remove(permissionId);
        self->setRowError(failure);
    });
}

void GoogleDriveShareSheetModel::copyLink(const QString& link) { m_context.copyText(link); }

} // namespace pellory::google
