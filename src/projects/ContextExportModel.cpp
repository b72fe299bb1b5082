#include "projects/ContextExportModel.h"

#include "projects/BrainServiceLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace pellory::projects {

ContextExportModel::ContextExportModel(QObject* parent)
    : QObject(parent)
{
    adoptSharedBrainServiceLater(this);
}

void ContextExportModel::setService(ProjectBrainService* service)
{
    if (relinkBrainService(m_service, m_connections, service, this,
                           {&ProjectBrainService::brainsChanged,
                            &ProjectBrainService::selectedRepoChanged}))
        emit changed();
}

void ContextExportModel::setIncludeArchitecture(bool on)
{
    if (on == m_includeArchitecture)
        return;
    m_includeArchitecture = on;
    emit changed();
}

void ContextExportModel::setIncludeRecent(bool on)
{
    if (on == m_includeRecent)
        return;
    m_includeRecent = on;
    emit changed();
}

void ContextExportModel::setIncludeStack(bool on)
{
    if (on == m_includeStack)
        return;
    m_includeStack = on;
    emit changed();
}

QString ContextExportModel::markdown() const
{
    return m_service ? m_service->exportContextMarkdown(m_includeArchitecture, m_includeRecent, m_includeStack)
                     : u"No project selected."_s;
}

int ContextExportModel::characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString ContextExportModel::lengthText() const
{
    return QString::number(characterCount(markdown())) + u" chars"_s;
}

void ContextExportModel::setCopied(bool copied)
{
    if (copied == m_copied)
        return;
    m_copied = copied;
    emit copiedChanged();
}

void ContextExportModel::copyToClipboard()
{
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(markdown());
    }
    setCopied(true);
    QTimer::singleShot(m_resetDelay, Qt::PreciseTimer, this, [this] { setCopied(false); });
}

} // namespace pellory::projects
