#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace pellory {

// The agent hub's sections.
enum class MarrowbySection {
    overview, agents, agentCost, parallelDispatch, skills, extensions, workflows, scheduler, channels, topology,
    engineStatus, hatch, logs, audit, sessions, settings, templates, models, a2a, cron, triggers, approvals,
    tools // the agents' tools browser, until the engine settings take it over
};

namespace marrowbysection {
[[nodiscard]] const QList<MarrowbySection>& allCases();
[[nodiscard]] QString rawValue(MarrowbySection section);
[[nodiscard]] std::optional<MarrowbySection> initRawValue(const QString& raw);
[[nodiscard]] QString title(MarrowbySection section);
[[nodiscard]] QString iconName(MarrowbySection section);
// The screen of a section (another area's placeholder until it arrives).
[[nodiscard]] std::pair<QUrl, QVariantMap> screen(MarrowbySection section);

// The hub sidebar's groups: heading (empty: not drawn) and sections, in order.
struct SectionGroup {
    QString heading;
    QList<MarrowbySection> sections;
};
[[nodiscard]] const QList<SectionGroup>& sidebarGroups();
} // namespace marrowbysection

// The hub's sidebar rows (headings and sections) and its one piece of state:
// the selected section, Overview on every visit.
class MarrowbyHubViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedSection READ selectedSectionRaw NOTIFY selectedSectionChanged)
    Q_PROPERTY(QUrl screenUrl READ screenUrl NOTIFY selectedSectionChanged)
    Q_PROPERTY(QVariantMap screenProperties READ screenProperties NOTIFY selectedSectionChanged)

public:
    enum Role { IsHeadingRole = Qt::UserRole + 1, TitleRole, IconRole, SectionRole, IsSelectedRole };

    explicit MarrowbyHubViewModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] MarrowbySection selectedSection() const { return m_selected; }
    [[nodiscard]] QString selectedSectionRaw() const { return marrowbysection::rawValue(m_selected); }
    [[nodiscard]] QUrl screenUrl() const { return marrowbysection::screen(m_selected).first; }
    [[nodiscard]] QVariantMap screenProperties() const { return marrowbysection::screen(m_selected).second; }
    Q_INVOKABLE void select(const QString& rawValue);

signals:
    void selectedSectionChanged();

private:
    struct Row {
        bool heading;
        QString title;
        std::optional<MarrowbySection> section;
    };
    QList<Row> m_rows;
    MarrowbySection m_selected = MarrowbySection::overview;
};

} // namespace pellory
