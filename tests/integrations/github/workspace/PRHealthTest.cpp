// The pull request's health: the factor rules at their edges, the score, the
// bands, the recommendations, and the tab rendered offscreen.
#include "integrations/github/workspace/PRHealth.h"
#include "integrations/github/workspace/PRHealthSummaryModel.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>

using namespace pellory::github;
using namespace Qt::StringLiterals;

namespace {

GitHubPR pr(qint64 additions, qint64 deletions, qint64 files, bool draft, std::optional<QString> body,
            std::optional<QString> mergeableState = std::nullopt)
{
    GitHubPR record;
    record.number = 8957;
    record.title = u"Tidy <b>the</b> parser"_s;
    record.additions = additions;
    record.deletions = deletions;
    record.changedFiles = files;
    record.draft = draft;
    record.body = std::move(body);
    record.mergeableState = std::move(mergeableState);
    return record;
}

} // namespace

TEST(PRHealth, SizeBandsByChangedLines)
{
    const struct {
        qint64 additions, deletions;
        int score;
    } cases[] = {{150, 49, 100}, {150, 50, 70}, {499, 0, 70}, {0, 500, 40}, {998, 1, 40}, {1000, 0, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.additions + c.deletions);
        const PRHealthFactor size = buildHealthFactors(pr(c.additions, c.deletions, 1, false, u"x"_s)).at(0);
        EXPECT_EQ(size.name, u"PR Size"_s);
        EXPECT_EQ(size.score, c.score);
        EXPECT_EQ(size.isPositive, c.score >= 70);
        EXPECT_EQ(size.icon, u"ruler"_s);
        EXPECT_EQ(size.description, u"%1 additions, %2 deletions"_s.arg(c.additions).arg(c.deletions));
    }
    // Digits never grouped.
    EXPECT_EQ(buildHealthFactors(pr(12345, 6789, 1, false, {})).at(0).description, u"12345 additions, 6789 deletions"_s);
}

TEST(PRHealth, FilesBandsAndTheirWording)
{
    const struct {
        qint64 files;
        int score;
        QString description;
    } cases[] = {{0, 100, u"0 files modified"_s},   {1, 100, u"1 file modified"_s},   {9, 100, u"9 files modified"_s},
                 {10, 70, u"10 files modified"_s},  {24, 70, u"24 files modified"_s}, {25, 40, u"25 files modified"_s},
                 {49, 40, u"49 files modified"_s},  {50, 20, u"50 files modified"_s}, {1500, 20, u"1500 files modified"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        const PRHealthFactor files = buildHealthFactors(pr(0, 0, c.files, false, u"x"_s)).at(1);
        EXPECT_EQ(files.name, u"Files Changed"_s);
        EXPECT_EQ(files.score, c.score);
        EXPECT_EQ(files.isPositive, c.score >= 70);
        EXPECT_EQ(files.description, c.description);
    }
}

TEST(PRHealth, DraftDescriptionAndMergeStateMakeFourOrFiveFactors)
{
    GitHubPR absent;
    absent.body = std::nullopt;
    const QList<PRHealthFactor> four = buildHealthFactors(absent);
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[0].description, u"0 additions, 0 deletions"_s);
    EXPECT_EQ(four[2], (PRHealthFactor{u"Ready for Review"_s, u"PR is not in draft state"_s, 100, u"checkmark.circle"_s, true}));
    EXPECT_EQ(four[3], (PRHealthFactor{u"Description"_s, u"No description provided"_s, 30, u"text.alignleft"_s, false}));

    const QList<PRHealthFactor> draft = buildHealthFactors(pr(0, 0, 0, true, u" "_s, u"clean"_s));
    ASSERT_EQ(draft.size(), 5);
    EXPECT_EQ(draft[2], (PRHealthFactor{u"Draft PR"_s, u"Still marked as draft — not ready for merge"_s, 30, u"pencil.circle"_s, false}));
    // A body of one space is a description.
    EXPECT_EQ(draft[3], (PRHealthFactor{u"Description"_s, u"PR has a description"_s, 100, u"text.alignleft"_s, true}));
    EXPECT_EQ(draft[4], (PRHealthFactor{u"Merge Status"_s, u"Ready to merge"_s, 100, u"arrow.triangle.merge"_s, true}));
    EXPECT_FALSE(buildHealthFactors(pr(0, 0, 0, false, u""_s)).at(3).isPositive);
    for (const QString& state : {u"Clean"_s, u"dirty"_s, u"unstable"_s, u""_s}) {
        const PRHealthFactor merge = buildHealthFactors(pr(0, 0, 0, false, u"x"_s, state)).at(4);
        EXPECT_EQ(merge, (PRHealthFactor{u"Merge Status"_s, u"Has conflicts or failing checks"_s, 20, u"arrow.triangle.merge"_s, false}))
            << state.toStdString();
    }
}

