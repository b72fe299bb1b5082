#include "tasks/TaskDetailSections.h"

#include "core/async/TaskHandle.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"
#include "data/database/CustomFieldService.h"
#include "tasks/ChecklistService.h"
#include "tasks/TaskCommentService.h"

#include <QPointer>
#include <QUuid>

namespace pellory::tasks {

using namespace data;

// ---- checklist ----

ChecklistSectionModel::ChecklistSectionModel(QString taskId, ChecklistService& service, QObject* parent)
    : QObject(parent), m_taskId(std::move(taskId)), m_service(service)
{
}

QCoro::Task<> ChecklistSectionModel::load()
{
    QPointer<ChecklistSectionModel> self(this);
    QList<HVChecklistItem> items = co_await m_service.fetchItems(m_taskId);
    if (!self)
        co_return;
    m_items = std::move(items);
    emit itemsChanged();
}

void ChecklistSectionModel::startLoad() { startDetached("checklistSection.load", load()); }

void ChecklistSectionModel::addItem()
{
    const QString text = trimSpacesAndTabs(m_newItemText);
    if (text.isEmpty())
        return;
    m_items.append(m_service.addItem(m_taskId, text));
    emit itemsChanged();
    setNewItemText(QString());
}

void ChecklistSectionModel::toggle(const QString& itemId)
{
    m_service.toggleItem(itemId);
    for (HVChecklistItem& item : m_items) {
        if (item.id == itemId) {
            item.isDone = !item.isDone;
            emit itemsChanged();
            return;
        }
    }
}

void ChecklistSectionModel::deleteItem(const QString& itemId)
{
    m_service.deleteItem(itemId);
    if (m_items.removeIf([&itemId](const HVChecklistItem& item) { return item.id == itemId; }) > 0)
        emit itemsChanged();
}

QVariantList ChecklistSectionModel::itemsVariant() const
{
    QVariantList list;
    for (const HVChecklistItem& item : m_items)
        list.append(QVariantMap{{QStringLiteral("id"), item.id},
                                {QStringLiteral("text"), item.text},
                                {QStringLiteral("isDone"), item.isDone}});
    return list;
}

int ChecklistSectionModel::doneCount() const
{
    return int(std::count_if(m_items.cbegin(), m_items.cend(), [](const HVChecklistItem& item) { return item.isDone; }));
}

void ChecklistSectionModel::setNewItemText(const QString& text)
{
    if (text == m_newItemText)
        return;
    m_newItemText = text;
    emit newItemTextChanged();
}

bool ChecklistSectionModel::canAdd() const { return !trimSpacesAndTabs(m_newItemText).isEmpty(); }

// ---- comments ----

CommentsSectionModel::CommentsSectionModel(QString taskId, TaskCommentService& service, QObject* parent)
    : QObject(parent), m_taskId(std::move(taskId)), m_service(service)
{
}

QCoro::Task<> CommentsSectionModel::load()
{
    QPointer<CommentsSectionModel> self(this);
    QList<HVTaskComment> comments = co_await m_service.fetchComments(m_taskId);
    if (!self)
        co_return;
    m_comments = std::move(comments);
    emit commentsChanged();
}

void CommentsSectionModel::startLoad() { startDetached("commentsSection.load", load()); }

void CommentsSectionModel::addComment()
{
    const QString text = trimSpacesAndTabs(m_newCommentText);
    if (text.isEmpty())
        return;
    HVTaskComment comment;
    comment.id = uuidText(QUuid::createUuid());
    comment.taskId = m_taskId;
    comment.author = TaskAssignee::human;
    comment.text = text;
    comment.createdAt = time::now();
    m_service.addComment(comment);
    m_comments.append(comment);
    emit commentsChanged();
    setNewCommentText(QString());
}

QString CommentsSectionModel::relativeTime(const QDateTime& date, const QDateTime& now)
{
    return time::relativeText(date, time::RelativeVariant::ShortMonth, now);
}

QVariantList CommentsSectionModel::commentsVariant() const
{
    const QDateTime now = time::now();
    QVariantList list;
    for (const HVTaskComment& comment : m_comments)
        list.append(QVariantMap{{QStringLiteral("id"), comment.id},
                                {QStringLiteral("isAI"), comment.author == TaskAssignee::ai},
                                {QStringLiteral("text"), comment.text},
                                {QStringLiteral("age"), relativeTime(comment.createdAt, now)}});
    return list;
}

void CommentsSectionModel::setNewCommentText(const QString& text)
{
    if (text == m_newCommentText)
        return;
    m_newCommentText = text;
    emit newCommentTextChanged();
}

bool CommentsSectionModel::canSend() const { return !trimSpacesAndTabs(m_newCommentText).isEmpty(); }

// ---- custom fields ----

CustomFieldsSectionModel::CustomFieldsSectionModel(QString taskId, HVDatabase& database, QObject* parent)
    : QObject(parent), m_taskId(std::move(taskId)), m_database(database)
{
}

QCoro::Task<> CustomFieldsSectionModel::load()
{
    QPointer<CustomFieldsSectionModel> self(this);
    QList<HVCustomField> fields = co_await CustomFieldService::fetchFields(m_database);
    if (!self)
        co_return;
    // The editors show empty before the values arrive.
    m_fields = std::move(fields);
    emit fieldsChanged();
    QHash<QString, QString> values = co_await CustomFieldService::valueMap(m_database, m_taskId);
    if (!self)
        co_return;
    m_values = std::move(values);
    emit fieldsChanged();
}

void CustomFieldsSectionModel::startLoad() { startDetached("customFieldsSection.load", load()); }

void CustomFieldsSectionModel::setText(const QString& fieldId, const QString& text)
{
    if (m_values.contains(fieldId) && m_values.value(fieldId) == text)
        return;
    m_values.insert(fieldId, text);
    emit fieldsChanged();
}

void CustomFieldsSectionModel::save(const QString& fieldId)
{
    CustomFieldService::setValue(m_database, m_taskId, fieldId, m_values.value(fieldId));
}

void CustomFieldsSectionModel::setTextAndSave(const QString& fieldId, const QString& text)
{
    setText(fieldId, text);
    save(fieldId);
}

void CustomFieldsSectionModel::toggleOption(const QString& fieldId, const QString& option)
{
    const QString held = m_values.value(fieldId);
    QStringList selected = held.isEmpty() ? QStringList() : held.split(u',');
    if (selected.contains(option))
        selected.removeAll(option);
    else
        selected.append(option);
    setTextAndSave(fieldId, selected.join(u','));
}

void CustomFieldsSectionModel::setChecked(const QString& fieldId, bool checked)
{
    setTextAndSave(fieldId, checked ? QStringLiteral("true") : QStringLiteral("false"));
}

void CustomFieldsSectionModel::setDate(const QString& fieldId, const QDateTime& date)
{
    setTextAndSave(fieldId, CustomFieldService::dateValueText(date));
}

QDateTime CustomFieldsSectionModel::dateValue(const QString& text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok)
        return time::now();
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
}

QVariantList CustomFieldsSectionModel::fieldsVariant() const
{
    QVariantList list;
    for (const HVCustomField& field : m_fields) {
        const QString value = m_values.value(field.id);
        list.append(QVariantMap{{QStringLiteral("id"), field.id},
                                {QStringLiteral("name"), field.name},
                                {QStringLiteral("type"), rawValue(field.fieldType)},
                                {QStringLiteral("options"), field.options},
                                {QStringLiteral("value"), value},
                                {QStringLiteral("selected"), value.isEmpty() ? QStringList() : value.split(u',')},
                                {QStringLiteral("checked"), value == u"true"},
                                {QStringLiteral("date"), dateValue(value)}});
    }
    return list;
}

} // namespace pellory::tasks
