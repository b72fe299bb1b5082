#include "shell/splash/StartupCoordinator.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pellory {

namespace {

QString kindName(StartupLogEntry::Kind kind)
{
    switch (kind) {
    case StartupLogEntry::Kind::info:
        return QStringLiteral("info");
    case StartupLogEntry::Kind::warning:
        return QStringLiteral("warning");
    case StartupLogEntry::Kind::error:
        return QStringLiteral("error");
    }
    return {};
}

} // namespace

// --- StartupLogModel ----------------------------------------------------------

StartupLogModel::StartupLogModel(StartupCoordinator* coordinator)
    : QAbstractListModel(coordinator)
    , m_coordinator(coordinator)
{
}

int StartupLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_coordinator->logCount();
}

double StartupLogModel::opacityFactor(int age)
{
    static constexpr double factors[] = {1.0, 0.62, 0.42, 0.28};
    return age >= 0 && age < 4 ? factors[age] : 0.16;
}

QString StartupLogModel::glyph(StartupLogEntry::Kind kind, bool newest, bool failed)
{
    if (newest && !failed)
        return QStringLiteral("\u203A");
    switch (kind) {
    case StartupLogEntry::Kind::info:
        return QStringLiteral("\u00B7");
    case StartupLogEntry::Kind::warning:
        return QStringLiteral("\u26A0");
    case StartupLogEntry::Kind::error:
        return QStringLiteral("\u2715");
    }
    return {};
}

