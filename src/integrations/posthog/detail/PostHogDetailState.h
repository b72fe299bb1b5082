#pragma once

// The PostHog detail screen's own state and the pieces its tabs are built
// from: the tabs and the experiment filter with their titles, the filter
// actions, the list orders and the loads its tabs start. The screen creates
// one with each showing; nothing of it is stored.

#include "data/integrations/IntegrationsService.h"
#include "integrations/posthog/client/PostHogService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>
#include <stop_token>

namespace pellory::posthog {

// The screen's tabs; each title is also its stored value.
enum class PostHogTab { events, featureFlags, experiments, funnels, cohorts, recordings };
inline constexpr std::array<PostHogTab, 6> allPostHogTabs{PostHogTab::events,  PostHogTab::featureFlags,
                                                          PostHogTab::experiments, PostHogTab::funnels,
                                                          PostHogTab::cohorts, PostHogTab::recordings};
[[nodiscard]] QString rawValue(PostHogTab tab);
// Exact, case-sensitive: "Insights" is the funnels tab, "insights" nothing.
[[nodiscard]] std::optional<PostHogTab> postHogTabFrom(QStringView raw);

enum class PHExperimentFilter { running, completed, draft, all };
inline constexpr std::array<PHExperimentFilter, 4> allExperimentFilters{
    PHExperimentFilter::running, PHExperimentFilter::completed, PHExperimentFilter::draft, PHExperimentFilter::all};
[[nodiscard]] QString rawValue(PHExperimentFilter filter);
[[nodiscard]] std::optional<PHExperimentFilter> experimentFilterFrom(QStringView raw);

// The experiments tab on appearance: results for each of the first five
// experiments that have none yet, one after another.
QCoro::Task<> loadMissingExperimentResults(PostHogService& service, std::stop_token stop = {});

class PostHogDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectedTab READ selectedTabText WRITE selectTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QString flagSearch READ flagSearch WRITE setFlagSearch NOTIFY flagSearchChanged)
    Q_PROPERTY(bool showActiveOnly READ showActiveOnly NOTIFY showActiveOnlyChanged)
    Q_PROPERTY(QString experimentFilter READ experimentFilterText WRITE selectExperimentFilter NOTIFY experimentFilterChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(QStringList experimentFilterTitles READ experimentFilterTitles CONSTANT)

public:
    // Over the shared client and registry.
    explicit PostHogDetailState(QObject* parent = nullptr);
    PostHogDetailState(PostHogService* service, data::IntegrationsService* registry, QObject* parent = nullptr);

    [[nodiscard]] PostHogService* phService() const { return m_phService; }
    [[nodiscard]] data::IntegrationsService* service() const { return m_service; }

    [[nodiscard]] PostHogTab selectedTab() const { return m_selectedTab; }
    [[nodiscard]] QString selectedTabText() const { return rawValue(m_selectedTab); }
    // An unknown title changes nothing.
    void selectTab(const QString& title);
    [[nodiscard]] QString flagSearch() const { return m_flagSearch; }
    void setFlagSearch(const QString& text);
    [[nodiscard]] bool showActiveOnly() const { return m_showActiveOnly; }
    [[nodiscard]] PHExperimentFilter experimentFilter() const { return m_experimentFilter; }
    [[nodiscard]] QString experimentFilterText() const { return rawValue(m_experimentFilter); }
    // An unknown title changes nothing.
    void selectExperimentFilter(const QString& title);
    [[nodiscard]] static QStringList tabTitles();
    [[nodiscard]] static QStringList experimentFilterTitles();

    // The flags tab's "Active (n)" and "All (n)" buttons.
    Q_INVOKABLE void showActiveFlags();
    Q_INVOKABLE void showAllFlags();

    // A count as "999", "1.0K" or "1.0M".
    Q_INVOKABLE [[nodiscard]] static QString formatCount(qint64 count);

    // The client's insights and cohorts in the order the screen lists them.
    [[nodiscard]] QList<PHInsightTitle> orderedInsights() const;
    [[nodiscard]] QList<PHCohort> orderedCohorts() const;

    // "Open PostHog": the integrations section, nothing else.
    Q_INVOKABLE void openIntegrationsHub() const;

signals:
    void selectedTabChanged();
    void flagSearchChanged();
    void showActiveOnlyChanged();
    void experimentFilterChanged();

private:
    void setShowActiveOnly(bool value);

    QPointer<data::IntegrationsService> m_service;
    QPointer<PostHogService> m_phService;
    PostHogTab m_selectedTab = PostHogTab::events;
    QString m_flagSearch;
    bool m_showActiveOnly = true;
    PHExperimentFilter m_experimentFilter = PHExperimentFilter::running;
};

} // namespace pellory::posthog
