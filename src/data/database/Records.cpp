#include "data/database/Records.h"

#include "core/time/Iso8601Lenient.h"
#include "data/database/StoredForms.h"

#include <QUrl>

#include <array>

namespace pellory::data {

// ---- enumerations owned here ------------------------------------------------

namespace {

constexpr std::array<std::pair<ProjectSource, QStringView>, 3> projectSources{{
    {ProjectSource::local, u"local"}, {ProjectSource::github, u"github"}, {ProjectSource::bitbucket, u"bitbucket"}}};

constexpr std::array<std::pair<CustomFieldType, QStringView>, 8> customFieldTypes{{
    {CustomFieldType::text, u"text"},
    {CustomFieldType::longText, u"longText"},
    {CustomFieldType::number, u"number"},
    {CustomFieldType::select, u"select"},
    {CustomFieldType::multiSelect, u"multiSelect"},
    {CustomFieldType::date, u"date"},
    {CustomFieldType::checkbox, u"checkbox"},
    {CustomFieldType::url, u"url"},
}};

} // namespace

QString rawValue(ProjectSource source)
{
    for (const auto& [value, text] : projectSources) {
        if (value == source)
            return text.toString();
    }
    return {};
}

std::optional<ProjectSource> projectSourceFromRaw(QStringView raw)
{
    for (const auto& [value, text] : projectSources) {
        if (text == raw)
            return value;
    }
    return std::nullopt;
}

QString rawValue(CustomFieldType type)
{
    for (const auto& [value, text] : customFieldTypes) {
        if (value == type)
            return text.toString();
    }
    return {};
}

std::optional<CustomFieldType> customFieldTypeFromRaw(QStringView raw)
{
    for (const auto& [value, text] : customFieldTypes) {
        if (text == raw)
            return value;
    }
    return std::nullopt;
}

const QList<CustomFieldType>& allCustomFieldTypes()
{
    static const QList<CustomFieldType> all = [] {
        QList<CustomFieldType> list;
        for (const auto& entry : customFieldTypes)
            list.append(entry.first);
        return list;
    }();
    return all;
}

// ---- stored forms -------------------------------------------------------------

QVariant storedText(const QString& text)
{
    // Qt binds a null QString as NULL; a present text must stay text.
    if (text.isNull())
        return QVariant(QString::fromLatin1("", 0));
    return QVariant(text);
}

QVariant storedText(const std::optional<QString>& text)
{
    return text ? storedText(*text) : storedNull();
}

QVariant storedInteger(qint64 value) { return QVariant(value); }

QVariant storedInteger(const std::optional<qint64>& value)
{
    return value ? QVariant(*value) : storedNull();
}

QVariant storedBoolean(bool value) { return QVariant(static_cast<qint64>(value ? 1 : 0)); }

QVariant storedDate(const QDateTime& date) { return QVariant(formatStoredDate(date)); }

QVariant storedDate(const std::optional<QDateTime>& date)
{
    return date ? storedDate(*date) : storedNull();
}

QVariant storedList(const QStringList& list) { return QVariant(encodeTextList(list)); }

QVariant storedNull() { return QVariant(); }

namespace {

// Column readers with the fallbacks of the stored forms.
QDateTime readDate(const DatabaseRow& row, const QString& column)
{
    return time::parseISO8601Date(row.text(column));
}

std::optional<QDateTime> readOptionalDate(const DatabaseRow& row, const QString& column)
{
    const auto text = row.optionalText(column);
    if (!text)
        return std::nullopt;
    return time::parseISO8601Date(*text);
}

QStringList readList(const DatabaseRow& row, const QString& column)
{
    const auto text = row.optionalText(column);
    return text ? decodeTextList(*text) : QStringList();
}

// Enumerations read leniently: unknown text (or NULL) gives the fallback.
template<typename E, typename Parse>
std::optional<E> readEnum(const DatabaseRow& row, const QString& column, Parse parse)
{
    const QVariant raw = row.value(column).value_or(QVariant());
    const auto text = variantIsNull(raw) ? std::nullopt : variantAsText(raw);
    if (!text)
        return std::nullopt;
    return parse(*text);
}

} // namespace

// ---- HVProject ----------------------------------------------------------------

HVProject HVProject::fromRow(const DatabaseRow& row)
{
    HVProject project;
    project.id = row.text(QStringLiteral("id"));
    project.name = row.text(QStringLiteral("name"));
    project.description = row.text(QStringLiteral("description"));
    project.folderPath = row.text(QStringLiteral("folder_path"));
    project.gitEnabled = row.boolean(QStringLiteral("git_enabled"));
    project.source = readEnum<ProjectSource>(row, QStringLiteral("source"), projectSourceFromRaw)
                         .value_or(ProjectSource::local);
    project.remoteURL = row.optionalText(QStringLiteral("remote_url"));
    project.createdAt = readDate(row, QStringLiteral("created_at"));
    project.updatedAt = readDate(row, QStringLiteral("updated_at"));
    project.colorHex = row.text(QStringLiteral("color_hex"));
    project.status = readEnum<ProjectStatus>(row, QStringLiteral("status"), projectStatusFromRaw)
                         .value_or(ProjectStatus::active);
    project.vercelProjectId = row.optionalText(QStringLiteral("vercel_project_id"));
    project.vercelConnectionId = row.optionalText(QStringLiteral("vercel_connection_id"));
    project.railwayProjectId = row.optionalText(QStringLiteral("railway_project_id"));
    project.netlifyProjectId = row.optionalText(QStringLiteral("netlify_project_id"));
    project.firebaseProjectId = row.optionalText(QStringLiteral("firebase_project_id"));
    return project;
}

StoredColumns HVProject::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("name"), storedText(name)},
        {QStringLiteral("description"), storedText(description)},
        {QStringLiteral("folder_path"), storedText(folderPath)},
        {QStringLiteral("git_enabled"), storedBoolean(gitEnabled)},
        {QStringLiteral("source"), storedText(rawValue(source))},
        {QStringLiteral("remote_url"), storedText(remoteURL)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
        {QStringLiteral("updated_at"), storedDate(updatedAt)},
        {QStringLiteral("color_hex"), storedText(colorHex)},
        {QStringLiteral("status"), storedText(rawValue(status))},
        {QStringLiteral("vercel_project_id"), storedText(vercelProjectId)},
        {QStringLiteral("vercel_connection_id"), storedText(vercelConnectionId)},
        {QStringLiteral("railway_project_id"), storedText(railwayProjectId)},
        {QStringLiteral("netlify_project_id"), storedText(netlifyProjectId)},
        {QStringLiteral("firebase_project_id"), storedText(firebaseProjectId)},
    };
}