QVariant StartupLogModel::data(const QModelIndex& index, int role) const
{
    const auto& entries = m_coordinator->logEntries();
    if (!index.isValid() || index.row() < 0 || index.row() >= entries.size())
        return {};
    const StartupLogEntry& entry = entries[index.row()];
    const int age = static_cast<int>(entries.size()) - 1 - index.row();
    switch (role) {
    case TextRole:
        return entry.text;
    case KindRole:
        return kindName(entry.kind);
    case TimeTextRole:
        return QLocale().toString(entry.timestamp.time(), QLocale::ShortFormat);
    case AgeRole:
        return age;
    case OpacityFactorRole:
        return opacityFactor(age);
    case GlyphRole:
        return glyph(entry.kind, age == 0, m_coordinator->failed());
    case IsNewestRole:
        return age == 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> StartupLogModel::roleNames() const
{
    return {{TextRole, "text"},       {KindRole, "kind"},   {TimeTextRole, "timeText"}, {AgeRole, "age"},
            {OpacityFactorRole, "opacityFactor"}, {GlyphRole, "glyph"}, {IsNewestRole, "isNewest"}};
}

void StartupLogModel::appended()
{
    const int last = m_coordinator->logCount() - 1;
    beginInsertRows({}, last, last);
    endInsertRows();
    if (last > 0)
        emit dataChanged(index(0), index(last - 1), {AgeRole, OpacityFactorRole, GlyphRole, IsNewestRole});
}

void StartupLogModel::resetAll()
{
    beginResetModel();
    endResetModel();
}

void StartupLogModel::refreshAll()
{
    if (m_coordinator->logCount() > 0)
        emit dataChanged(index(0), index(m_coordinator->logCount() - 1), {GlyphRole});
}

// --- StartupCoordinator -------------------------------------------------------

StartupCoordinator::StartupCoordinator(QObject* parent)
    : QObject(parent)
    , m_logModel(this)
{
    connect(this, &StartupCoordinator::fatalErrorMessageChanged, &m_logModel, &StartupLogModel::refreshAll);
}

void StartupCoordinator::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void StartupCoordinator::setLogEntries(const QList<StartupLogEntry>& entries)
{
    m_logModel.beginResetModel();
    m_logEntries = entries;
    m_logModel.endResetModel();
    emit logEntriesChanged();
}

void StartupCoordinator::setFatalErrorMessage(const std::optional<QString>& message)
{
    if (message == m_fatalErrorMessage)
        return;
    m_fatalErrorMessage = message;
    emit fatalErrorMessageChanged();
}

void StartupCoordinator::setComplete(bool complete)
{
    if (complete == m_isComplete)
        return;
    m_isComplete = complete;
    emit isCompleteChanged();
}

int StartupCoordinator::warningCount() const
{
    return static_cast<int>(std::count_if(m_logEntries.begin(), m_logEntries.end(), [](const StartupLogEntry& entry) {
        return entry.kind == StartupLogEntry::Kind::warning;
    }));
}

void StartupCoordinator::log(const QString& text, double fraction)
{
    setProgress(std::min(std::max(m_progress, fraction), 1.0));
    addEntry(text, StartupLogEntry::Kind::info);
}

void StartupCoordinator::addEntry(const QString& text, StartupLogEntry::Kind kind)
{
    m_logEntries.append(StartupLogEntry{QUuid::createUuid(), text, kind, QDateTime::currentDateTime()});
    m_logModel.appended();
    emit logEntriesChanged();
}

QCoro::Task<> StartupCoordinator::finish(std::stop_token stop)
{
    QPointer<StartupCoordinator> self(this);
    if (!stop.stop_requested()) {
        // A precise 0.9 s; a stop ends the wait at once instead of failing it.
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        std::stop_callback early(stop, [&timer] { timer.start(0); });
        timer.start(std::chrono::milliseconds(900));
        co_await timer;
    }
    if (self)
        self->setComplete(true);
}

void StartupCoordinator::reset()
{
    setProgress(0);
    setLogEntries({});
    setFatalErrorMessage(std::nullopt);
    setComplete(false);
}

// --- SplashScreenModel --------------------------------------------------------

SplashScreenModel::SplashScreenModel(QObject* parent)
    : QObject(parent)
{
}

void SplashScreenModel::setCoordinator(StartupCoordinator* coordinator)
{
    if (coordinator == m_coordinator)
        return;
    if (m_coordinator)
        disconnect(m_coordinator, nullptr, this, nullptr);
    m_coordinator = coordinator;
    if (m_coordinator) {
        connect(m_coordinator, &StartupCoordinator::progressChanged, this, &SplashScreenModel::changed);
        connect(m_coordinator, &StartupCoordinator::logEntriesChanged, this, &SplashScreenModel::changed);
        connect(m_coordinator, &StartupCoordinator::fatalErrorMessageChanged, this, &SplashScreenModel::changed);
        connect(m_coordinator, &StartupCoordinator::isCompleteChanged, this, &SplashScreenModel::changed);
        connect(m_coordinator, &QObject::destroyed, this, [this] {
            m_coordinator = nullptr;
            emit coordinatorChanged();
            emit changed();
        });
    }
    emit coordinatorChanged();
    emit changed();
}

QString SplashScreenModel::percentText(double progress)
{
    return QString::number(static_cast<qint64>(std::trunc(progress * 100.0))) + QLatin1Char('%');
}

QString SplashScreenModel::warningSummary(int count)
{
    return QString::number(count) + QStringLiteral(" startup warning") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" \u2014 check integrations");
}

QString SplashScreenModel::percentText() const
{
    return percentText(m_coordinator ? m_coordinator->progress() : 0.0);
}

QString SplashScreenModel::statusText() const
{
    if (!m_coordinator || m_coordinator->logEntries().isEmpty())
        return QStringLiteral(" ");
    return m_coordinator->logEntries().constLast().text;
}

bool SplashScreenModel::showWarningSummary() const
{
    return m_coordinator && !m_coordinator->failed() && m_coordinator->warningCount() >= 1
        && m_coordinator->progress() >= 1.0;
}

QString SplashScreenModel::warningSummary() const
{
    return warningSummary(m_coordinator ? m_coordinator->warningCount() : 0);
}

QString SplashScreenModel::failureText() const
{
    if (!m_coordinator || !m_coordinator->fatalErrorMessage())
        return QStringLiteral("Startup failed");
    return *m_coordinator->fatalErrorMessage();
}

bool SplashScreenModel::failed() const
{
    return m_coordinator && m_coordinator->failed();
}

bool SplashScreenModel::showPulse() const
{
    return m_coordinator && !m_coordinator->failed() && !m_coordinator->isComplete();
}

} // namespace pellory
