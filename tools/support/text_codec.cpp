/*
 * Converts text between UTF-8 and CP1251 with iconv; both directions share Convert, which hands
 * the text back unchanged if iconv does not offer the pair.
 */
#include "text_codec.h"

#include <iconv.h>

#include <cerrno>

namespace tools {

namespace {

std::string Convert(const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    // A CP1251 byte grows to at most three bytes in UTF-8, and a "?" takes one for the byte it
    // replaces, so this is always enough: 10 bytes of text get 56.
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno == EILSEQ || errno == EINVAL) {
            // A character the other side lacks becomes "?", as Windows does.
            ++in;
            --inLeft;
            *outPtr++ = '?';
            --outLeft;
        } else {
            break;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string Utf8ToCp1251(const std::string& text) {
    return Convert(text, "CP1251", "UTF-8");
}
std::string Cp1251ToUtf8(const std::string& text) {
    return Convert(text, "UTF-8", "CP1251");
}

} // namespace tools
