#include "agents/skills/SkillsViewModel.h"

#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

namespace pellory::agents {

namespace {

QString trimmedBlanksAndTabs(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && isBlank(line.at(start)))
        ++start;
    while (end > start && isBlank(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QVariantMap rowOf(const engine::EngineSkill& skill)
{
    return {
        {QStringLiteral("id"), skill.id},
        {QStringLiteral("key"), skill.key},
        {QStringLiteral("name"), skill.name},
        {QStringLiteral("description"), skill.descriptionText()},
        {QStringLiteral("hasDescription"), skill.description.has_value()},
        {QStringLiteral("runtimeText"), runtimeText(skill.runtime)},
        {QStringLiteral("runtimeIcon"), runtimeIcon(skill.runtime)},
        {QStringLiteral("promptOnly"), skill.runtime == engine::SkillRuntime::promptOnly},
        {QStringLiteral("enabled"), skill.enabled},
        {QStringLiteral("bundled"), skill.bundled},
    };
}

QVariantList rowsOf(const QList<engine::EngineSkill>& skills)
{
    QVariantList rows;
    for (const engine::EngineSkill& skill : skills)
        rows.append(rowOf(skill));
    return rows;
}

} // namespace

QString stripFrontMatter(const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (trimmedBlanksAndTabs(lines.first()) != QLatin1String("---"))
        return text;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (trimmedBlanksAndTabs(lines.at(i)) == QLatin1String("---"))
            return lines.mid(i + 1).join(QLatin1Char('\n')).trimmed();
    }
    return text;
}

QString runtimeText(engine::SkillRuntime runtime)
{
    return engine::rawValue(runtime).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString runtimeIcon(engine::SkillRuntime runtime)
{
    switch (runtime) {
    case engine::SkillRuntime::python: return QStringLiteral("chevron.left.forwardslash.chevron.right");
    case engine::SkillRuntime::node: return QStringLiteral("server.rack");
    case engine::SkillRuntime::wasm: return QStringLiteral("cpu");
    case engine::SkillRuntime::promptOnly: return QStringLiteral("text.bubble");
    case engine::SkillRuntime::native: return QStringLiteral("bolt");
    }
    return QString();
}

SkillsViewModel::SkillsViewModel(QObject* parent)
    : QObject(parent)
{
}

QList<engine::EngineSkill> SkillsViewModel::enabledSkills() const
{
    QList<engine::EngineSkill> kept;
    for (const engine::EngineSkill& skill : m_skills) {
        if (skill.enabled)
            kept.append(skill);
    }
    return kept;
}

QList<engine::EngineSkill> SkillsViewModel::bundledSkills() const
{
    QList<engine::EngineSkill> kept;
    for (const engine::EngineSkill& skill : m_skills) {
        if (skill.bundled)
            kept.append(skill);
    }
    return kept;
}

QVariantList SkillsViewModel::enabledSkillRows() const { return rowsOf(enabledSkills()); }
QVariantList SkillsViewModel::bundledSkillRows() const { return rowsOf(bundledSkills()); }

QString SkillsViewModel::enabledCountText() const
{
    return QStringLiteral("%1 enabled").arg(enabledSkills().size());
}

QVariantMap SkillsViewModel::selectedDetailMap() const
{
    if (!m_selectedDetail)
        return {};
    const engine::EngineSkillDetail& detail = *m_selectedDetail;
    QVariantList tools;
    for (const engine::SkillToolInfo& tool : detail.tools)
        tools.append(QVariantMap{{QStringLiteral("name"), tool.name},
                                 {QStringLiteral("description"), tool.description.value_or(QString())}});
    QVariantList hatches;
    for (const engine::HatchDependency& hatch : detail.requiredByHatches)
        hatches.append(QVariantMap{{QStringLiteral("hatchId"), hatch.hatchId}, {QStringLiteral("hatchName"), hatch.hatchName}});
    const QString context = detail.promptContext.value_or(QString());
    return {
        {QStringLiteral("key"), detail.key},
        {QStringLiteral("name"), detail.name},
        {QStringLiteral("description"), detail.description.value_or(QString())},
        {QStringLiteral("hasDescription"), detail.description.has_value()},
        {QStringLiteral("version"), detail.version.value_or(QString())},
        {QStringLiteral("hasVersion"), detail.version.has_value()},
        {QStringLiteral("runtimeText"), runtimeText(detail.runtime)},
        {QStringLiteral("enabled"), detail.enabled},
        {QStringLiteral("bundled"), detail.bundled},
        {QStringLiteral("tools"), tools},
        {QStringLiteral("promptContext"), context},
        {QStringLiteral("document"), stripFrontMatter(context)},
        {QStringLiteral("requiredByHatches"), hatches},
    };
}

void SkillsViewModel::setShowDetail(bool show)
{
    if (show == m_showDetail)
        return;
    m_showDetail = show;
    emit showDetailChanged();
}

void SkillsViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void SkillsViewModel::setLoadingDetail(bool loading)
{
    if (loading == m_isLoadingDetail)
        return;
    m_isLoadingDetail = loading;
    emit isLoadingDetailChanged();
}

void SkillsViewModel::setSkills(QList<engine::EngineSkill> skills)
{
    m_skills = std::move(skills);
    emit skillsChanged();
}

void SkillsViewModel::setCreateForm(const QString& name, const QString& description, const QString& prompt)
{
    m_customSkillName = name;
    m_customSkillDescription = description;
    m_customSkillPrompt = prompt;
    emit createFormChanged();
}

QCoro::Task<> SkillsViewModel::loadSkills(std::stop_token stop)
{
    if (m_isLoading)
        co_return;
    QPointer<SkillsViewModel> self(this);
    setLoading(true);
    QList<engine::EngineSkill> listed;
    try {
        listed = co_await engine::MarrowbyAPI::Skills::list(stop);
    } catch (const Cancelled&) {
        if (self)
            setLoading(false);
        throw;
    } catch (const std::exception&) {
        // An engine that is down, refuses or sends a list this client cannot
        // read (an unknown runtime fails the whole list) leaves the page empty.
        listed.clear();
    }
    if (!self)
        co_return;
    setSkills(std::move(listed));
    setLoading(false);
}

QCoro::Task<> SkillsViewModel::loadDetail(QString key, std::stop_token stop)
{
    QPointer<SkillsViewModel> self(this);
    setLoadingDetail(true);
    std::optional<engine::EngineSkillDetail> detail;
    try {
        detail = co_await engine::MarrowbyAPI::Skills::detail(key, stop);
    } catch (const Cancelled&) {
        if (self)
            setLoadingDetail(false);
        throw;
    } catch (const std::exception&) {
        detail.reset();
    }
    if (!self)
        co_return;
    m_selectedDetail = std::move(detail);
    emit selectedDetailChanged();
    if (m_selectedDetail)
        setShowDetail(true);
    setLoadingDetail(false);
}

QCoro::Task<> SkillsViewModel::createSkill()
{
    QPointer<SkillsViewModel> self(this);
    m_isCreatingSkill = true;
    emit createFormChanged();
    const QString name = m_customSkillName;
    const std::optional<QString> source = m_customSkillPrompt;
    std::optional<QString> failure;
    try {
        co_await engine::MarrowbyAPI::Skills::install(name, source);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        m_createMessage = QStringLiteral("Error: ") + *failure;
    } else {
        m_createMessage = QStringLiteral("Created \"%1\"").arg(name);
        m_customSkillName.clear();
        m_customSkillDescription.clear();
        m_customSkillPrompt.clear();
        emit createFormChanged();
        co_await loadSkills();
        if (!self)
            co_return;
    }
    m_isCreatingSkill = false;
    emit createFormChanged();
}

QCoro::Task<> SkillsViewModel::setEnabled(bool enabled)
{
    if (!m_selectedDetail)
        co_return;
    QPointer<SkillsViewModel> self(this);
    const QString key = m_selectedDetail->key;
    try {
        co_await engine::MarrowbyAPI::Skills::setEnabled(key, enabled);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        // Refused or unreachable: the reload shows the engine's state as it is.
    }
    if (!self)
        co_return;
    co_await loadSkills();
    if (self)
        setShowDetail(false);
}

void SkillsViewModel::startLoad()
{
    // A running load is left alone: the new one would be dropped anyway.
    if (m_isLoading)
        return;
    m_load = TaskHandle::start("skills load", [this](std::stop_token stop) { return loadSkills(stop); });
}

void SkillsViewModel::startLoadDetail(const QString& key)
{
    // Not exclusive: the answer that arrives last decides the record.
    startDetached("skill detail", loadDetail(key));
}

void SkillsViewModel::startCreate()
{
    if (m_isCreatingSkill || !canCreateSkill())
        return;
    startDetached("skill create", createSkill());
}

void SkillsViewModel::startSetEnabled(bool enabled)
{
    startDetached("skill switch", setEnabled(enabled));
}

} // namespace pellory::agents
