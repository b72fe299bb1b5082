#pragma once

// One task of the batch dispatcher and its three enumerations.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pellory::batch {

enum class ParallelTaskStatus { queued, running, toolsRunning, completed, failed, cancelled };
enum class BatchOutputFormat { code, markdown, json, diff, checklist, prose };
enum class BatchComplexity { trivial, simple, medium, complex, research };

namespace paralleltaskstatus {
[[nodiscard]] QList<ParallelTaskStatus> allCases();
[[nodiscard]] QString rawValue(ParallelTaskStatus status);
[[nodiscard]] std::optional<ParallelTaskStatus> initRawValue(const QString& raw);
[[nodiscard]] bool isFinished(ParallelTaskStatus status);
} // namespace paralleltaskstatus

namespace batchoutputformat {
[[nodiscard]] QList<BatchOutputFormat> allCases();
[[nodiscard]] QString rawValue(BatchOutputFormat format);
[[nodiscard]] std::optional<BatchOutputFormat> initRawValue(const QString& raw);
// "Code", "Markdown", "JSON", "Diff", "Checklist", "Prose".
[[nodiscard]] QString displayName(BatchOutputFormat format);
[[nodiscard]] QString symbolName(BatchOutputFormat format);
} // namespace batchoutputformat

namespace batchcomplexity {
[[nodiscard]] QList<BatchComplexity> allCases();
[[nodiscard]] QString rawValue(BatchComplexity complexity);
[[nodiscard]] std::optional<BatchComplexity> initRawValue(const QString& raw);
// The case name with its first letter upper-cased.
[[nodiscard]] QString displayName(BatchComplexity complexity);
} // namespace batchcomplexity

struct ParallelTask {
    QString id;                       // local, a fresh UUID
    std::optional<QString> taskDbId;  // the board row; none: never dispatched
    QString title;
    QString description;
    std::optional<QString> agentName;
    std::optional<QString> projectId;
    std::optional<QString> projectName;
    QString acceptanceCriteria;
    BatchOutputFormat outputFormat = BatchOutputFormat::prose;
    QString constraints;
    BatchComplexity complexity = BatchComplexity::medium;
    QString focusPaths;
    ParallelTaskStatus status = ParallelTaskStatus::queued;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    std::optional<QString> result;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;
    std::optional<double> costUsd;
    std::optional<QString> batchId;
    QStringList executingTools;

    // A queued task with a new id and the given title and description.
    [[nodiscard]] static ParallelTask make(const QString& title, const QString& description);
    // A board task handed to the dispatcher: prose, medium, no agent.
    [[nodiscard]] static ParallelTask fromBoard(const QString& taskDbId, const QString& title, const QString& body,
                                                const std::optional<QString>& projectId = std::nullopt,
                                                const std::optional<QString>& projectName = std::nullopt);

    friend bool operator==(const ParallelTask&, const ParallelTask&) = default;
};

} // namespace pellory::batch
