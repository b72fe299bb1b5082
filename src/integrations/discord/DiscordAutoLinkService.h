#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace pellory {
class AppState;
}

namespace pellory::discord {

// The naming of a project's Discord channel: the project name as a slug put
// into the user's naming pattern. Linking itself is not done yet.
class DiscordAutoLinkService {
public:
    DiscordAutoLinkService() = delete;

    struct AutoLinkRequest {
        QString projectName;
        std::optional<QString> channelNameOverride;
        std::optional<QString> agentIdOverride;
        std::optional<QString> groupPolicyOverride;
    };

    struct AutoLinkResult {
        QString channelId;
        QString channelName;
        std::optional<QString> agentId;
    };

    static inline const QString placeholder = QStringLiteral("{project-name}");

    // Lower case, spaces to "-", then only letters, numbers and "-" kept, each
    // user-perceived character judged whole; nothing trimmed or collapsed.
    [[nodiscard]] static QString projectSlug(const QString& projectName);
    [[nodiscard]] static QString channelName(const QString& pattern, const QString& projectName);
    // "#" and the channel name; "#my-project" when the name comes out empty.
    [[nodiscard]] static QString channelDisplayName(const QString& pattern, const QString& projectName);
    // The naming pattern of the stored defaults, "{project-name}" without them.
    [[nodiscard]] static QString namingPattern(const AppState& appState);
    // Creates nothing and yields nothing: how the engine would link a channel is not settled.
    [[nodiscard]] static QCoro::Task<std::optional<AutoLinkResult>> autoLink(AutoLinkRequest request);
};

} // namespace pellory::discord
