#pragma once

#include "integrations/github/GitHubRecords.h"
#include "projects/ProjectBrainService.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::projects {

// One repository's brain as the overview tab shows it: a placeholder while
// the service analyses, a call to action without a brain, else the brain's
// cards. The summary editor's text and flag are the view's own.
class ProjectBrainOverviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProjectBrainService* service READ service WRITE setService NOTIFY changed)
    // The repository as GitHub gives it (name, full_name, owner, ...).
    Q_PROPERTY(QJsonObject repo READ repoJson WRITE setRepoJson NOTIFY changed)
    Q_PROPERTY(QString repoName READ repoName NOTIFY changed)
    // "loading", "empty" or "brain".
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString stateText READ stateText NOTIFY changed)
    // A palette name: "hvSuccess", "hvWarning", "hvDanger" or "secondaryLabel".
    Q_PROPERTY(QString stateColor READ stateColor NOTIFY changed)
    // The first three: [{text, when}].
    Q_PROPERTY(QVariantList recentItems READ recentItems NOTIFY changed)
    Q_PROPERTY(QStringList knownIssues READ knownIssues NOTIFY changed)
    Q_PROPERTY(QStringList techStack READ techStack NOTIFY changed)
    // "Last analyzed <relative>", empty without a time.
    Q_PROPERTY(QString lastAnalyzedText READ lastAnalyzedText NOTIFY changed)

public:
    explicit ProjectBrainOverviewModel(QObject* parent = nullptr);

    [[nodiscard]] ProjectBrainService* service() const { return m_service; }
    void setService(ProjectBrainService* service);
    [[nodiscard]] QJsonObject repoJson() const { return m_repo.toJson(); }
    void setRepoJson(const QJsonObject& json);
    void setRepo(const github::GitHubRepo& repo);
    [[nodiscard]] QString repoName() const { return m_repo.name; }

    [[nodiscard]] QString content() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QString stateColor() const;
    [[nodiscard]] QVariantList recentItems() const;
    [[nodiscard]] QStringList knownIssues() const;
    [[nodiscard]] QStringList techStack() const;
    [[nodiscard]] QString lastAnalyzedText() const;

    // Stores a copy of the brain with this summary and saves the brains at once.
    Q_INVOKABLE void saveSummary(const QString& text);
    // Starts the service's analysis of the repository; the view does not wait.
    Q_INVOKABLE void analyze();

signals:
    void changed();

private:
    QPointer<ProjectBrainService> m_service;
    QMetaObject::Connection m_connections[2];
    github::GitHubRepo m_repo;
};

} // namespace pellory::projects
