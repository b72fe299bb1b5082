#include "agents/batch/ParallelTask.h"

#include <QUuid>

namespace pellory::batch {

namespace {

template<typename E, typename Raw>
std::optional<E> fromRaw(const QList<E>& cases, Raw raw, const QString& text)
{
    for (const E value : cases)
        if (raw(value) == text)
            return value;
    return std::nullopt;
}

} // namespace

namespace paralleltaskstatus {

QList<ParallelTaskStatus> allCases()
{
    using S = ParallelTaskStatus;
    return {S::queued, S::running, S::toolsRunning, S::completed, S::failed, S::cancelled};
}

QString rawValue(ParallelTaskStatus status)
{
    switch (status) {
    case ParallelTaskStatus::queued: return QStringLiteral("queued");
    case ParallelTaskStatus::running: return QStringLiteral("running");
    case ParallelTaskStatus::toolsRunning: return QStringLiteral("toolsRunning");
    case ParallelTaskStatus::completed: return QStringLiteral("completed");
    case ParallelTaskStatus::failed: return QStringLiteral("failed");
    case ParallelTaskStatus::cancelled: return QStringLiteral("cancelled");
    }
    return {};
}

std::optional<ParallelTaskStatus> initRawValue(const QString& raw)
{
    return fromRaw(allCases(), rawValue, raw);
}

bool isFinished(ParallelTaskStatus status)
{
    return status == ParallelTaskStatus::completed || status == ParallelTaskStatus::failed
        || status == ParallelTaskStatus::cancelled;
}

} // namespace paralleltaskstatus

namespace batchoutputformat {

QList<BatchOutputFormat> allCases()
{
    using F = BatchOutputFormat;
    return {F::code, F::markdown, F::json, F::diff, F::checklist, F::prose};
}

QString rawValue(BatchOutputFormat format)
{
    switch (format) {
    case BatchOutputFormat::code: return QStringLiteral("code");
    case BatchOutputFormat::markdown: return QStringLiteral("markdown");
    case BatchOutputFormat::json: return QStringLiteral("json");
    case BatchOutputFormat::diff: return QStringLiteral("diff");
    case BatchOutputFormat::checklist: return QStringLiteral("checklist");
    case BatchOutputFormat::prose: return QStringLiteral("prose");
    }
    return {};
}

std::optional<BatchOutputFormat> initRawValue(const QString& raw)
{
    return fromRaw(allCases(), rawValue, raw);
}

QString displayName(BatchOutputFormat format)
{
    switch (format) {
    case BatchOutputFormat::code: return QStringLiteral("Code");
    case BatchOutputFormat::markdown: return QStringLiteral("Markdown");
    case BatchOutputFormat::json: return QStringLiteral("JSON");
    case BatchOutputFormat::diff: return QStringLiteral("Diff");
    case BatchOutputFormat::checklist: return QStringLiteral("Checklist");
    case BatchOutputFormat::prose: return QStringLiteral("Prose");
    }
    return {};
}

QString symbolName(BatchOutputFormat format)
{
    switch (format) {
    case BatchOutputFormat::code: return QStringLiteral("chevron.left.forwardslash.chevron.right");
    case BatchOutputFormat::markdown: return QStringLiteral("text.alignleft");
    case BatchOutputFormat::json: return QStringLiteral("curlybraces");
    case BatchOutputFormat::diff: return QStringLiteral("plusminus");
    case BatchOutputFormat::checklist: return QStringLiteral("checklist");
    case BatchOutputFormat::prose: return QStringLiteral("doc.text");
    }
    return {};
}

} // namespace batchoutputformat

namespace batchcomplexity {

QList<BatchComplexity> allCases()
{
    using C = BatchComplexity;
    return {C::trivial, C::simple, C::medium, C::complex, C::research};
}

QString rawValue(BatchComplexity complexity)
{
    switch (complexity) {
    case BatchComplexity::trivial: return QStringLiteral("trivial");
    case BatchComplexity::simple: return QStringLiteral("simple");
    case BatchComplexity::medium: return QStringLiteral("medium");
    case BatchComplexity::complex: return QStringLiteral("complex");
    case BatchComplexity::research: return QStringLiteral("research");
    }
    return {};
}

std::optional<BatchComplexity> initRawValue(const QString& raw)
{
    return fromRaw(allCases(), rawValue, raw);
}

QString displayName(BatchComplexity complexity)
{
    QString name = rawValue(complexity);
    name[0] = name[0].toUpper();
    return name;
}

} // namespace batchcomplexity

ParallelTask ParallelTask::make(const QString& title, const QString& description)
{
    ParallelTask task;
    task.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    task.title = title;
    task.description = description;
    return task;
}

ParallelTask ParallelTask::fromBoard(const QString& taskDbId, const QString& title, const QString& body,
                                     const std::optional<QString>& projectId,
                                     const std::optional<QString>& projectName)
{
    ParallelTask task = make(title, body);
    task.taskDbId = taskDbId;
    task.projectId = projectId;
    task.projectName = projectName;
    return task;
}

} // namespace pellory::batch
