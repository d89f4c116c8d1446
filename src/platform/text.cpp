#include "platform/text.h"

#include <unicode/ucnv.h>

#include <memory>

namespace numpick {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Opening a converter is costly compared with converting a short text, so
// each thread keeps one.
UConverter* gbkConverter()
{
    thread_local ConverterPtr converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("GBK", &status));
        if (U_FAILURE(status))
            return ConverterPtr();
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        return c;
    }();
    return converter.get();
}

} // namespace

std::u16string fromGbk(std::string_view bytes)
{
    std::u16string out;
    if (bytes.empty())
        return out;
    UConverter* conv = gbkConverter();
    if (!conv) {
        out.reserve(bytes.size());
        for (unsigned char c : bytes)
            out.push_back(c < 0x80 ? char16_t(c) : char16_t(0xFFFD));
        return out;
    }
    ucnv_resetToUnicode(conv);
    out.resize(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                              int32_t(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(size_t(n) + 1);
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(conv);
        n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.data(),
                          int32_t(bytes.size()), &status);
    }
    out.resize(U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING ? size_t(n) : 0);
    return out;
}

std::string toGbk(std::u16string_view text)
{
    std::string out;
    if (text.empty())
        return out;
    UConverter* conv = gbkConverter();
    if (!conv) {
        for (char16_t c : text)
            out.push_back(c < 0x80 ? char(c) : '?');
        return out;
    }
    ucnv_resetFromUnicode(conv);
    out.resize(text.size() * 2 + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.data()),
                                int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(size_t(n) + 1);
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(conv);
        n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.data()),
                            int32_t(text.size()), &status);
    }
    out.resize(U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING ? size_t(n) : 0);
    return out;
}

std::u16string decodeUtf8OrGbk(std::string_view bytes)
{
    return isValidUtf8(bytes) ? fromUtf8(bytes) : fromGbk(bytes);
}

} // namespace numpick
