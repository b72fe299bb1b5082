#include "projects/brain/BrainScreenService.h"

#include "core/async/TaskHandle.h"
#include "projects/brain/RepoBrainPickerModel.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::projects {

QVariant BrainScreenService::selectedRepoValue() const
{
    const std::optional<github::GitHubRepo> repo = selectedRepo();
    if (!repo)
        return {};
    return QVariantMap{{u"id"_s, repo->id},
                       {u"name"_s, repo->name},
                       {u"fullName"_s, repo->fullName},
                       {u"description"_s, repo->description.value_or(QString())}};
}

void BrainScreenService::reanalyze()
{
    if (const std::optional<github::GitHubRepo> repo = selectedRepo())
        startAnalysis(*repo);
}

void BrainScreenService::startAnalysis(const github::GitHubRepo& repo)
{
    startDetached("brain-analysis", analyze(repo));
}

QObject* BrainScreenService::makePicker(QObject* owner)
{
    return new RepoBrainPickerModel({this, pickerAppState, pickerGitHub}, owner);
}

} // namespace pellory::projects
