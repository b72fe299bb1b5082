#pragma once

#include "integrations/github/GitHubRecords.h"
#include "integrations/github/workspace/PRHealth.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::github {

// State of the pull request's health tab: the report of the last analysis
// of the record it was given. Nothing is fetched; main thread.
class PRHealthSummaryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int prNumber READ prNumber NOTIFY pullRequestChanged)
    Q_PROPERTY(QString prTitle READ prTitle NOTIFY pullRequestChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY isGeneratingChanged)
    Q_PROPERTY(QVariantList factors READ factors NOTIFY factorsChanged)
    Q_PROPERTY(int overallScore READ overallScore NOTIFY overallScoreChanged)
    // "healthy", "fair", "needsAttention" or "atRisk"; the view picks the colour.
    Q_PROPERTY(QString band READ band NOTIFY overallScoreChanged)
    Q_PROPERTY(QString verdict READ verdict NOTIFY overallScoreChanged)
    Q_PROPERTY(QString aiSummary READ aiSummary NOTIFY aiSummaryChanged)
    Q_PROPERTY(QStringList recommendations READ recommendations NOTIFY recommendationsChanged)

public:
    explicit PRHealthSummaryModel(QObject* parent = nullptr);

    // A fresh report for `pr`: loading, no factors, score 0.
    void setPullRequest(const GitHubPR& pr);

    [[nodiscard]] int prNumber() const { return int(m_pr.number); }
    [[nodiscard]] QString prTitle() const { return m_pr.title; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isGenerating() const { return m_isGenerating; }
    [[nodiscard]] const QList<PRHealthFactor>& factorList() const { return m_factors; }
    [[nodiscard]] QVariantList factors() const;
    [[nodiscard]] int overallScore() const { return m_overallScore; }
    [[nodiscard]] QString band() const;
    [[nodiscard]] QString verdict() const { return healthVerdict(healthBand(m_overallScore)); }
    [[nodiscard]] QString aiSummary() const { return m_aiSummary; }
    [[nodiscard]] QStringList recommendations() const { return m_recommendations; }

    // Judges the record again and replaces the report; the loading state
    // shows while it runs.
    Q_INVOKABLE void analyzeHealth();

signals:
    void pullRequestChanged();
    void isLoadingChanged();
    void isGeneratingChanged();
    void factorsChanged();
    void overallScoreChanged();
    void aiSummaryChanged();
    void recommendationsChanged();

private:
    GitHubPR m_pr;
    bool m_isLoading = true;
    bool m_isGenerating = false;
    QList<PRHealthFactor> m_factors;
    int m_overallScore = 0;
    QString m_aiSummary;
    QStringList m_recommendations;
};

} // namespace pellory::github
