#pragma once

// What the weekly screen, cards and widgets show, over one WeeklyInsightService
// (the shared one unless set): the displayed report as texts, the history, the
// derived figures and the CI series, and the actions they offer.

#include "state/AppState.h"
#include "tools/weekly/WeeklyInsight.h"
#include "tools/weekly/WeeklyInsightService.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::weekly {

// The texts of one report as the views show them; "—" for unmeasured figures.
[[nodiscard]] QVariantMap reportTexts(const WeeklyInsight& insight);
// "5h" under a day, "1d" from 24 hours on.
[[nodiscard]] QString cycleHoursText(double hours);

class WeeklyInsightModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(pellory::weekly::WeeklyInsightService* service READ service WRITE setService NOTIFY serviceChanged)
    Q_PROPERTY(pellory::AppState* appState READ appState WRITE setAppState NOTIFY changed)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY changed)
    Q_PROPERTY(QVariantMap report READ report NOTIFY changed)
    Q_PROPERTY(bool hasDisplayed READ hasDisplayed NOTIFY changed)
    Q_PROPERTY(QVariantMap displayed READ displayed NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(QVariant scoreDelta READ scoreDelta NOTIFY changed)
    Q_PROPERTY(QVariant commitDelta READ commitDelta NOTIFY changed)
    Q_PROPERTY(QVariant statCommitDelta READ statCommitDelta NOTIFY changed)
    Q_PROPERTY(QString statCommitsText READ statCommitsText NOTIFY changed)
    Q_PROPERTY(bool statCommitsMuted READ statCommitsMuted NOTIFY changed)
    Q_PROPERTY(QString scoreBadgeText READ scoreBadgeText NOTIFY changed)
    Q_PROPERTY(QString streakText READ streakText NOTIFY changed)
    Q_PROPERTY(QVariantList trend READ trend NOTIFY trendChanged)

public:
    explicit WeeklyInsightModel(QObject* parent = nullptr);

    void classBegin() override {}
    // Follows the shared service when none was set.
    void componentComplete() override;

    [[nodiscard]] WeeklyInsightService* service() const;
    void setService(WeeklyInsightService* service);
    [[nodiscard]] AppState* appState() const { return m_state; }
    void setAppState(AppState* state);

    [[nodiscard]] bool isGenerating() const;
    [[nodiscard]] bool hasReport() const;
    [[nodiscard]] QVariantMap report() const;
    [[nodiscard]] bool hasDisplayed() const { return displayedInsight().has_value(); }
    [[nodiscard]] QVariantMap displayed() const;
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    // Shows history entry `index` (-1: the current report).
    void select(int index);
    [[nodiscard]] QVariantList history() const;
    // {text, symbol, isGain} or undefined.
    [[nodiscard]] QVariant scoreDelta() const;
    [[nodiscard]] QVariant commitDelta() const;
    [[nodiscard]] QVariant statCommitDelta() const;
    [[nodiscard]] QString statCommitsText() const;
    [[nodiscard]] bool statCommitsMuted() const;
    [[nodiscard]] QString scoreBadgeText() const;
    [[nodiscard]] QString streakText() const;
    [[nodiscard]] QVariantList trend() const { return m_trend; }

    // Generates this week's report (joining a run in flight).
    Q_INVOKABLE void generate();
    // The sidebar's button: back to the current report, then generate.
    Q_INVOKABLE void generateFromSidebar();
    // A view came on screen: generate when there is no current report.
    Q_INVOKABLE void appear();
    // The trend widget came on screen: as appear(), then read the 7-day series.
    Q_INVOKABLE void appearWithTrend();
    // Puts the displayed report on the clipboard as Markdown.
    Q_INVOKABLE void copyMarkdown();
    // Shows the GitHub section.
    Q_INVOKABLE void openGitHub();

signals:
    void serviceChanged();
    void changed();
    void trendChanged();

private:
    [[nodiscard]] std::optional<WeeklyInsight> displayedInsight() const;
    void loadTrend();

    QPointer<WeeklyInsightService> m_service;
    QPointer<AppState> m_state;
    int m_selected = -1;
    QVariantList m_trend;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace pellory::weekly
