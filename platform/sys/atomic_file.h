#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <optional>
#include <string>
#include <string_view>

namespace korvane::sys {

// Replaces the file at `path` with `data`: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is renamed
// over the old one. Whatever goes wrong, the old file stays as it was and no
// temporary file is left behind. A symbolic link at `path` is followed, so the
// file it names is replaced and the link is kept. The folder must exist, and
// a name taken by anything but a regular file (a folder, a pipe) is refused.
// Returns false on failure, with a readable reason in `error` when given.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// The whole content of a regular file, or nothing when it can't be read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace korvane::sys
