#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace pellory {

enum class DiffLineType { added, removed, hunk, context };

// One line of a unified diff, prefix character included.
struct HVSimpleDiffLine {
    QString text;
    DiffLineType type = DiffLineType::context;

    bool operator==(const HVSimpleDiffLine&) const = default;
};

// Splits `diff` at every newline (a trailing newline gives a final empty line)
// and classifies each line by its start; "+++" and "---" headers are context.
[[nodiscard]] QList<HVSimpleDiffLine> parseDiffLines(const QString& diff);
[[nodiscard]] DiffLineType classifyDiffLine(QStringView line);

// The lines of one diff text for the diff view's lazily built list.
class DiffLineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString diff READ diff WRITE setDiff NOTIFY diffChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, TypeRole };

    explicit DiffLineModel(QObject* parent = nullptr);

    [[nodiscard]] QString diff() const { return m_diff; }
    void setDiff(const QString& diff);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void diffChanged();

private:
    QString m_diff;
    QList<HVSimpleDiffLine> m_lines;
};

} // namespace pellory
