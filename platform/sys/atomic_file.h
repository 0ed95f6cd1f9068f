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
// the old one, which makes the target a new file (a hard link to the old one
// keeps the old content, and the new file belongs to the user who writes).
// Whatever goes wrong, the old file stays as it was and no temporary file is
// left behind (an uncommitted writer removes its own). The temporary file is
// named "." + at most 200 bytes of the target's name (cut between UTF-8
// characters) + ".tmp" + six random characters and stays locked (flock)
// while it exists; open() first removes the target's temporary files that a
// killed write left (those it can lock).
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
    int lock_ = -1; // holds the temporary file's lock from the close to the rename
    bool inPlace_ = false;
};

// Removes the temporary files of `path` (a link is followed to its file) that
// no writer holds: what writes killed half-way left. Another process's write
// in progress keeps its file locked and is never touched.
void removeStaleTemporaries(const std::string& path);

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

} // namespace korvane::sys
