#include "platform/audio/AmbientOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace pellory::audio {

namespace {

using MakeBackend = AmbientBackend* (*)();

// A backend from the first of `paths` that loads; null, saying why, when none
// does. The library stays open: QLibrary's destructor does not unload it.
std::unique_ptr<AmbientBackend> loadBackend(const QStringList& paths)
{
    QStringList failures;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path)) {
            failures << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        QLibrary library(path);
        if (!library.load()) {
            failures << library.errorString();
            continue;
        }
        auto make = reinterpret_cast<MakeBackend>(library.resolve(kMakeAmbientBackendSymbol));
        if (!make) {
            failures << library.errorString();
            continue;
        }
        return std::unique_ptr<AmbientBackend>(make());
    }
    qWarning("ambient sound: the sound library could not be loaded (%s)",
             qPrintable(failures.isEmpty() ? QStringLiteral("no place to look") : failures.join(QStringLiteral("; "))));
    return nullptr;
}

} // namespace

QString ambientModuleFileName()
{
    return QStringLiteral(PELLORY_AUDIO_MODULE_NAME);
}

QStringList ambientModulePaths()
{
    const QString name = ambientModuleFileName();
    QStringList paths;
    if (QCoreApplication::instance()) {
        const QDir here(QCoreApplication::applicationDirPath());
        paths << here.filePath(name) << QDir::cleanPath(here.filePath(QStringLiteral("../lib/pellory/") + name));
    }
    const QString binDir = qEnvironmentVariable("PELLORY_BIN_DIR");
    if (!binDir.isEmpty())
        paths << QDir(binDir).filePath(name);
    paths << QStringLiteral(PELLORY_AUDIO_MODULE_BUILD_PATH);
    paths.removeDuplicates();
    return paths;
}

AmbientOutput::AmbientOutput(QObject* parent)
    : QObject(parent)
{
}

AmbientOutput::AmbientOutput(QStringList modulePaths, QObject* parent)
    : QObject(parent)
    , m_modulePaths(std::move(modulePaths))
{
}

AmbientOutput::~AmbientOutput()
{
    if (m_backend)
        m_backend->stop();
}

AmbientBackend* AmbientOutput::backend() const
{
    if (!m_tried) {
        m_tried = true;
        // The default places are asked for only now: the application object
        // may not have existed when the output was made.
        m_backend = loadBackend(m_modulePaths.isEmpty() ? ambientModulePaths() : m_modulePaths);
    }
    return m_backend.get();
}

std::optional<OutputFormat> AmbientOutput::preferredFormat()
{
    const auto backend = loadBackend(ambientModulePaths());
    return backend ? backend->preferredFormat() : std::nullopt;
}

bool AmbientOutput::start(const OutputFormat& format, const QList<float>& samples, float volume)
{
    auto* sound = backend();
    return sound && sound->start(format, samples, volume);
}

void AmbientOutput::setVolume(float volume)
{
    if (m_backend)
        m_backend->setVolume(volume);
}

void AmbientOutput::stop()
{
    if (m_backend)
        m_backend->stop();
}

std::optional<OutputFormat> AmbientOutput::outputFormat() const
{
    auto* sound = backend();
    return sound ? sound->preferredFormat() : std::nullopt;
}

} // namespace pellory::audio
