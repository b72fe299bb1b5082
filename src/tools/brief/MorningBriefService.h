#pragma once

// The current morning brief: kept across launches under
// "morningBrief.current.v1", stale before 05:00 or on another day, rebuilt
// at start-up and after the engine's scheduled runs in the morning. A
// generation reads the task database, the agent sessions, the pending
// approvals and GitHub; a source that fails adds nothing.

#include "data/database/Records.h"
#include "engine/client/EnginePushSubscription.h"
#include "shell/tray/AgentCostService.h"
#include "tools/brief/MorningBrief.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace pellory {
class AppState;
class Settings;
namespace github {
class GitHubService;
}
} // namespace pellory

namespace pellory::brief {

// What GitHub adds to a brief.
struct GitHubDigest {
    QStringList failingRepos;
    int passingCount = 0;
    int staleCount = 0;
    int newNotificationCount = 0;
};

class MorningBriefService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
public:
    static constexpr const char* kStoreKey = "morningBrief.current.v1";

    // Where a generation reads; each left empty uses the app's shared one.
    struct Sources {
        Settings* settings = nullptr;
        std::function<QCoro::Task<QList<data::HVTask>>()> tasks;
        std::function<QList<AgentSession>()> sessions;
        AppState* appState = nullptr;
        github::GitHubService* github = nullptr;
        engine::EngineConnection* connection = nullptr;
    };

    static MorningBriefService& shared();
    // Loads the stored brief.
    explicit MorningBriefService(Sources sources, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<MorningBrief>& currentBrief() const { return m_current; }
    [[nodiscard]] bool isGenerating() const { return m_generating; }

    void load();
    void save(const MorningBrief& brief);
    // Due when there is none, it is from another day, or it was made before 05:00.
    [[nodiscard]] bool isStale() const;

    // Regenerates on "schedule.run_completed" between 05:00 and 09:59.
    void startListening();
    [[nodiscard]] bool isListening() const { return m_subscription.currentTask() != nullptr; }
    void handlePush(const engine::EnginePush& push);

    // Builds, publishes and stores a new brief; a call while one runs returns at once.
    QCoro::Task<> generate();

    // Start of the overnight window: today's previous brief, else 8 hours before `now`.
    [[nodiscard]] QDateTime overnightWindowStart(const QDateTime& now) const;
    QCoro::Task<GitHubDigest> fetchGitHubDigest(QDateTime since);
    [[nodiscard]] static QString composeNarrative(int overdue, int approvals, const QStringList& failingRepos,
                                                  int dueToday);
    // The sections of the brief from what the sources gave.
    struct Inputs {
        QList<data::HVTask> overdue;
        QList<data::HVTask> dueToday;
        QList<data::HVTask> doneToday;
        int overnightSessions = 0;
        int approvals = 0;
        GitHubDigest github;
    };
    [[nodiscard]] static QList<BriefSection> sections(const Inputs& inputs);

signals:
    void currentBriefChanged();
    void isGeneratingChanged();

private:
    [[nodiscard]] Settings& settings() const;
    [[nodiscard]] AppState& appState() const;
    [[nodiscard]] github::GitHubService& gitHub() const;

    Sources m_sources;
    std::optional<MorningBrief> m_current;
    bool m_generating = false;
    engine::EnginePushSubscription m_subscription;
};

} // namespace pellory::brief
