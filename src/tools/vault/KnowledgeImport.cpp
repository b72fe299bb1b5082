#include "tools/vault/KnowledgeImport.h"

#include "core/async/TaskHandle.h"
#include "core/files/TextFile.h"
#include "core/text/TextTrim.h"
#include "engine/client/MarrowbyAPI.h"

#include <QFileInfo>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::vault {

namespace {

const QString kNotes = u"02_knowledge/notes"_s;
const QString kSynthesis = u"02_knowledge/synthesis"_s;
const QString kRoot = u"02_knowledge"_s;

QString trimChars(const QString& text, QStringView chars)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && chars.contains(text.at(start)))
        ++start;
    while (end > start && chars.contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

// ---- import sheet --------------------------------------------------------

KnowledgeImportSheetModel::KnowledgeImportSheetModel(KnowledgeImport import, ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_import(std::move(import)), m_service(service), m_title(m_import.suggestedTitle),
      m_tagsText(QStringList(m_import.tags).join(u", "_s)), m_subfolder(kNotes)
{
}

void KnowledgeImportSheetModel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void KnowledgeImportSheetModel::setTagsText(const QString& text)
{
    if (text == m_tagsText)
        return;
    m_tagsText = text;
    emit changed();
}

void KnowledgeImportSheetModel::setSubfolder(const QString& folder)
{
    if (folder == m_subfolder || (folder != kNotes && folder != kSynthesis && folder != kRoot))
        return;
    m_subfolder = folder;
    emit changed();
}

void KnowledgeImportSheetModel::setIndexDescription(const QString& text)
{
    if (text == m_indexDescription)
        return;
    m_indexDescription = text;
    emit changed();
}

void KnowledgeImportSheetModel::setConfidence(double value)
{
    value = std::clamp(value, 0.5, 1.0);
    if (value == m_confidence)
        return;
    m_confidence = value;
    emit changed();
}

QString KnowledgeImportSheetModel::confidenceHint() const
{
    // Counted in slider steps: 0.55 * 100 truncates to 54 in floating point.
    const int percent = int(std::lround(m_confidence / confidenceStep)) * 5;
    return QString::number(percent) + u"% — how reliable is this content?"_s;
}

bool KnowledgeImportSheetModel::canSubmit() const
{
    return !trimBlanksAndLineBreaks(m_title).isEmpty();
}

QString KnowledgeImportSheetModel::previewText() const
{
    if (m_import.content.isEmpty())
        return u"(empty)"_s;
    if (m_import.content.size() > previewLength)
        return m_import.content.left(previewLength) + u"…"_s;
    return m_import.content;
}

QVariantList KnowledgeImportSheetModel::subfolderOptions()
{
    return {QVariantMap{{u"value"_s, kNotes}, {u"label"_s, u"notes/  — atomic facts and claims"_s}},
            QVariantMap{{u"value"_s, kSynthesis}, {u"label"_s, u"synthesis/  — combined insights"_s}},
            QVariantMap{{u"value"_s, kRoot}, {u"label"_s, u"root  — topic pages and MOCs"_s}}};
}

QList<QString> KnowledgeImportSheetModel::splitTags(const QString& text)
{
    QList<QString> tags;
    for (const QString& piece : text.split(u',')) {
        const QString tag = trimSpacesAndTabs(piece);
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

engine::NoteCreatePayload KnowledgeImportSheetModel::payload() const
{
    engine::NoteCreatePayload note;
    note.folder = m_subfolder;
    note.title = trimBlanksAndLineBreaks(m_title);
    note.content = m_import.content;
    note.tags = splitTags(m_tagsText);
    note.confidence = m_confidence;
    if (!m_indexDescription.isEmpty())
        note.indexDescription = m_indexDescription;
    return note;
}

QCoro::Task<> KnowledgeImportSheetModel::submit()
{
    QPointer<KnowledgeImportSheetModel> self(this);
    m_isSubmitting = true;
    m_errorMessage.reset();
    emit changed();
    std::optional<QString> failure;
    try {
        co_await engine::MarrowbyAPI::Vault::createNote(payload());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        m_isSubmitting = false;
        m_errorMessage = failure;
        emit changed();
        co_return;
    }
    if (QPointer<ObsidianVaultService> service = m_service)
        co_await service->loadStats();
    if (!self)
        co_return;
    // Stays submitting: the card closes the sheet.
    emit succeeded(m_title);
}

void KnowledgeImportSheetModel::startSubmit()
{
    if (m_isSubmitting || !canSubmit())
        return;
    startDetached("knowledge import", submit());
}

// ---- drop card -----------------------------------------------------------

KnowledgeDropCardModel::KnowledgeDropCardModel(QObject* parent)
    : KnowledgeDropCardModel(&ObsidianVaultService::shared(), std::chrono::seconds(4), parent)
{
}

KnowledgeDropCardModel::KnowledgeDropCardModel(ObsidianVaultService* service, std::chrono::milliseconds statusDuration,
                                               QObject* parent)
    : QObject(parent), m_service(service), m_statusDuration(statusDuration)
{
}

KnowledgeImport KnowledgeDropCardModel::parseImport(const QString& text, const QString& baseName)
{
    KnowledgeImport result;
    result.id = QUuid::createUuid();
    result.suggestedTitle = QString(baseName).replace(u'-', u' ').replace(u'_', u' ');
    QString body = text;
    if (text.startsWith(u"---"_s)) {
        const QStringList lines = text.split(u'\n');
        qsizetype closing = -1;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (trimSpacesAndTabs(lines.at(i)) == u"---"_s) {
                closing = i;
                break;
            }
        }
        if (closing > 0) {
            body = lines.mid(closing + 1).join(u'\n');
            for (qsizetype i = 1; i < closing; ++i) {
                QStringList pieces = lines.at(i).split(u':');
                if (pieces.size() < 2)
                    continue;
                for (QString& piece : pieces)
                    piece = trimSpacesAndTabs(piece);
                const QString key = pieces.takeFirst();
                const QString value = trimSpacesAndTabs(pieces.join(u':'));
                if (key == u"title"_s) {
                    result.suggestedTitle = trimChars(value, u"\"'");
                } else if (key == u"tags"_s) {
                    result.tags = KnowledgeImportSheetModel::splitTags(trimChars(value, u"[]"));
                }
            }
        }
    }
    result.content = trimBlanksAndLineBreaks(body);
    return result;
}

QString KnowledgeDropCardModel::uploadState() const
{
    switch (m_state) {
    case UploadState::success:
        return u"success"_s;
    case UploadState::error:
        return u"error"_s;
    case UploadState::idle:
        break;
    }
    return u"idle"_s;
}

QString KnowledgeDropCardModel::statusText() const
{
    switch (m_state) {
    case UploadState::success:
        return u"Added: "_s + m_statusText;
    case UploadState::error:
        return m_statusText;
    case UploadState::idle:
        break;
    }
    return {};
}

bool KnowledgeDropCardModel::handleDrop(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return false;
    const QUrl& first = urls.first();
    handleDroppedURL(first.isValid() && first.isLocalFile() ? std::optional<QUrl>(first) : std::nullopt);
    return true;
}

void KnowledgeDropCardModel::handleDroppedURL(const std::optional<QUrl>& url)
{
    if (!url || QFileInfo(url->path()).suffix().toLower() != u"md"_s) {
        showError(u"Only .md files are supported."_s);
        return;
    }
    startImportFile(*url);
}

QCoro::Task<> KnowledgeDropCardModel::importFile(QUrl url)
{
    QPointer<KnowledgeDropCardModel> self(this);
    const QString path = url.toLocalFile();
    // A dropped file may sit on a slow mount: read and parse it off the main thread.
    QFuture<std::optional<KnowledgeImport>> reading = QtConcurrent::run([path]() -> std::optional<KnowledgeImport> {
        const std::optional<QString> text = files::readUtf8(path);
        if (!text)
            return std::nullopt;
        return parseImport(*text, QFileInfo(path).completeBaseName());
    });
    std::optional<KnowledgeImport> import = co_await reading;
    if (!self)
        co_return;
    if (!import) {
        showError(u"Could not read file."_s);
        co_return;
    }
    presentImport(std::move(*import));
}

void KnowledgeDropCardModel::startImportFile(const QUrl& url)
{
    startDetached("knowledge drop", importFile(url));
}

void KnowledgeDropCardModel::setState(UploadState state, const QString& text)
{
    m_state = state;
    m_statusText = text;
    emit uploadStateChanged();
}

void KnowledgeDropCardModel::showError(const QString& message)
{
    setState(UploadState::error, message);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        if (m_state == UploadState::error)
            setState(UploadState::idle, {});
    });
    timer->start(m_statusDuration);
}

void KnowledgeDropCardModel::importSucceeded(const QString& title)
{
    setState(UploadState::success, title);
    clearSheet();
    // The sheet that reported it, current or already closed, is done.
    if (auto* sheet = qobject_cast<KnowledgeImportSheetModel*>(sender()))
        sheet->deleteLater();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        if (m_state == UploadState::success)
            setState(UploadState::idle, {});
    });
    timer->start(m_statusDuration);
}

void KnowledgeDropCardModel::cancelImport()
{
    clearSheet();
}

void KnowledgeDropCardModel::presentImport(KnowledgeImport import)
{
    clearSheet();
    m_sheet = new KnowledgeImportSheetModel(std::move(import), m_service, this);
    connect(m_sheet, &KnowledgeImportSheetModel::succeeded, this, &KnowledgeDropCardModel::importSucceeded);
    connect(m_sheet, &KnowledgeImportSheetModel::cancelled, this, &KnowledgeDropCardModel::cancelImport);
    emit importSheetChanged();
}

void KnowledgeDropCardModel::clearSheet()
{
    if (!m_sheet)
        return;
    // A sheet cancelled while its add runs still reports success: keep it alive until then.
    KnowledgeImportSheetModel* sheet = m_sheet;
    m_sheet = nullptr;
    emit importSheetChanged();
    if (!sheet->isSubmitting())
        sheet->deleteLater();
}

} // namespace pellory::vault
