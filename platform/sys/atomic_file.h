#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <optional>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvane::sys {

// Replaces one file in two steps, so that a caller can find out whether the
// file can be written before it changes anything of its own.
//
// open() makes a temporary file in the target's folder; commit() writes the
// bytes there, flushes them to the disk and renames the temporary file over
// the old one. Whatever goes wrong, the old file stays as it was and no
// temporary file is left behind (an uncommitted writer removes its own).
// A symbolic link at the target is followed, so the file it names is replaced
// and the link is kept; a replaced file keeps its permissions. The folder
// must exist; a name taken by anything but a regular file (a folder, a pipe)
// is refused, and so is an existing file the user may not write (read-only,
// whoever the user is). Where the folder takes no temporary file, an existing
// writable file is written in place instead, as a plain open for writing would.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open(const std::string& path, std::string* error = nullptr);
    bool commit(std::string_view data, std::string* error = nullptr);

private:
    void discard();
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool inPlace_ = false;
};

// Both steps at once. Returns false on failure, with a readable reason in
// `error` when given.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// The whole content of a regular file, or nothing when it can't be read.
// A file larger than maxBytes is refused as unreadable: none of the program's files comes near it,
// and a wrong choice in a file dialog must not fill the memory.
constexpr std::size_t kMaxReadBytes = 16u << 20;
// `tooLarge`, when given, tells that refusal apart from a file that can't be opened.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes = kMaxReadBytes,
                                         bool* tooLarge = nullptr);

}  // namespace korvane::sys
