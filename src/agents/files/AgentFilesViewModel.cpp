#include "AgentFilesViewModel.h"

#include "engine/client/MarrowbyAPI.h"

#include <QPointer>
#include <QVariantMap>

namespace pellory::agents {

AgentFilesViewModel::AgentFilesViewModel(QObject* parent)
    : QObject(parent)
{
}

QVariantList AgentFilesViewModel::fileRows() const
{
    QVariantList rows;
    for (const auto& file : m_files) {
        QVariantMap row{{QStringLiteral("filename"), file.filename}};
        if (file.size)
            row.insert(QStringLiteral("sizeText"), QString::number(*file.size) + QStringLiteral(" bytes"));
        rows.append(row);
    }
    return rows;
}

void AgentFilesViewModel::setEditContent(const QString& text)
{
    if (text == m_editContent)
        return;
    m_editContent = text;
    emit editContentChanged();
}

void AgentFilesViewModel::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AgentFilesViewModel::setSaving(bool saving)
{
    if (saving == m_isSaving)
        return;
    m_isSaving = saving;
    emit isSavingChanged();
}

QCoro::Task<> AgentFilesViewModel::load(QString agentId)
{
    QPointer<AgentFilesViewModel> self(this);
    if (agentId != m_agentId) {
        m_agentId = agentId;
        emit agentIdChanged();
    }
    setLoading(true);
    QList<engine::AgentFileEntry> listed;
    try {
        auto listing = engine::MarrowbyAPI::Files::list(m_agentId);
        listed = co_await std::move(listing);
    } catch (const std::exception&) {
        listed.clear();
    }
    if (!self)
        co_return;
    m_files = std::move(listed);
    emit filesChanged();
    setLoading(false);
}

QCoro::Task<> AgentFilesViewModel::selectFile(QString filename)
{
    QPointer<AgentFilesViewModel> self(this);
    std::optional<engine::AgentFileContent> read;
    try {
        auto reading = engine::MarrowbyAPI::Files::read(m_agentId, filename);
        read = co_await std::move(reading);
    } catch (const std::exception&) {
        read.reset();
    }
    if (!self || !read)
        co_return;
    m_selectedContent = std::move(read);
    emit selectedContentChanged();
    setEditContent(m_selectedContent->content);
}

QCoro::Task<> AgentFilesViewModel::save()
{
    if (!m_selectedContent)
        co_return;
    QPointer<AgentFilesViewModel> self(this);
    setSaving(true);
    try {
        auto writing = engine::MarrowbyAPI::Files::write(m_agentId, m_selectedContent->filename, m_editContent);
        co_await std::move(writing);
    } catch (const std::exception&) {
    }
    if (self)
        setSaving(false);
}

void AgentFilesViewModel::startLoad(const QString& agentId)
{
    [](QPointer<AgentFilesViewModel> self, QString id) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->load(std::move(id));
        co_await std::move(task);
    }(this, agentId);
}

void AgentFilesViewModel::startSelectFile(const QString& filename)
{
    [](QPointer<AgentFilesViewModel> self, QString name) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->selectFile(std::move(name));
        co_await std::move(task);
    }(this, filename);
}

void AgentFilesViewModel::startSave()
{
    [](QPointer<AgentFilesViewModel> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->save();
        co_await std::move(task);
    }(this);
}

} // namespace pellory::agents
