#include "platform/audio/AmbientOutput.h"

#include "core/modules/LazyLibrary.h"

namespace pellory::audio {

namespace {

using MakeBackend = AmbientBackend* (*)();

// A backend from the first of `paths` that has the library; null, saying why,
// when none does.
std::unique_ptr<AmbientBackend> loadBackend(const QStringList& paths)
{
    QString error;
    auto make = reinterpret_cast<MakeBackend>(modules::resolveFromFirst(paths, kMakeAmbientBackendSymbol, &error));
    if (!make) {
        qWarning("ambient sound: the sound library could not be loaded (%s)", qPrintable(error));
        return nullptr;
    }
    return std::unique_ptr<AmbientBackend>(make());
}

} // namespace

QString ambientModuleFileName()
{
    return QStringLiteral(PELLORY_AUDIO_MODULE_NAME);
}

QStringList ambientModulePaths()
{
    return modules::libraryPaths(ambientModuleFileName(), QStringLiteral(PELLORY_AUDIO_MODULE_BUILD_PATH));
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
