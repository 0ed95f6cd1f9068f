#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <optional>
#include <cstddef>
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
// A file larger than maxBytes is refused as unreadable: none of the program's files comes near it,
// and a wrong choice in a file dialog must not fill the memory.
constexpr std::size_t kMaxReadBytes = 16u << 20;
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

}  // namespace korvane::sys
