/*
 * Writes the last two decimal digits of each number, joined by colons: 9, 5, 7 gives "09:05:07".
 */
#include "render/plain_face.h"

namespace tw {

std::string PlainFaceTime(int hour, int minute, int second) {
    std::string text;
    for (int part : {hour, minute, second}) {
        if (!text.empty())
            text += ':';
        text += static_cast<char>('0' + part / 10 % 10);
        text += static_cast<char>('0' + part % 10);
    }
    return text;
}

} // namespace tw