TEST(PRHealth, BestAndWorstPullRequests)
{
    const QList<PRHealthFactor> best = buildHealthFactors(pr(10, 5, 2, false, u"Why"_s, u"clean"_s));
    EXPECT_EQ(overallHealthScore(best), 100);
    EXPECT_TRUE(healthRecommendations(best).isEmpty());

    const QList<PRHealthFactor> worst = buildHealthFactors(pr(900, 100, 50, true, std::nullopt, u"dirty"_s));
    EXPECT_EQ(overallHealthScore(worst), 24); // (20 + 20 + 30 + 30 + 20) / 5
    EXPECT_EQ(healthBand(24), PRHealthBand::atRisk);
    EXPECT_EQ(healthRecommendations(worst),
              (QStringList{u"This PR is large. Consider splitting it into smaller, focused PRs for easier review."_s,
                           u"Many files changed. A smaller scope would make this easier to review and safer to merge."_s,
                           u"Remove draft status when you're ready for review."_s,
                           u"Add a description explaining what this PR does and why. Reviewers will thank you."_s,
                           u"Resolve conflicts or fix failing checks before requesting a review."_s}));
    // The remainder is dropped: 100, 70, 100, 30, 20.
    EXPECT_EQ(overallHealthScore(buildHealthFactors(pr(300, 0, 1, false, {}, u"blocked"_s))), 64);
}

TEST(PRHealth, BandsAtTheirEdges)
{
    const struct {
        int score;
        PRHealthBand band;
        QString verdict;
    } cases[] = {{100, PRHealthBand::healthy, u"Healthy"_s},         {80, PRHealthBand::healthy, u"Healthy"_s},
                 {79, PRHealthBand::fair, u"Fair"_s},                 {60, PRHealthBand::fair, u"Fair"_s},
                 {59, PRHealthBand::needsAttention, u"Needs attention"_s}, {40, PRHealthBand::needsAttention, u"Needs attention"_s},
                 {39, PRHealthBand::atRisk, u"At risk"_s},            {0, PRHealthBand::atRisk, u"At risk"_s},
                 {101, PRHealthBand::atRisk, u"At risk"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(healthBand(c.score), c.band);
        EXPECT_EQ(healthVerdict(c.band), c.verdict);
    }
    EXPECT_EQ(healthSummary(PRHealthBand::needsAttention),
              u"This PR needs some attention — consider breaking it down or adding a description."_s);
}

TEST(PRHealthSummaryModel, StartsLoadingAndWritesTheReportInOrder)
{
    PRHealthSummaryModel model;
    model.setPullRequest(pr(300, 0, 1, false, {}, u"blocked"_s));
    EXPECT_TRUE(model.isLoading());
    EXPECT_TRUE(model.factorList().isEmpty());
    EXPECT_EQ(model.overallScore(), 0);

    QStringList order;
    const auto record = [&order](const char* name) { return [&order, name] { order.append(QLatin1String(name)); }; };
    using M = PRHealthSummaryModel;
    QObject::connect(&model, &M::factorsChanged, &model, record("factorsChanged"));
    QObject::connect(&model, &M::overallScoreChanged, &model, record("overallScoreChanged"));
    QObject::connect(&model, &M::aiSummaryChanged, &model, record("aiSummaryChanged"));
    QObject::connect(&model, &M::recommendationsChanged, &model, record("recommendationsChanged"));
    QObject::connect(&model, &M::isLoadingChanged, &model, record("isLoadingChanged"));
    QObject::connect(&model, &M::isGeneratingChanged, &model, record("isGeneratingChanged"));
    model.analyzeHealth();
    EXPECT_EQ(order, (QStringList{"isGeneratingChanged", "isLoadingChanged", "factorsChanged", "overallScoreChanged",
                                  "aiSummaryChanged", "recommendationsChanged", "isLoadingChanged", "isGeneratingChanged"}));
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.isGenerating());
    EXPECT_EQ(model.overallScore(), 64);
    EXPECT_EQ(model.verdict(), u"Fair"_s);
    EXPECT_EQ(model.band(), u"fair"_s);
    EXPECT_EQ(model.aiSummary(), u"This PR is mostly ready but has a few things to address before merging."_s);
    EXPECT_EQ(model.recommendations().size(), 2);
}

TEST(PRHealthSummaryView, RendersTheReportWithPlainTexts)
{
    PRHealthSummaryModel model;
    model.setPullRequest(pr(900, 100, 50, true, std::nullopt, u"dirty"_s));
    pellory::test::QmlScene scene(QSize(640, 900));
    ASSERT_TRUE(scene.loadClean(QUrl(u"qrc:/Pellory/Integrations/GitHub/Workspace/PRHealthSummaryView.qml"_s),
                                {{u"model"_s, QVariant::fromValue(&model)}}));
    QObject* root = scene.rootObject();
    auto text = [&](const char* name) {
        auto* item = root->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_TRUE(item) << name;
        return item ? item->property("text").toString() : QString();
    };
    // Analysed on appearing.
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(text("healthTitle"), u"PR #8957: Tidy <b>the</b> parser"_s);
    EXPECT_EQ(root->findChild<QQuickItem*>(u"healthTitle"_s)->property("textFormat").toInt(), 0); // plain
    EXPECT_EQ(text("verdict"), u"At risk"_s);
    EXPECT_EQ(text("factorCount"), u"Based on 5 factors"_s);
    EXPECT_EQ(root->findChild<QQuickItem*>(u"scoreRing"_s)->property("score").toInt(), 24);
    EXPECT_EQ(root->findChild<QObject*>(u"factorRows"_s)->property("count").toInt(), 5);
    EXPECT_EQ(root->findChild<QObject*>(u"recommendationRows"_s)->property("count").toInt(), 5);
    EXPECT_TRUE(root->findChild<QQuickItem*>(u"recommendationsBox"_s)->isVisible());
    EXPECT_FALSE(root->findChild<QQuickItem*>(u"healthLoading"_s)->isVisible());
    scene.expectNoWarnings();
}
