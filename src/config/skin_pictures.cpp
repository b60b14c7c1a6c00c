/*
 * Both loaders zero the host's record and set its load mode before handing it to the port; they
 * differ in who keeps the name afterwards.
 */
#include "config/skin_pictures.h"

#include <cstring>

namespace tw {

void LoadPicture(PicturePort& pictures, HostPicture& picture, const char* name) {
    std::memset(&picture, 0, sizeof picture);
    picture.fileName = const_cast<char*>(name);
    picture.mode = kLoadPicture;
    pictures.Load(picture);
    picture.fileName = nullptr;
}

void LoadSkinPicture(PicturePort& pictures, HostPicture& picture, HostPicture& workCopy,
                     const char* name) {
    std::memset(&picture, 0, sizeof picture);
    picture.mode = kLoadSkin;
    char* block = pictures.AllocateName(kSkinNameBlockSize);
    // Without a block nothing is loaded: both records stay zeroed apart from the mode and, in the
    // copy, the mark.
    if (block != nullptr) {
        std::size_t n = std::strlen(name);
        // A longer name is cut to leave room for the terminator.
        if (n > kSkinNameBlockSize - 1)
            n = kSkinNameBlockSize - 1;
        std::memcpy(block, name, n);
        block[n] = '\0';
        picture.fileName = block;
        pictures.Load(picture);
    }
    std::memcpy(&workCopy, &picture, sizeof workCopy);
    workCopy.fileName = nullptr;
    workCopy.stretchCopy = -1;
}

} // namespace tw
