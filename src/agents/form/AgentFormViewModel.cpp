#include "AgentFormViewModel.h"

#include "agents/workshop/BundledTemplate.h"

namespace pellory::agents {

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::init()
{
    return std::unique_ptr<AgentFormViewModel>(new AgentFormViewModel());
}

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::initPrefilled(const BundledTemplate& bundled)
{
    auto form = init();
    form->m_name = bundled.name;
    form->m_description = bundled.description;
    form->m_model = bundled.model.model;
    form->m_tools = bundled.capabilities.tools.join(QStringLiteral(", "));
    form->m_origin = bundled.id;
    return form;
}

std::unique_ptr<AgentFormViewModel> AgentFormViewModel::initFromEngineTemplate(const engine::AgentTemplate& engineTemplate)
{
    auto form = init();
    form->m_name = engineTemplate.name;
    form->m_description = engineTemplate.description.value_or(QString());
    form->m_model = engineTemplate.model.value_or(QStringLiteral("default"));
    if (engineTemplate.skills)
        form->m_tools = engineTemplate.skills->join(QStringLiteral(", "));
    form->m_origin = engineTemplate.name;
    return form;
}

void AgentFormViewModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

QString AgentFormViewModel::title() const
{
    return m_origin.isEmpty() ? QStringLiteral("New Agent") : QStringLiteral("New Agent from Template");
}

} // namespace pellory::agents
