#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace pellory::diff {

// What an open panel is asked for.
struct FilePickerRequest {
    bool folders = false; // folders only, else files only
    QString prompt;       // the confirm button's title; empty for the default
    QString message;
};

// The open panel behind the comparison tools; tests script it.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The chosen path, or nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> choose(FilePickerRequest request) = 0;
};

} // namespace pellory::diff