namespace {

// The host of an address with an authority ("scheme://[user@]host[:port]/..."),
// as written (no case folding); none when the text has no authority or is not
// an address.
std::optional<QString> hostAsWritten(const QString& text, const QUrl& url)
{
    const qsizetype separator = text.indexOf(QStringLiteral("://"));
    if (separator <= 0 || url.scheme().isEmpty())
        return std::nullopt;
    QStringView authority = QStringView(text).mid(separator + 3);
    const qsizetype end = [&] {
        qsizetype cut = authority.size();
        for (char16_t stop : {u'/', u'?', u'#'}) {
            const qsizetype at = authority.indexOf(QChar(stop));
            if (at >= 0 && at < cut)
                cut = at;
        }
        return cut;
    }();
    authority = authority.left(end);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0)
        authority = authority.mid(at + 1);
    if (authority.startsWith(u'[')) // IPv6 literal: never a hosting site
        return authority.toString();
    const qsizetype colon = authority.indexOf(u':');
    if (colon >= 0)
        authority = authority.left(colon);
    if (authority.isEmpty())
        return std::nullopt;
    return authority.toString();
}

QString withoutGitSuffixes(QString name)
{
    return name.remove(QStringLiteral(".git"));
}

std::optional<std::pair<QString, QString>> parseRemote(const std::optional<QString>& remote,
                                                       const QStringList& webHosts, const QString& sshPrefix)
{
    if (!remote)
        return std::nullopt;
    const QString& text = *remote;
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid()) {
        const auto host = hostAsWritten(text, url);
        if (host && webHosts.contains(*host)) {
            const QStringList components = url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
            if (components.size() < 2)
                return std::nullopt;
            return std::make_pair(components.at(0), withoutGitSuffixes(components.at(1)));
        }
    }
    if (text.startsWith(sshPrefix)) {
        const QStringList pieces = text.mid(sshPrefix.size()).split(u'/', Qt::SkipEmptyParts);
        if (pieces.size() >= 2)
            return std::make_pair(pieces.at(0), withoutGitSuffixes(pieces.at(1)));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::pair<QString, QString>> HVProject::githubFullName() const
{
    static const QStringList hosts{QStringLiteral("github.com"), QStringLiteral("www.github.com")};
    return parseRemote(remoteURL, hosts, QStringLiteral("git@github.com:"));
}

std::optional<std::pair<QString, QString>> HVProject::bitbucketFullName() const
{
    static const QStringList hosts{QStringLiteral("bitbucket.org")};
    return parseRemote(remoteURL, hosts, QStringLiteral("git@bitbucket.org:"));
}

// ---- HVTask -------------------------------------------------------------------

HVTask HVTask::fromRow(const DatabaseRow& row)
{
    HVTask task;
    task.id = row.text(QStringLiteral("id"));
    task.projectId = row.optionalText(QStringLiteral("project_id"));
    task.title = row.text(QStringLiteral("title"));
    task.body = row.text(QStringLiteral("body"));
    task.columnId = row.text(QStringLiteral("column_id"));
    task.priority = row.integer(QStringLiteral("priority"));
    task.labels = readList(row, QStringLiteral("labels"));
    task.assignee = row.optionalText(QStringLiteral("assignee"));
    task.source = row.text(QStringLiteral("source"));
    task.remoteNumber = row.optionalInteger(QStringLiteral("remote_number"));
    task.remoteRepo = row.optionalText(QStringLiteral("remote_repo"));
    task.url = row.optionalText(QStringLiteral("url"));
    task.createdAt = readDate(row, QStringLiteral("created_at"));
    task.updatedAt = readDate(row, QStringLiteral("updated_at"));
    task.tags = readList(row, QStringLiteral("tags"));
    task.dueDate = readOptionalDate(row, QStringLiteral("due_date"));
    task.assignedTo = readEnum<TaskAssignee>(row, QStringLiteral("assigned_to"), taskAssigneeFromRaw);
    task.createdBy = readEnum<TaskAssignee>(row, QStringLiteral("created_by"), taskAssigneeFromRaw);
    task.effort = readEnum<TaskEffort>(row, QStringLiteral("effort"), taskEffortFromRaw);
    task.aiContext = row.optionalText(QStringLiteral("ai_context"));
    task.reviewStatus = readEnum<ReviewStatus>(row, QStringLiteral("review_status"), reviewStatusFromRaw);
    return task;
}

StoredColumns HVTask::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("project_id"), storedText(projectId)},
        {QStringLiteral("title"), storedText(title)},
        {QStringLiteral("body"), storedText(body)},
        {QStringLiteral("column_id"), storedText(columnId)},
        {QStringLiteral("priority"), storedInteger(priority)},
        {QStringLiteral("labels"), storedList(labels)},
        {QStringLiteral("assignee"), storedText(assignee)},
        {QStringLiteral("source"), storedText(source)},
        {QStringLiteral("remote_number"), storedInteger(remoteNumber)},
        {QStringLiteral("remote_repo"), storedText(remoteRepo)},
        {QStringLiteral("url"), storedText(url)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
        {QStringLiteral("updated_at"), storedDate(updatedAt)},
        {QStringLiteral("tags"), storedList(tags)},
        {QStringLiteral("due_date"), storedDate(dueDate)},
        {QStringLiteral("assigned_to"), assignedTo ? storedText(rawValue(*assignedTo)) : storedNull()},
        {QStringLiteral("created_by"), createdBy ? storedText(rawValue(*createdBy)) : storedNull()},
        {QStringLiteral("effort"), effort ? storedText(rawValue(*effort)) : storedNull()},
        {QStringLiteral("ai_context"), storedText(aiContext)},
        {QStringLiteral("review_status"), reviewStatus ? storedText(rawValue(*reviewStatus)) : storedNull()},
    };
}

