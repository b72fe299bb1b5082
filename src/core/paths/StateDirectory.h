#pragma once

#include <QString>

namespace pellory {

// The engine's state directory: a trimmed, non-empty MARROWBY_STATE_DIR, else
// ".marrowby" in the user's home folder. Reads the environment on every call and
// creates nothing, so tests and the engine child process can point it elsewhere.
[[nodiscard]] QString marrowbyStateDirectory();

} // namespace pellory
