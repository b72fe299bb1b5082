#pragma once

#include "integrations/github/GitHubRecords.h"

#include <QList>
#include <QString>

namespace pellory::github {

// One judged aspect of a pull request; `name` is unique within an analysis
// and picks the recommendation.
struct PRHealthFactor {
    QString name;
    QString description;
    int score = 0; // 0 to 100
    QString icon;  // symbol name
    bool isPositive = false;

    friend bool operator==(const PRHealthFactor&, const PRHealthFactor&) = default;
};

// The four bands of an overall score, best first.
enum class PRHealthBand { healthy, fair, needsAttention, atRisk };

// The factors of `pr` in rule order: size, files, draft, description and,
// only when the record carries a merge state, merge status.
[[nodiscard]] QList<PRHealthFactor> buildHealthFactors(const GitHubPR& pr);
// The average of the scores, remainder dropped; 0 without factors.
[[nodiscard]] int overallHealthScore(const QList<PRHealthFactor>& factors);
[[nodiscard]] PRHealthBand healthBand(int overallScore);
// "Healthy", "Fair", "Needs attention", "At risk".
[[nodiscard]] QString healthVerdict(PRHealthBand band);
// The band's summary sentence.
[[nodiscard]] QString healthSummary(PRHealthBand band);
// One sentence per factor that is not positive, in factor order.
[[nodiscard]] QStringList healthRecommendations(const QList<PRHealthFactor>& factors);

} // namespace pellory::github
