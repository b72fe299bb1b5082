#include "integrations/github/workspace/PRHealth.h"

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace {

int sizeScore(qint64 lines)
{
    if (lines < 200)
        return 100;
    if (lines < 500)
        return 70;
    if (lines < 1000)
        return 40;
    return 20;
}

int filesScore(qint64 files)
{
    if (files < 10)
        return 100;
    if (files < 25)
        return 70;
    if (files < 50)
        return 40;
    return 20;
}

} // namespace

QList<PRHealthFactor> buildHealthFactors(const GitHubPR& pr)
{
    QList<PRHealthFactor> factors;
    const qint64 additions = pr.additions.value_or(0);
    const qint64 deletions = pr.deletions.value_or(0);
    const int size = sizeScore(additions + deletions);
    // Counts in plain digits, never grouped.
    factors.append({u"PR Size"_s, u"%1 additions, %2 deletions"_s.arg(additions).arg(deletions), size, u"ruler"_s,
                    size >= 70});

    const qint64 files = pr.changedFiles.value_or(0);
    const int filesValue = filesScore(files);
    factors.append({u"Files Changed"_s, u"%1 file%2 modified"_s.arg(files).arg(files == 1 ? u""_s : u"s"_s),
                    filesValue, u"doc.on.doc"_s, filesValue >= 70});

    if (pr.draft)
        factors.append({u"Draft PR"_s, u"Still marked as draft — not ready for merge"_s, 30, u"pencil.circle"_s, false});
    else
        factors.append({u"Ready for Review"_s, u"PR is not in draft state"_s, 100, u"checkmark.circle"_s, true});

    // Whitespace is a description; only an absent or empty body is not.
    if (pr.body && !pr.body->isEmpty())
        factors.append({u"Description"_s, u"PR has a description"_s, 100, u"text.alignleft"_s, true});
    else
        factors.append({u"Description"_s, u"No description provided"_s, 30, u"text.alignleft"_s, false});

    if (pr.mergeableState) {
        if (*pr.mergeableState == u"clean")
            factors.append({u"Merge Status"_s, u"Ready to merge"_s, 100, u"arrow.triangle.merge"_s, true});
        else
            factors.append({u"Merge Status"_s, u"Has conflicts or failing checks"_s, 20, u"arrow.triangle.merge"_s, false});
    }
    return factors;
}

int overallHealthScore(const QList<PRHealthFactor>& factors)
{
    if (factors.isEmpty())
        return 0;
    int sum = 0;
    for (const PRHealthFactor& factor : factors)
        sum += factor.score;
    return sum / int(factors.size());
}

PRHealthBand healthBand(int overallScore)
{
    if (overallScore >= 80 && overallScore <= 100)
        return PRHealthBand::healthy;
    if (overallScore >= 60 && overallScore <= 79)
        return PRHealthBand::fair;
    if (overallScore >= 40 && overallScore <= 59)
        return PRHealthBand::needsAttention;
    return PRHealthBand::atRisk;
}

QString healthVerdict(PRHealthBand band)
{
    switch (band) {
    case PRHealthBand::healthy:
        return u"Healthy"_s;
    case PRHealthBand::fair:
        return u"Fair"_s;
    case PRHealthBand::needsAttention:
        return u"Needs attention"_s;
    case PRHealthBand::atRisk:
        break;
    }
    return u"At risk"_s;
}

QString healthSummary(PRHealthBand band)
{
    switch (band) {
    case PRHealthBand::healthy:
        return u"This PR looks healthy and is ready for review. No major concerns detected."_s;
    case PRHealthBand::fair:
        return u"This PR is mostly ready but has a few things to address before merging."_s;
    case PRHealthBand::needsAttention:
        return u"This PR needs some attention — consider breaking it down or adding a description."_s;
    case PRHealthBand::atRisk:
        break;
    }
    return u"This PR has several health issues that should be addressed before review."_s;
}

QStringList healthRecommendations(const QList<PRHealthFactor>& factors)
{
    QStringList sentences;
    for (const PRHealthFactor& factor : factors) {
        if (factor.isPositive)
            continue;
        if (factor.name == u"PR Size")
            sentences.append(u"This PR is large. Consider splitting it into smaller, focused PRs for easier review."_s);
        else if (factor.name == u"Files Changed")
            sentences.append(u"Many files changed. A smaller scope would make this easier to review and safer to merge."_s);
        else if (factor.name == u"Draft PR")
            sentences.append(u"Remove draft status when you're ready for review."_s);
        else if (factor.name == u"Description")
            sentences.append(u"Add a description explaining what this PR does and why. Reviewers will thank you."_s);
        else if (factor.name == u"Merge Status")
            sentences.append(u"Resolve conflicts or fix failing checks before requesting a review."_s);
    }
    return sentences;
}

} // namespace pellory::github
