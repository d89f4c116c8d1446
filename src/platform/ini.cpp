/*
 * Reads and edits INI text as a list of lines, each holding its original bytes beside the section
 * or key found in it. Parsing sorts the lines, lookups scan them in order, and an edit replaces or
 * inserts single lines, so comments, blank lines and unrecognised text come back out with their
 * bytes intact. The file functions at the end wrap this: a read parses the file anew on each call,
 * and a write loads, edits and saves the whole document.
 */
#include "platform/ini.h"

#include "platform/files.h"
#include "platform/text.h"

namespace numpick {
namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// The result is a view into s, so the text behind it must outlive it.
std::u16string_view trim(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only A to Z are folded to lower case; other letters must match exactly.
bool sameName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

std::u16string cutValue(std::u16string value)
{
    // A unit counts for at most two bytes, so a value this short cannot pass the limit.
    if (value.size() <= kIniValueLimit / 2)
        return value;
    // Cut at a character boundary once the GBK form exceeds the limit.
    size_t bytes = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        bytes += value[i] < 0x80 ? 1 : 2;
        // If the limit were 5, two ASCII characters and two wider ones would count 1, 2, 4, 6, and
        // the value would be cut to its first three units.
        if (bytes > kIniValueLimit) {
            value.resize(i);
            break;
        }
    }
    return value;
}

} // namespace

IniDocument::Line IniDocument::parseLine(std::string raw) const
{
    Line line;
    line.raw = std::move(raw);
    // Only this decoded copy is interpreted; raw keeps the bytes, including a byte order mark, for
    // serialize().
    const std::u16string text = utf8_ ? fromUtf8(line.raw) : fromGbk(line.raw);
    std::u16string_view t = trim(text);
    // Editors on Windows start a UTF-8 file with a byte order mark.
    if (utf8_ && lines_.empty() && t.starts_with(u'\uFEFF'))
        t = trim(t.substr(1));
    if (!t.empty() && t.front() == u'[') {
        const size_t close = t.find(u']');
        if (close != std::u16string_view::npos) {
            line.kind = Kind::Section;
            line.name = std::u16string(trim(t.substr(1, close - 1)));
        }
        // A line that opens with a bracket but never closes it stops here too, so "[a=b" does not
        // become a key.
        return line;
    }
    if (!t.empty() && t.front() == u';')
        return line;
    const size_t eq = t.find(u'=');
    // The first equals sign splits the line: "a = b=c" gives the name "a" and the value "b=c". A
    // line starting with the sign has no name and is no key.
    if (eq != std::u16string_view::npos && eq > 0) {
        line.kind = Kind::Key;
        line.name = std::u16string(trim(t.substr(0, eq)));
        line.value = std::u16string(trim(t.substr(eq + 1)));
    }
    return line;
}

std::string IniDocument::encode(std::u16string_view text) const
{
    return utf8_ ? toUtf8(text) : toGbk(text);
}

IniDocument IniDocument::parse(std::string_view bytes, bool utf8)
{
    IniDocument doc;
    doc.utf8_ = utf8;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        // parseLine takes an empty lines_ to mean the first line, so each line must be added
        // before the next is parsed.
        doc.lines_.push_back(doc.parseLine(std::string(bytes.substr(start, stop - start))));
        start = next;
    }
    return doc;
}

std::optional<std::u16string> IniDocument::find(std::u16string_view section, std::u16string_view key) const
{
    bool inSection = false;
    bool seenSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Kind::Section) {
            if (seenSection && inSection)
                return std::nullopt; // only the first section of that name counts
            inSection = sameName(line.name, section);
            seenSection = seenSection || inSection;
        } else if (inSection && line.kind == Kind::Key && sameName(line.name, key)) {
            // The first of several equal keys wins, and a key with nothing after the sign gives an
            // empty string rather than nullopt.
            return cutValue(line.value);
        }
    }
    return std::nullopt;
}

std::u16string IniDocument::get(std::u16string_view section, std::u16string_view key) const
{
    return find(section, key).value_or(std::u16string());
}

void IniDocument::set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    Line keyLine;
    keyLine.kind = Kind::Key;
    keyLine.name = std::u16string(key);
    keyLine.value = std::u16string(value);
    keyLine.raw = encode(std::u16string(key) + u"=" + std::u16string(value));

    size_t sectionAt = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) {
            sectionAt = i;
            break;
        }
    }
    if (sectionAt == lines_.size()) {
        Line header;
        header.kind = Kind::Section;
        header.name = std::u16string(section);
        header.raw = encode(u"[" + std::u16string(section) + u"]");
        lines_.push_back(std::move(header));
        lines_.push_back(std::move(keyLine));
        return;
    }
    // A new key goes after the section's last key, or right after the header if there is none.
    // With the header at 2, keys at 3 and 4 and a blank line at 5, it is inserted at 5 and the
    // blank line moves down.
    size_t lastKey = sectionAt;
    for (size_t i = sectionAt + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (lines_[i].kind != Kind::Key)
            continue;
        if (sameName(lines_[i].name, key)) {
            lines_[i] = std::move(keyLine);
            return;
        }
        lastKey = i;
    }
    lines_.insert(lines_.begin() + std::ptrdiff_t(lastKey + 1), std::move(keyLine));
}

std::string IniDocument::serialize() const
{
    std::string out;
    size_t total = 0;
    for (const Line& line : lines_)
        total += line.raw.size() + 2;
    out.reserve(total);
    for (const Line& line : lines_) {
        out += line.raw;
        // Every line ends in CR LF here, even if the input used a bare LF or had no final line
        // break.
        out += "\r\n";
    }
    return out;
}

// An unreadable file, a missing key and an empty value all give an empty string.
std::u16string iniRead(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key)
{
    auto bytes = readFileBytes(file);
    if (!bytes)
        return {};
    return IniDocument::parse(*bytes).get(section, key);
}

Result<void> iniWriteAll(const std::filesystem::path& file, const std::vector<IniEntry>& entries)
{
    IniDocument doc;
    if (fileExists(file)) {
        auto bytes = readFileBytes(file);
        // Going on with an empty document would replace the existing file with just these entries.
        if (!bytes)
            return bytes.error();
        doc = IniDocument::parse(*bytes);
    }
    // Entries apply in order, so a later one for the same key wins, and all of them share one
    // save.
    for (const IniEntry& e : entries)
        doc.set(e.section, e.key, e.value);
    return writeFileAtomic(file, doc.serialize());
}

Result<void> iniWrite(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                      std::u16string_view value)
{
    return iniWriteAll(file, {IniEntry{std::u16string(section), key, std::u16string(value)}});
}

} // namespace numpick
