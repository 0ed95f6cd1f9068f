/*
 * Keeps INI text as a list of lines, so that a change rewrites or inserts one setting and leaves
 * its neighbours in place. Reads and writes both find their line through locate, which scans
 * afresh on each call, so no index can go stale after an insertion. IniDocument works in memory;
 * each read or write of IniFile loads the file into a new document, passes the call on and, for a
 * write, saves the whole text again. To change several keys with one replacement of the file, call
 * Load, edit the document, then Save.
 */
#include "platform/sys/ini_file.h"

#include <charconv>
#include <climits>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/sys/atomic_file.h"
#include "platform/sys/folders.h"

namespace korvane::sys {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text and lives no longer than that text. A string of
// blanks gives an empty view.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, whatever the locale; the bytes of other letters must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Takes off one pair, and only when both ends are the same quote. The size check keeps a lone
// quote from counting as both ends.
std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A final line break adds no empty line: "a\r\nb\n" gives "a" and "b", the same as without the
// last "\n".
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    std::string_view t = trim(line);
    // A UTF-8 byte order mark is no blank to trim. Left on, it would hide the "[" of a header in
    // the first line.
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF")
        t = trim(t.substr(3));
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    auto close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Text after the first "]" is ignored: "[ Main ] note" gives "Main". "[]" gives an empty name
    // rather than nothing, so it still ends the section above it.
    return trim(t.substr(1, close - 1));
}

// The key of a "key=value" line; comments and other lines have none.
std::optional<std::string_view> keyOf(std::string_view line, std::string_view* value = nullptr)
{
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // The first "=" divides the line, so a value may hold more of them: "a=b=c" gives key "a" and
    // value "b=c".
    auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    if (value)
        *value = trim(t.substr(eq + 1));
    return trim(t.substr(0, eq));
}

// Without sectionLine the other two members carry no meaning; keyLine is set only together with
// it.
struct Located {
    std::optional<size_t> sectionLine; // the "[section]" line
    std::optional<size_t> keyLine;     // the key's line inside it
    size_t insertAt = 0;               // where a new key of the section goes
};

// The first section of that name counts, and the first key in it.
Located locate(const std::vector<std::string>& lines, std::string_view section, std::string_view key)
{
    Located at;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto s = sectionOf(lines[i]);
        if (!s)
            continue;
        if (!sameName(*s, section))
            continue;
        at.sectionLine = i;
        // An empty section takes its first key right below the header.
        at.insertAt = i + 1;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            // Any header ends the section, even one that repeats the same name.
            if (sectionOf(lines[j]))
                break;
            // Moves past lines with content, comments included, but not past trailing blanks. With
            // the header at 3, a key at 4, a blank at 5 and the next header at 6, insertAt is 5,
            // so the blank line still separates the sections.
            if (!trim(lines[j]).empty())
                at.insertAt = j + 1;
            if (!at.keyLine) {
                auto k = keyOf(lines[j]);
                if (k && sameName(*k, key))
                    at.keyLine = j;
            }
        }
        return at;
    }
    return at;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

// Leaves value untouched when it returns false.
bool parseIniInteger(std::string_view text, int& value)
{
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // The sign goes before the base prefix is looked for, so "-$1F" reads as -31. A second
        // sign fails, as from_chars takes none for an unsigned type.
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty())
        return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // from_chars stops at the first character that is no digit; comparing end rejects "12abc"
    // instead of reading 12.
    if (ec != std::errc() || end != s.data() + s.size())
        return false;
    // The negative side reaches one further: with a 32-bit int, 2147483648 passes only after a
    // minus sign. Negating in long long keeps that value from overflowing.
    const unsigned long long limit = negative ? 1ULL + INT_MAX : static_cast<unsigned long long>(INT_MAX);
    if (magnitude > limit)
        return false;
    value = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

IniDocument::IniDocument(const std::string& text) : lines_(splitLines(text)) {}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    Located at = locate(lines_, section, key);
    if (!at.keyLine)
        return std::nullopt;
    std::string_view v;
    // locate has already parsed this line as a key, so v is filled in here.
    keyOf(lines_[*at.keyLine], &v);
    return std::string(unquote(v));
}