UnifiedIssue HVTask::toUnifiedIssue() const
{
    UnifiedIssue issue;
    issue.id = QStringLiteral("local-") + id;
    issue.source = IssueSource::local;
    issue.remoteNumber = std::nullopt;
    issue.title = title;
    issue.body = body;
    issue.column = columnId;
    issue.state = QStringLiteral("open");
    issue.labels.reserve(labels.size());
    for (const QString& label : labels)
        issue.labels.append(IssueLabel{label, label, QStringLiteral("7C6FF7")});
    issue.repoName = QStringLiteral("Local");
    issue.repoOwner = QString();
    issue.repoSlug = QString();
    issue.priority = taskPriorityFromRaw(priority).value_or(TaskPriority::medium);
    issue.url = std::nullopt;
    issue.createdAt = createdAt;
    issue.updatedAt = updatedAt;
    issue.tags = tags;
    issue.dueDate = dueDate;
    issue.assignedTo = assignedTo;
    issue.effort = effort;
    issue.checklistProgress = std::nullopt;
    issue.commentCount = 0;
    issue.reviewStatus = reviewStatus;
    issue.projectColorHex = std::nullopt;
    return issue;
}

// ---- HVChecklistItem ------------------------------------------------------------

HVChecklistItem HVChecklistItem::fromRow(const DatabaseRow& row)
{
    HVChecklistItem item;
    item.id = row.text(QStringLiteral("id"));
    item.taskId = row.text(QStringLiteral("task_id"));
    item.text = row.text(QStringLiteral("text"));
    item.isDone = row.boolean(QStringLiteral("is_done"));
    item.order = row.integer(QStringLiteral("sort_order"));
    item.createdAt = readDate(row, QStringLiteral("created_at"));
    return item;
}

