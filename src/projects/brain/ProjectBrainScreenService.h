#pragma once

#include "projects/ProjectBrainService.h"
#include "projects/brain/BrainScreenService.h"

#include <QJsonObject>
#include <QPointer>

namespace pellory::projects {

// The brain screen over the app's brain service: the screen's reads and
// writes go straight to it, and its tabs get the service itself for the
// overview, export and multi-repository views.
class ProjectBrainScreenService final : public BrainScreenService {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made over the brain service")
    Q_PROPERTY(pellory::projects::ProjectBrainService* brain READ brain CONSTANT)
    // The selected repository as GitHub gives it; empty without one.
    Q_PROPERTY(QJsonObject selectedRepoJson READ selectedRepoJson NOTIFY selectedRepoChanged)

public:
    explicit ProjectBrainScreenService(ProjectBrainService* brain, QObject* parent = nullptr);

    [[nodiscard]] ProjectBrainService* brain() const { return m_brain; }
    [[nodiscard]] QJsonObject selectedRepoJson() const;

    [[nodiscard]] std::optional<github::GitHubRepo> selectedRepo() const override;
    void setSelectedRepo(const github::GitHubRepo& repo) override;
    [[nodiscard]] bool multiRepoEnabled() const override;
    void setMultiRepoEnabled(bool enabled) override;
    [[nodiscard]] bool isAnalyzing() const override;
    [[nodiscard]] bool hasBrain(const QString& fullName) const override;
    [[nodiscard]] QCoro::Task<> analyze(github::GitHubRepo repo) override;

    // The multi-repository selector over the same service and repository
    // source as the list, owned by `owner`.
    Q_INVOKABLE QObject* makeMultiRepoModel(QObject* owner);

private:
    QPointer<ProjectBrainService> m_brain;
};

} // namespace pellory::projects
