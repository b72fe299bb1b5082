#include "agents/workspace/WorkspaceFileEditorViewModel.h"

#include "core/async/TaskHandle.h"
#include "core/files/AtomicFile.h"
#include "core/markdown/InlineMarkdown.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <variant>

namespace pellory::agents {

namespace {

const QStringList editableExtensions = {QStringLiteral("md"),   QStringLiteral("txt"), QStringLiteral("json"),
                                        QStringLiteral("yaml"), QStringLiteral("yml"), QStringLiteral("toml")};

QString extensionOf(const WorkspaceFile& file)
{
    return QFileInfo(file.url.fileName()).suffix().toLower();
}

struct ReadOutcome {
    std::optional<QString> text;
    QString error;
};

ReadOutcome readText(const QString& path)
{
    QFile file(path);
    if (file.size() > WorkspaceFileEditorViewModel::maxEditableBytes)
        return {std::nullopt, QStringLiteral("File too large to edit here")};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, file.errorString()};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {std::nullopt, QStringLiteral("The file is not valid UTF-8 text.")};
    return {std::move(text), {}};
}

// Empty on success, else why the write failed.
QString writeText(const QString& path, const QString& text)
{
    // An atomic replace would go straight past a read-only mark; honour it.
    const QFileInfo info(path);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("The file is read-only.");
    try {
        files::writeAtomically(path, text.toUtf8());
    } catch (const files::FileWriteError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

} // namespace

WorkspaceFileEditorViewModel::WorkspaceFileEditorViewModel(WorkspaceFile file, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
{
}

bool WorkspaceFileEditorViewModel::isEditableFile(const WorkspaceFile& file)
{
    return !file.isDirectory && editableExtensions.contains(extensionOf(file));
}

bool WorkspaceFileEditorViewModel::isMarkdown() const
{
    return !m_file.isDirectory && extensionOf(m_file) == u"md";
}

void WorkspaceFileEditorViewModel::setShowPreview(bool on)
{
    if (on == m_showPreview)
        return;
    m_showPreview = on;
    emit stateChanged();
}

QString WorkspaceFileEditorViewModel::previewHtml() const
{
    return markdown::inlineToHtml(m_text);
}

void WorkspaceFileEditorViewModel::editText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    ++m_editCount;
    emit textChanged();
    if (!m_isDirty) {
        m_isDirty = true;
        emit stateChanged();
    }
}

QCoro::Task<> WorkspaceFileEditorViewModel::load()
{
    m_isLoading = true;
    m_loadError.reset();
    m_isDirty = false;
    emit stateChanged();
    // A file the editor cannot show is not read at all.
    if (!isEditable()) {
        m_isLoading = false;
        emit stateChanged();
        co_return;
    }
    const QString path = m_file.url.toLocalFile();
    QPointer<WorkspaceFileEditorViewModel> self(this);
    QFuture<ReadOutcome> reading = QtConcurrent::run([path] { return readText(path); });
    ReadOutcome outcome = co_await reading;
    if (!self)
        co_return;
    if (outcome.text) {
        m_text = std::move(*outcome.text);
        emit textChanged();
    } else {
        m_loadError = outcome.error;
    }
    m_isLoading = false;
    emit stateChanged();
}

void WorkspaceFileEditorViewModel::startLoad()
{
    startDetached("workspace file load", [this] { return load(); });
}

QCoro::Task<> WorkspaceFileEditorViewModel::save()
{
    if (!canSave())
        co_return;
    m_isSaving = true;
    m_saveError.reset();
    emit stateChanged();
    const QString text = m_text;
    const QString path = m_file.url.toLocalFile();
    const quint64 editsSaved = m_editCount;
    QPointer<WorkspaceFileEditorViewModel> self(this);
    QFuture<QString> writing = QtConcurrent::run([path, text] { return writeText(path, text); });
    const QString error = co_await writing;
    if (!self)
        co_return;
    m_isSaving = false;
    if (!error.isEmpty())
        m_saveError = QStringLiteral("Save failed: ") + error;
    else if (m_editCount == editsSaved)
        m_isDirty = false;
    emit stateChanged();
}

void WorkspaceFileEditorViewModel::startSave()
{
    startDetached("workspace file save", [this] { return save(); });
}

} // namespace pellory::agents
