#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AppState;
}
namespace pellory::github {
class GitHubService;
}

namespace pellory::projects {

// What the project brain screen needs of the brain service: the selected
// repository, the multi-repository switch, the analysis flag, whether a
// repository has a brain, and an analysis. The app's brain service stands
// behind it; tests stand in for it.
class BrainScreenService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app's brain service")
    // {id, name, fullName, description} or null.
    Q_PROPERTY(QVariant selectedRepo READ selectedRepoValue NOTIFY selectedRepoChanged)
    Q_PROPERTY(bool multiRepoEnabled READ multiRepoEnabled WRITE setMultiRepoEnabled NOTIFY multiRepoEnabledChanged)
    Q_PROPERTY(bool isAnalyzing READ isAnalyzing NOTIFY isAnalyzingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] virtual std::optional<github::GitHubRepo> selectedRepo() const = 0;
    virtual void setSelectedRepo(const github::GitHubRepo& repo) = 0;
    [[nodiscard]] virtual bool multiRepoEnabled() const = 0;
    virtual void setMultiRepoEnabled(bool enabled) = 0;
    [[nodiscard]] virtual bool isAnalyzing() const = 0;
    [[nodiscard]] virtual bool hasBrain(const QString& fullName) const = 0;
    [[nodiscard]] virtual QCoro::Task<> analyze(github::GitHubRepo repo) = 0;

    [[nodiscard]] QVariant selectedRepoValue() const;
    // The analysis button: analyses the repository whose tabs are shown.
    Q_INVOKABLE void reanalyze();
    // Starts an analysis nobody waits for.
    void startAnalysis(const github::GitHubRepo& repo);
    // A repository list for the screen's left pane, owned by `owner`.
    Q_INVOKABLE QObject* makePicker(QObject* owner);

    // Where the list reads the token and the repositories; null: the shared ones.
    AppState* pickerAppState = nullptr;
    github::GitHubService* pickerGitHub = nullptr;

signals:
    void selectedRepoChanged();
    void multiRepoEnabledChanged();
    void isAnalyzingChanged();
};

} // namespace pellory::projects
