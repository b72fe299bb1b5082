#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace pellory::devenv {

struct ConflictHunk {
    enum class ConflictResolution { unresolved, mine, theirs, aiDecided, custom };
    QString id;
    QStringList oursLines;
    QStringList theirsLines;
    QStringList contextBefore;
    QStringList contextAfter;
    ConflictResolution resolution = ConflictResolution::unresolved;
    std::optional<QString> aiDecision;
};

struct ConflictFile {
    QString fileName;
    QList<ConflictHunk> hunks;
    [[nodiscard]] bool isResolved() const;
    [[nodiscard]] int unresolvedCount() const;
};

// The side a "Keep Longer" choice takes: the longer text in user-perceived
// characters wins, a tie keeps mine.
[[nodiscard]] QString longerSide(const ConflictHunk& hunk);

// The hunks of one conflicted file and the choices made for them. Only the
// whole-file actions touch the working copy; when git fails there, the hunks
// go back to what they were and the failure is shown.
class ConflictResolverModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    Q_PROPERTY(QString workingDir READ workingDir WRITE setWorkingDir NOTIFY workingDirChanged)
    Q_PROPERTY(bool isResolved READ isResolved NOTIFY fileChanged)
    Q_PROPERTY(int unresolvedCount READ unresolvedCount NOTIFY fileChanged)
    Q_PROPERTY(bool isRequestingAI READ isRequestingAI NOTIFY isRequestingAIChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    using Resolution = ConflictHunk::ConflictResolution;
    enum Role { IdRole = Qt::UserRole + 1, OursRole, TheirsRole, ResolutionRole, AiDecisionRole };

    explicit ConflictResolverModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setFile(ConflictFile file);
    [[nodiscard]] const ConflictFile& file() const { return m_file; }
    [[nodiscard]] QString fileName() const { return m_file.fileName; }
    [[nodiscard]] QString workingDir() const { return m_workingDir; }
    void setWorkingDir(const QString& dir);
    [[nodiscard]] bool isResolved() const { return m_file.isResolved(); }
    [[nodiscard]] int unresolvedCount() const { return m_file.unresolvedCount(); }
    [[nodiscard]] bool isRequestingAI() const { return m_requestingAI; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString errorText() const { return m_error; }

    // resolution names: "unresolved", "mine", "theirs", "aiDecided", "custom".
    Q_INVOKABLE void keep(int row, const QString& resolution);
    Q_INVOKABLE void undo(int row);
    Q_INVOKABLE void decideByAI(int row);
    Q_INVOKABLE void decideAllByAI();
    // What the dialog before a whole-file action says.
    Q_INVOKABLE QString applyToAllMessage(const QString& resolution) const;
    Q_INVOKABLE void startApplyToAll(const QString& resolution);
    QCoro::Task<> applyToAll(Resolution resolution);

    [[nodiscard]] static QString resolutionName(Resolution resolution);
    [[nodiscard]] static std::optional<Resolution> resolutionFromName(const QString& name);

signals:
    void fileChanged();
    void workingDirChanged();
    void isRequestingAIChanged();
    void busyChanged();
    void errorTextChanged();

private:
    void setResolution(int row, Resolution resolution);
    void decide(int row);
    void setError(const QString& text);
    void changed(int row);

    ConflictFile m_file;
    QString m_workingDir;
    bool m_requestingAI = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace pellory::devenv