StoredColumns HVChecklistItem::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("task_id"), storedText(taskId)},
        {QStringLiteral("text"), storedText(text)},
        {QStringLiteral("is_done"), storedBoolean(isDone)},
        {QStringLiteral("sort_order"), storedInteger(order)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
    };
}

// ---- HVTaskComment --------------------------------------------------------------

HVTaskComment HVTaskComment::fromRow(const DatabaseRow& row)
{
    HVTaskComment comment;
    comment.id = row.text(QStringLiteral("id"));
    comment.taskId = row.text(QStringLiteral("task_id"));
    comment.author = readEnum<TaskAssignee>(row, QStringLiteral("author"), taskAssigneeFromRaw)
                         .value_or(TaskAssignee::human);
    comment.authorName = row.optionalText(QStringLiteral("author_name"));
    comment.text = row.text(QStringLiteral("body"));
    comment.createdAt = readDate(row, QStringLiteral("created_at"));
    return comment;
}

StoredColumns HVTaskComment::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("task_id"), storedText(taskId)},
        {QStringLiteral("author"), storedText(rawValue(author))},
        {QStringLiteral("author_name"), storedText(authorName)},
        {QStringLiteral("body"), storedText(text)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
    };
}

// ---- HVCustomField --------------------------------------------------------------

HVCustomField HVCustomField::fromRow(const DatabaseRow& row)
{
    HVCustomField field;
    field.id = row.text(QStringLiteral("id"));
    field.name = row.text(QStringLiteral("name"));
    field.fieldType = readEnum<CustomFieldType>(row, QStringLiteral("field_type"), customFieldTypeFromRaw)
                          .value_or(CustomFieldType::text);
    field.options = readList(row, QStringLiteral("options"));
    field.order = row.integer(QStringLiteral("display_order"));
    field.showOnCard = row.boolean(QStringLiteral("show_on_card"));
    field.isRequired = row.boolean(QStringLiteral("is_required"));
    field.defaultValue = row.optionalText(QStringLiteral("default_value"));
    field.createdAt = readDate(row, QStringLiteral("created_at"));
    return field;
}

StoredColumns HVCustomField::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("name"), storedText(name)},
        {QStringLiteral("field_type"), storedText(rawValue(fieldType))},
        {QStringLiteral("options"), storedList(options)},
        {QStringLiteral("display_order"), storedInteger(order)},
        {QStringLiteral("show_on_card"), storedBoolean(showOnCard)},
        {QStringLiteral("is_required"), storedBoolean(isRequired)},
        {QStringLiteral("default_value"), storedText(defaultValue)},
        {QStringLiteral("created_at"), storedDate(createdAt)},
    };
}

// ---- HVCustomFieldValue ---------------------------------------------------------

HVCustomFieldValue HVCustomFieldValue::fromRow(const DatabaseRow& row)
{
    HVCustomFieldValue value;
    value.id = row.text(QStringLiteral("id"));
    value.taskId = row.text(QStringLiteral("task_id"));
    value.fieldId = row.text(QStringLiteral("field_id"));
    value.value = row.text(QStringLiteral("value"));
    return value;
}

StoredColumns HVCustomFieldValue::encode() const
{
    return {
        {QStringLiteral("id"), storedText(id)},
        {QStringLiteral("task_id"), storedText(taskId)},
        {QStringLiteral("field_id"), storedText(fieldId)},
        {QStringLiteral("value"), storedText(value)},
    };
}

} // namespace pellory::data
