#include "agents/skills/SkillMarketplaceViewModel.h"

#include "agents/skills/SkillsMPService.h"

namespace pellory::agents {

void SkillMarketplaceViewModel::loadCached()
{
    QStringList names;
    for (const engine::SkillsMPItem& item : SkillsMPService::loadCachedSkills())
        names << item.name;
    m_names = names;
    emit changed();
}

} // namespace pellory::agents
