#pragma once

// Claude Code names a project folder after its working directory with every
// "/" turned into "-". These functions read such names back, and reach the
// Markdown memory files Claude Code keeps in a project's "memory" folder.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace pellory::claude {

// Whether the project folder `folderName` belongs to the directory `path`
// (a leading "~" stands for `home`): the same directory or one below it.
[[nodiscard]] bool folderMatchesPath(const QString& folderName, const QString& path, const QString& home);

// The project's name made from its folder name, for folders no application
// project matches: the path below the user's container folder.
[[nodiscard]] QString displayNameForFolder(const QString& folderName, const QString& home);

// "~/" and the path below the home folder, else the folder name itself.
[[nodiscard]] QString displayPathForFolder(const QString& folderName, const QString& home);

// A memory file that could not be saved; what() is for the user.
class MemoryFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The "md" files of <projectsRoot>/<folderName>/memory, as absolute paths,
// in code point order of their names; empty when the folder cannot be listed.
[[nodiscard]] QStringList memoryFiles(const QString& projectsRoot, const QString& folderName);
// The file's text, or none when it cannot be read or is not UTF-8.
[[nodiscard]] std::optional<QString> readMemoryFile(const QString& projectsRoot, const QString& folderName,
                                                    const QString& fileName);
// Replaces the file with `content` in one step, keeping its mode. The memory
// folder is never created. Throws MemoryFileError.
void saveMemoryFile(const QString& projectsRoot, const QString& folderName, const QString& fileName,
                    const QString& content);

} // namespace pellory::claude
