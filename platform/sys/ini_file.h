#pragma once
// The settings file in the Windows INI format, with the Windows rules:
// sections and keys match without regard to case, values are trimmed and lose
// one pair of surrounding quotes, a missing or malformed value gives the
// caller's default. Every call of IniFile reads or writes the file at once; a
// write keeps all other lines and their order, ends lines with CR LF, and
// replaces the file atomically. A missing file reads as empty. IniDocument is
// the same file parsed once, for a reader of many keys.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/atomic_file.h"

namespace korvane::sys {

// The lines of one INI file, read and changed in memory.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const std::string& text);

    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // False (and nothing changed) when a name or value would break the line
    // structure (a line break in it, a key with "=", a section with "]").
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The file's text, every line ended by CR LF.
    std::string Text() const;

private:
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> lines_;
};

class IniFile {
public:
    explicit IniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    // Decimal with an optional sign, or hexadecimal after "$" or "0x"; the
    // default when the key is missing, empty, malformed or out of range.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // False (and the file untouched) when the file can't be written, or when
    // a name or value would break the line structure (a line break in it, a
    // key with "=", a section with "]").
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // The whole file, read once: empty when there is none; nothing when
    // something is there that can't be read, or is larger than maxBytes.
    std::optional<IniDocument> Load(std::size_t maxBytes = kMaxReadBytes) const;
    // Replaces the file with the document (creating its folder); false, and
    // the file untouched, when that fails. Load first: what it could not read
    // must not be replaced.
    bool Save(const IniDocument& document);

    // Why the last write failed.
    const std::string& LastError() const { return lastError_; }

private:
    std::string fileName_;
    std::string lastError_;
};

// The integer rule of ReadInteger, on a value already trimmed and unquoted.
bool parseIniInteger(std::string_view text, int& value);

} // namespace korvane::sys
