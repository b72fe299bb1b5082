#pragma once

// DeploymentRadarView's state: the Vercel access flag and panels read from
// the Vercel client, the app state and the integration registry, and the
// screen's actions. The tracked deployments come from `Deployments`.

#include "core/async/TaskHandle.h"
#include "integrations/vercel/VercelRecords.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {
class AppState;
namespace data {
class IntegrationsService;
}
namespace vercel {
class VercelService;
}
} // namespace pellory

namespace pellory::deployments {

// One Vercel project card: name, framework, production state, last deploy,
// production host and repository.
[[nodiscard]] QVariantMap vercelProjectCard(const vercel::VercelProject& project);
// The production state word's label ("Ready", "—" without a production deployment).
[[nodiscard]] QString vercelCardStatusLabel(const vercel::VercelProject& project);
// hvSuccess, hvDanger, hvWarning or secondaryLabel, by the exact state word.
[[nodiscard]] QString vercelCardStatusColor(const vercel::VercelProject& project);
// The production deployment's creation relative to now, or "—".
[[nodiscard]] QString vercelCardLastDeploy(const vercel::VercelProject& project);
// The production deployment's host, or "—".
[[nodiscard]] QString vercelCardHost(const vercel::VercelProject& project);
// The token with leading and trailing spaces and tabs removed.
[[nodiscard]] QString trimmedToken(const QString& token);

class DeploymentRadarViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasVercelAccess READ hasVercelAccess NOTIFY changed)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(int projectCount READ projectCount NOTIFY changed)
    Q_PROPERTY(QVariantList projectCards READ projectCards NOTIFY changed)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY changed)
    Q_PROPERTY(bool hasPins READ hasPins NOTIFY changed)
    Q_PROPERTY(QString tokenHint READ tokenHint CONSTANT)

public:
    struct Dependencies {
        vercel::VercelService* vercel = nullptr;          // null: the shared client
        AppState* appState = nullptr;                     // null: the shared state
        data::IntegrationsService* integrations = nullptr; // null: the shared registry
    };
    // The shared objects unless set first (tests and shots).
    static void setDefaultDependencies(Dependencies dependencies);

    explicit DeploymentRadarViewModel(QObject* parent = nullptr);
    DeploymentRadarViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // A Vercel token is set or a Vercel account is connected.
    [[nodiscard]] bool hasVercelAccess() const;
    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString errorMessage() const;
    // name, username, email, "Vercel User"; "Vercel" without a user.
    [[nodiscard]] QString accountName() const;
    // Every loaded project, also while only pinned ones show.
    [[nodiscard]] int projectCount() const;
    // The cards shown: all projects, or only the pinned ones when any are pinned.
    [[nodiscard]] QVariantList projectCards() const;
    [[nodiscard]] QList<vercel::VercelProject> visibleProjects() const;
    // No project loaded and none loading.
    [[nodiscard]] bool showEmptyState() const;
    [[nodiscard]] bool hasPins() const;
    [[nodiscard]] QString tokenHint() const;

    // The screen appeared: connects when there is access and no connection.
    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // Whether the typed token is worth a try.
    Q_INVOKABLE bool canConnect(const QString& token) const;
    // Stores the trimmed token as the app-wide token, then checks it.
    Q_INVOKABLE void connectToken(const QString& token);
    // Forgets the Vercel credentials and the loaded projects.
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void openIntegrations();
    Q_INVOKABLE bool isPinned(const QString& projectId) const;
    Q_INVOKABLE void togglePin(const QString& projectId);
    // The project's page on the Vercel dashboard; false when no address forms.
    Q_INVOKABLE bool openInVercel(const QString& projectName);
    // View models of the three sheets, owned by QML.
    Q_INVOKABLE QObject* makeDetailModel(const QString& projectId);
    Q_INVOKABLE QObject* makeLinkModel(const QString& projectId);
    Q_INVOKABLE QObject* makeSelectorModel();

signals:
    void changed();

private:
    [[nodiscard]] vercel::VercelService& vercel() const;
    [[nodiscard]] AppState& appState() const;
    [[nodiscard]] data::IntegrationsService& integrations() const;
    [[nodiscard]] bool integrationConnected() const;
    [[nodiscard]] std::optional<vercel::VercelProject> project(const QString& id) const;
    void watch();
    void onInputsChanged();

    Dependencies m_deps;
    bool m_access = false;
    TaskHandle m_appear;
};

} // namespace pellory::deployments
