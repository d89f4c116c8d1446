#pragma once
// The settings file: a Windows-style INI text in GBK with CR LF line ends.
// Lines the program does not understand (comments, broken lines, invalid
// GBK, unknown sections and keys) are kept byte for byte when it writes.
// A document read as UTF-8 (a file the player wrote so) writes its new
// lines in UTF-8 too.
#include "platform/result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace numpick {

class IniDocument {
public:
    static IniDocument parse(std::string_view bytes, bool utf8 = false);

    // The first matching key of the first matching section; names compare
    // without ASCII case, like the platform's private-profile lookup.
    std::optional<std::u16string> find(std::u16string_view section, std::u16string_view key) const;
    // Missing file, section or key read as the empty text.
    std::u16string get(std::u16string_view section, std::u16string_view key) const;
    // Replaces the key's line, or adds the key at the end of its section,
    // or adds the section at the end of the file.
    void set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    std::string serialize() const;
    bool empty() const { return lines_.empty(); }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string raw;
        Kind kind = Kind::Other;
        std::u16string name; // section name or key
        std::u16string value;
    };
    Line parseLine(std::string raw) const;
    std::string encode(std::u16string_view text) const;
    std::vector<Line> lines_;
    bool utf8_ = false;
};

// A value longer than this many bytes is cut, as the fixed read buffer of
// the original design does.
inline constexpr size_t kIniValueLimit = 10239;

// One lookup in a file, read afresh each time.
std::u16string iniRead(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key);
// Read the whole file, change one key, write it back atomically. A missing
// file is created.
Result<void> iniWrite(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                      std::u16string_view value);

struct IniEntry {
    // Owned: a lottery's section is made from its name ([彩种:新澳门]).
    std::u16string section;
    std::u16string_view key;
    std::u16string value;
};
// Several keys in one read-change-write, in the given order.
Result<void> iniWriteAll(const std::filesystem::path& file, const std::vector<IniEntry>& entries);

inline constexpr std::u16string_view kTrue = u"真";
inline constexpr std::u16string_view kFalse = u"假";
inline bool iniIsTrue(std::u16string_view value)
{
    return value == kTrue;
}
inline std::u16string_view iniBool(bool on)
{
    return on ? kTrue : kFalse;
}

} // namespace numpick
