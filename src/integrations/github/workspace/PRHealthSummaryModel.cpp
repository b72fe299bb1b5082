#include "integrations/github/workspace/PRHealthSummaryModel.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::github {

PRHealthSummaryModel::PRHealthSummaryModel(QObject* parent)
    : QObject(parent)
{
}

void PRHealthSummaryModel::setPullRequest(const GitHubPR& pr)
{
    m_pr = pr;
    m_factors.clear();
    m_overallScore = 0;
    m_aiSummary.clear();
    m_recommendations.clear();
    m_isLoading = true;
    emit pullRequestChanged();
    emit factorsChanged();
    emit overallScoreChanged();
    emit aiSummaryChanged();
    emit recommendationsChanged();
    emit isLoadingChanged();
}

QVariantList PRHealthSummaryModel::factors() const
{
    QVariantList rows;
    for (const PRHealthFactor& factor : m_factors) {
        rows.append(QVariantMap{
            {u"name"_s, factor.name},
            {u"description"_s, factor.description},
            {u"score"_s, factor.score},
            {u"icon"_s, factor.icon},
            {u"isPositive"_s, factor.isPositive},
        });
    }
    return rows;
}

QString PRHealthSummaryModel::band() const
{
    switch (healthBand(m_overallScore)) {
    case PRHealthBand::healthy:
        return u"healthy"_s;
    case PRHealthBand::fair:
        return u"fair"_s;
    case PRHealthBand::needsAttention:
        return u"needsAttention"_s;
    case PRHealthBand::atRisk:
        break;
    }
    return u"atRisk"_s;
}

void PRHealthSummaryModel::analyzeHealth()
{
    m_isGenerating = true;
    emit isGeneratingChanged();
    m_isLoading = true;
    emit isLoadingChanged();

    const QList<PRHealthFactor> factors = buildHealthFactors(m_pr);
    const int score = overallHealthScore(factors);
    // The summary is the band's sentence; nothing is sent anywhere.
    const QString summary = healthSummary(healthBand(score));
    const QStringList recommendations = healthRecommendations(factors);

    m_factors = factors;
    emit factorsChanged();
    m_overallScore = score;
    emit overallScoreChanged();
    m_aiSummary = summary;
    emit aiSummaryChanged();
    m_recommendations = recommendations;
    emit recommendationsChanged();
    m_isLoading = false;
    emit isLoadingChanged();

    m_isGenerating = false;
    emit isGeneratingChanged();
}

} // namespace pellory::github