int IniDocument::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    auto text = value(section, key);
    int v;
    if (text && parseIniInteger(*text, v))
        return v;
    return defaultValue;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto text = value(section, key);
    return text ? *text : std::string(defaultValue);
}

bool IniDocument::ValueExists(std::string_view section, std::string_view key) const
{
    // A key with nothing after its "=" exists too.
    return value(section, key).has_value();
}

bool IniDocument::WriteInteger(std::string_view section, std::string_view key, int value)
{
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return WriteString(section, key, std::string_view(buf, static_cast<size_t>(end - buf)));
}

bool IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // Names are stored trimmed, but line breaks are looked for in the untrimmed ones, so a name
    // ending in a line break is refused rather than shortened. All checks come before the first
    // change to lines_.
    std::string_view s = trim(section), k = trim(key);
    if (s.empty() || k.empty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) ||
        s.find(']') != std::string_view::npos || k.find('=') != std::string_view::npos || k.front() == ';' ||
        k.front() == '[')
        return false;

    // Quote a value that reading would otherwise change (outer blanks or quotes).
    std::string stored(value);
    // Reading takes off just the added pair: a value that itself is "x" with its quotes is stored
    // as ""x"" and comes back with its own quotes.
    if (!value.empty() && (trim(value).size() != value.size() || unquote(value).size() != value.size()))
        stored = "\"" + stored + "\"";

    Located at = locate(lines_, s, k);
    if (at.keyLine) {
        // Keep the key as the file spells it.
        std::string name(*keyOf(lines_[*at.keyLine]));
        // The line is rebuilt, so "  Speed = 5" becomes "Speed=7" without the blanks.
        lines_[*at.keyLine] = name + "=" + stored;
    } else if (at.sectionLine) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at.insertAt), std::string(k) + "=" + stored);
    } else {
        // Sets the new section off by a blank line, unless the document is empty or already ends
        // in one.
        if (!lines_.empty() && !trim(lines_.back()).empty())
            lines_.emplace_back();
        // Appended piece by piece: "[" + std::string(s) draws a false -Wrestrict from GCC 12.
        std::string header = "[";
        header += s;
        header += ']';
        lines_.push_back(std::move(header));
        lines_.push_back(std::string(k) + "=" + stored);
    }
    return true;
}

std::string IniDocument::Text() const
{
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

IniFile::IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::optional<IniDocument> IniFile::Load(std::size_t maxBytes) const
{
    if (auto text = readWholeFile(fileName_, maxBytes))
        return IniDocument(*text);
    // Something is there that can't be read: it is not an empty file.
    if (struct stat st; ::stat(fileName_.c_str(), &st) == 0)
        return std::nullopt;
    // With nothing at that path, an empty document lets the first write create the file.
    return IniDocument();
}

bool IniFile::Save(const IniDocument& document)
{
    makeFolders(parentFolder(fileName_));
    if (!writeFileAtomic(fileName_, document.Text(), &lastError_))
        return false;
    lastError_.clear();
    return true;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    auto doc = Load();
    return doc ? doc->ReadInteger(section, key, defaultValue) : defaultValue;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto doc = Load();
    return doc ? doc->ReadString(section, key, defaultValue) : std::string(defaultValue);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    auto doc = Load();
    return doc && doc->ValueExists(section, key);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return WriteString(section, key, std::string_view(buf, static_cast<size_t>(end - buf)));
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // A file that can't be loaded stops the write here; saving a document without its lines would
    // lose them.
    auto doc = Load();
    if (!doc) {
        lastError_ = "Cannot read \"" + fileName_ + "\"";
        return false;
    }
    // The edit was made on a local document, so a refusal leaves the file as it was.
    if (!doc->WriteString(section, key, value)) {
        lastError_ = "A setting name or value that the INI file can't hold";
        return false;
    }
    return Save(*doc);
}

} // namespace korvane::sys
