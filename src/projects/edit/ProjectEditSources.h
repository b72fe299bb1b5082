#pragma once

#include "projects/edit/ProjectEditSheetModel.h"

namespace pellory::projects {

// The app's connections and Vercel projects for an edit sheet; the sheet
// redraws its rows when either changes.
[[nodiscard]] ProjectEditSheetModel* makeAppEditSheet(const data::HVProject& project, QObject* owner);

} // namespace pellory::projects
