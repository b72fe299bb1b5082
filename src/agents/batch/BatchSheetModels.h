#pragma once

#include "agents/batch/ParallelTask.h"
#include "data/database/Records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace pellory::data {
class LocalTaskService;
}

namespace pellory::batch {

// The add-task sheet: files the task on the board first, and queues it only
// once the row is stored; a failed insert keeps the input and shows why.
class AddBatchTaskModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString taskDescription MEMBER description NOTIFY changed)
    Q_PROPERTY(QString acceptanceCriteria MEMBER acceptanceCriteria NOTIFY changed)
    Q_PROPERTY(QString constraints MEMBER constraints NOTIFY changed)
    Q_PROPERTY(QString focusPaths MEMBER focusPaths NOTIFY changed)
    Q_PROPERTY(QString selectedAgentId MEMBER selectedAgentId NOTIFY changed)
    Q_PROPERTY(QString selectedProjectId MEMBER selectedProjectId NOTIFY changed)
    Q_PROPERTY(int outputFormatIndex READ outputFormatIndex WRITE setOutputFormatIndex NOTIFY changed)
    Q_PROPERTY(int complexityIndex READ complexityIndex WRITE setComplexityIndex NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString saveTitle READ saveTitle NOTIFY changed)
    Q_PROPERTY(QString saveError READ saveError NOTIFY changed)
    Q_PROPERTY(QVariantList agents READ agents WRITE setAgents NOTIFY changed)
    Q_PROPERTY(QVariantList projects READ projects WRITE setProjects NOTIFY changed)
    Q_PROPERTY(QStringList outputFormatNames READ outputFormatNames CONSTANT)
    Q_PROPERTY(QStringList complexityNames READ complexityNames CONSTANT)

public:
    using Inserter = std::function<QCoro::Task<>(const data::HVTask&)>;
    explicit AddBatchTaskModel(QObject* parent = nullptr);

    QString title, description, acceptanceCriteria, constraints, focusPaths, selectedAgentId, selectedProjectId;
    BatchOutputFormat outputFormat = BatchOutputFormat::prose;
    BatchComplexity complexity = BatchComplexity::medium;

    [[nodiscard]] int outputFormatIndex() const;
    void setOutputFormatIndex(int index);
    [[nodiscard]] int complexityIndex() const;
    void setComplexityIndex(int index);
    [[nodiscard]] bool isSaving() const { return m_isSaving; }
    [[nodiscard]] bool canSave() const { return !title.isEmpty() && !m_isSaving; }
    [[nodiscard]] QString saveTitle() const { return m_isSaving ? QStringLiteral("Saving…") : QStringLiteral("Add & Save"); }
    [[nodiscard]] QString saveError() const { return m_saveError; }
    [[nodiscard]] QVariantList agents() const { return m_agents; }
    void setAgents(const QVariantList& agents);
    [[nodiscard]] QVariantList projects() const { return m_projects; }
    void setProjects(const QVariantList& projects);
    [[nodiscard]] static QStringList outputFormatNames();
    [[nodiscard]] static QStringList complexityNames();

    // Where the board row goes (tests); the shared task service by default.
    void setInserter(Inserter inserter) { m_inserter = std::move(inserter); }
    // Called with the queued task once its row is stored.
    std::function<void(const ParallelTask&)> onAdd;

    Q_INVOKABLE void save();
    QCoro::Task<> saveTask();

signals:
    void changed();
    // The row is stored and the task handed on: the sheet closes.
    void added();

private:
    bool m_isSaving = false;
    QString m_saveError;
    QVariantList m_agents;
    QVariantList m_projects;
    Inserter m_inserter;
};

// The import sheet: every board task grouped by project, ticked ones queued
// with one output format and complexity.
class ProjectTaskPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY changed)
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)
    Q_PROPERTY(int outputFormatIndex READ outputFormatIndex WRITE setOutputFormatIndex NOTIFY changed)
    Q_PROPERTY(int complexityIndex READ complexityIndex WRITE setComplexityIndex NOTIFY changed)
    Q_PROPERTY(QStringList outputFormatNames READ outputFormatNames CONSTANT)
    Q_PROPERTY(QStringList complexityNames READ complexityNames CONSTANT)

public:
    using Loader = std::function<QCoro::Task<QList<data::HVTask>>()>;
    explicit ProjectTaskPickerModel(QObject* parent = nullptr);

    void setProjects(const QList<data::HVProject>& projects);
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    std::function<void(const QList<ParallelTask>&)> onAdd;

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // [{name, tasks: [{id, title, body, selected}]}] in display order.
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] int selectedCount() const { return int(m_selected.size()); }
    [[nodiscard]] QString selectionText() const;
    [[nodiscard]] QString addTitle() const;
    [[nodiscard]] int outputFormatIndex() const { return int(m_outputFormat); }
    void setOutputFormatIndex(int index);
    [[nodiscard]] int complexityIndex() const { return int(m_complexity); }
    void setComplexityIndex(int index);
    [[nodiscard]] static QStringList outputFormatNames() { return AddBatchTaskModel::outputFormatNames(); }
    [[nodiscard]] static QStringList complexityNames() { return AddBatchTaskModel::complexityNames(); }

    Q_INVOKABLE void load();
    QCoro::Task<> loadTasks();
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void selectNone();
    // Hands the ticked tasks on, newest first.
    Q_INVOKABLE void addSelected();
    [[nodiscard]] ParallelTask makeParallelTask(const data::HVTask& task) const;

signals:
    void changed();
    void added();

private:
    QList<data::HVProject> m_projects;
    QList<data::HVTask> m_allTasks;
    QSet<QString> m_selected;
    bool m_isLoading = true;
    BatchComplexity m_complexity = BatchComplexity::medium;
    BatchOutputFormat m_outputFormat = BatchOutputFormat::prose;
    Loader m_loader;
};

} // namespace pellory::batch
