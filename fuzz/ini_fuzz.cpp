// The settings file from any bytes: parse, change a key, write, parse again.
// What was written must read back the same and survive a second round
// byte for byte.
#include "platform/ini.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using numpick::IniDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniDocument doc = IniDocument::parse(bytes);
    const std::u16string before = doc.get(u"软件设置参数", u"风格");
    doc.set(u"软件设置参数", u"置顶", u"真");
    const std::string written = doc.serialize();
    IniDocument again = IniDocument::parse(written);
    if (again.get(u"软件设置参数", u"置顶") != u"真")
        std::abort();
    if (again.get(u"软件设置参数", u"风格") != before)
        std::abort();
    if (again.serialize() != written)
        std::abort();
    return 0;
}
