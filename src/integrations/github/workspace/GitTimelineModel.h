#pragma once

#include "integrations/github/workspace/RepoTabModels.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QTimeZone>

namespace pellory::github {

namespace timeline {
// "Today", "Yesterday", "This week", "Last week" or "Older" for a commit
// dated `date` (none: the distant past), seen at `now` in `zone` with the
// week as `locale` starts it.
[[nodiscard]] QString groupLabel(const std::optional<QDateTime>& date, const QDateTime& now,
                                 const QTimeZone& zone, const QLocale& locale);
// The first line with a conventional prefix reworded ("feat: X" → "Added X").
[[nodiscard]] QString friendlyMessage(const QString& message);
} // namespace timeline

// The History tab: recent commits grouped by day in plain words, and
// "Undo this" on the newest one, which runs only in the repository's project
// folder and only while that copy's HEAD is the commit shown.
class GitTimelineModel : public RepoTabModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the GitHub screen")
    // [{label, rows: [{sha, shortSha, message, fullMessage, author, timeText, expanded, showUndo}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY rowsChanged)
    // "Undo this" has a working copy to run in.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY rowsChanged)
    // Shown under the first row after an undo refused for another HEAD.
    Q_PROPERTY(QString undoMessage READ undoMessage NOTIFY undoMessageChanged)
    Q_PROPERTY(bool isUndoing READ isUndoing NOTIFY isUndoingChanged)

public:
    GitTimelineModel(GitHubService& service, WorkspaceLinks links, QString owner, QString repo,
                     QObject* parent = nullptr);

    [[nodiscard]] const QList<GitHubCommit>& commits() const { return m_commits; }
    [[nodiscard]] QVariantList rows() const override { return groups(); }
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] QString undoMessage() const { return m_undoMessage; }
    [[nodiscard]] bool isUndoing() const { return m_isUndoing; }

    Q_INVOKABLE void toggleExpanded(const QString& sha);
    // "Remove It" in the confirmation.
    Q_INVOKABLE void startUndo();
    QCoro::Task<> undoLastCommit();

signals:
    void undoMessageChanged();
    void isUndoingChanged();

protected:
    QCoro::Task<Applier> fetch(GitHubService& service, QString owner, QString repo) override;

private:
    WorkspaceLinks m_links;
    QList<GitHubCommit> m_commits;
    QSet<QString> m_expanded;
    QString m_undoMessage;
    bool m_isUndoing = false;
};

} // namespace pellory::github
