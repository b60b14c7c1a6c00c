// LoadImageEx, FreePicture and "malloc" on real files in every format the
// host reads, and on files it cannot read.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "st_api.h"
#include "harness.h"
#include "picture_files.h"

using pictest::Argb;
using pictest::Hex;
using pictest::Image;

namespace {

constexpr std::uint32_t kMagenta = Argb(255, 255, 0, 255);

// The export is looked up by name at run time, since a plain call to malloc would reach the C
// runtime's. starter.dll must already be loaded in the process; the caller checks for null.
HostAllocFunction HostMallocExport() {
    return reinterpret_cast<HostAllocFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("starter.dll"), "malloc")));
}

// Checks what a load fills in. The name and mode are the caller's input and are not looked at
// here.
void ExpectEmpty(const tw::HostPicture& p) {
    EXPECT_EQ(p.kind, tw::kPictureNone);
    EXPECT_EQ(p.bitmap, nullptr);
    EXPECT_EQ(p.mask, nullptr);
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(p.height, 0);
    EXPECT_EQ(p.bits, nullptr);
}

// The bits at byte 48 read as the plugin reads them: bottom-up rows.
std::uint32_t BitsAt(const tw::HostPicture& p, int x, int y) {
    GdiFlush();
    // Row 0 is the top and lies last: in a 3 x 2 picture (1, 0) is index 4. Rows of 32-bit pixels
    // need no padding, so the width is also the stride.
    return static_cast<const std::uint32_t*>(p.bits)[size_t(p.height - 1 - y) * p.width + x];
}

TEST(LoadImageEx, PngWithAlphaGivesKind8WithPremultipliedBottomUpBits) {
    harness::TempDir dir;
    Image image(3, 2);
    image.At(0, 0) = Argb(128, 200, 100, 50);
    image.At(1, 0) = Argb(255, 0, 0, 255);
    image.At(2, 0) = Argb(0, 10, 20, 30);
    image.At(0, 1) = Argb(64, 255, 255, 255);
    image.At(1, 1) = Argb(129, 201, 100, 255);
    image.At(2, 1) = Argb(1, 255, 255, 255);
    const std::string path = dir.File("alpha.png");
    ASSERT_TRUE(pictest::WritePicture(path, image, pictest::Container::Png, true));

    tw::HostPicture p = pictest::Load(path);
    ASSERT_EQ(p.kind, tw::kPictureAlpha);
    EXPECT_NE(p.bitmap, nullptr);
    EXPECT_EQ(p.mask, nullptr);
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    ASSERT_NE(p.bits, nullptr);
    // Each channel is channel * alpha / 255, rounded: at alpha 129, 201 gives 101.7 and so 102. A
    // pixel of alpha 0 loses its colour and becomes 0 altogether.
    const std::uint32_t expected[2][3] = {
        {Argb(128, 100, 50, 25), Argb(255, 0, 0, 255), 0},
        {Argb(64, 64, 64, 64), Argb(129, 102, 51, 129), Argb(1, 1, 1, 1)},
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(Hex(BitsAt(p, x, y)), Hex(expected[y][x])) << x << "," << y;
    // The bits are the colour bitmap's own.
    const Image fromBitmap = pictest::ReadBitmap(static_cast<HBITMAP>(p.bitmap));
    EXPECT_EQ(Hex(fromBitmap.At(0, 0)), Hex(expected[0][0]));
    pictest::Release(p);
}

// Decoded pictures are kept by file: loading a file again gives a picture of
// its own with the same pixels, and a file rewritten on disk is decoded anew.
TEST(LoadImageEx, ALoadedFileLoadsAgainAsItsOwnPictureUntilTheFileChanges) {
    harness::TempDir dir;
    const std::string path = dir.File("kept.png");
    Image first(2, 1, Argb(255, 10, 20, 30));
    ASSERT_TRUE(pictest::WritePicture(path, first, pictest::Container::Png, true));

    tw::HostPicture a = pictest::Load(path);
    tw::HostPicture b = pictest::Load(path);
    ASSERT_EQ(a.kind, tw::kPictureAlpha);
    ASSERT_EQ(b.kind, tw::kPictureAlpha);
    EXPECT_NE(a.bitmap, b.bitmap); // each load may be drawn on alone
    EXPECT_EQ(Hex(BitsAt(b, 1, 0)), Hex(Argb(255, 10, 20, 30)));
    static_cast<std::uint32_t*>(a.bits)[0] = 0; // drawing on one leaves the other
    EXPECT_EQ(Hex(BitsAt(b, 0, 0)), Hex(Argb(255, 10, 20, 30)));

    // Another size and a later write time: a different file.
    Image second(3, 1, Argb(255, 200, 100, 0));
    ASSERT_TRUE(pictest::WritePicture(path, second, pictest::Container::Png, true));
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later;
    GetSystemTimeAsFileTime(&later);
    // One step of the high word is 2^32 units of 100 ns, about seven minutes, so the write time
    // differs even if both writes fell within one tick of the clock.
    later.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    tw::HostPicture c = pictest::Load(path);
    ASSERT_EQ(c.kind, tw::kPictureAlpha);
    EXPECT_EQ(c.width, 3);
    EXPECT_EQ(Hex(BitsAt(c, 2, 0)), Hex(Argb(255, 200, 100, 0)));
    pictest::Release(a);
    pictest::Release(b);
    pictest::Release(c);
}

// Pictures without alpha: magenta is transparent, marked white in the mask.
TEST(LoadImageEx, PicturesWithoutAlphaGetAMaskWhereTheKeyColourWas) {
    harness::TempDir dir;
    Image image(3, 2);
    image.At(0, 0) = Argb(255, 10, 20, 30);
    image.At(1, 0) = kMagenta;
    image.At(2, 0) = Argb(255, 255, 0, 254); // near the key is not the key
    image.At(0, 1) = Argb(255, 255, 255, 255);
    image.At(1, 1) = Argb(255, 0, 0, 0);
    image.At(2, 1) = kMagenta;

    struct Case {
        const char* name;
        int mode;
        bool (*write)(const std::string&, const Image&);
    } cases[] = {
        {"bmp24.bmp", tw::kLoadPicture,
         [](const std::string& f, const Image& i) {
             return harness::WriteFileBytes(f, pictest::Bmp24Bytes(i));
         }},
        {"rgb.png", tw::kLoadPicture,
         [](const std::string& f, const Image& i) {
             return pictest::WritePicture(f, i, pictest::Container::Png, false);
         }},
        // A plain picture asked for as a skin is a plain picture.
        {"skin.bmp", tw::kLoadSkin,
         [](const std::string& f, const Image& i) {
             return harness::WriteFileBytes(f, pictest::Bmp24Bytes(i));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(c.write(path, image));
        tw::HostPicture p = pictest::Load(path, c.mode);
        ASSERT_EQ(p.kind, 1);
        EXPECT_EQ(p.width, 3);
        EXPECT_EQ(p.height, 2);
        EXPECT_EQ(p.bits, nullptr);
        ASSERT_NE(p.mask, nullptr);
        const Image colour = pictest::ReadBitmap(static_cast<HBITMAP>(p.bitmap));
        const Image mask = pictest::ReadBitmap(static_cast<HBITMAP>(p.mask));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const bool key = image.At(x, y) == kMagenta;
                // The mask's top byte is left out of the comparison. Pixel (1, 0) is the key and
                // gives white; (2, 0) has blue 254 and gives black.
                EXPECT_EQ(mask.At(x, y) & 0xFFFFFF, key ? 0xFFFFFFu : 0u);
                // A key pixel becomes 0, alpha byte included, while the real black at (1, 1) keeps
                // alpha 255, so the two can be told apart.
                EXPECT_EQ(Hex(colour.At(x, y)), Hex(key ? 0u : image.At(x, y)));
            }
        }
        pictest::Release(p);
    }
}

TEST(LoadImageEx, JpegLoadsAsAnOpaquePicture) {
    harness::TempDir dir;
    Image image(16, 8, Argb(255, 40, 120, 200));
    const std::string path = dir.File("photo.jpg");
    ASSERT_TRUE(pictest::WritePicture(path, image, pictest::Container::Jpeg, false));
    tw::HostPicture p = pictest::Load(path);
    ASSERT_EQ(p.kind, 1);
    EXPECT_EQ(p.width, 16);
    EXPECT_EQ(p.height, 8);
    const Image colour = pictest::ReadBitmap(static_cast<HBITMAP>(p.bitmap));
    // Red 40, green 120, blue 200 is 0x2878C8 in the DIB, and RGB(200, 120, 40) makes that same
    // number.
    EXPECT_TRUE(harness::ColorNear(colour.At(7, 3) & 0xFFFFFF, RGB(200, 120, 40), 6))
        << Hex(colour.At(7, 3)); // lossy; the DIB's 0xRRGGBB reads as a swapped COLORREF
    EXPECT_EQ(colour.At(7, 3) >> 24, 255u);
    pictest::Release(p);
}

TEST(LoadImageEx, PalettePngWithTransparentEntriesHasAlpha) {
    harness::TempDir dir;
    const std::string path = dir.File("palette.png");
    // Entry 0 is fully transparent red and entry 1 opaque green, with one pixel of each. Alpha in
    // the palette must count as alpha, and the red must vanish in premultiplying.
    ASSERT_TRUE(
        pictest::WritePalettePng(path, 2, 1, {Argb(0, 255, 0, 0), Argb(255, 0, 255, 0)}, {0, 1}));
    tw::HostPicture p = pictest::Load(path);
    ASSERT_EQ(p.kind, tw::kPictureAlpha);
    EXPECT_EQ(Hex(BitsAt(p, 0, 0)), Hex(0));
    EXPECT_EQ(Hex(BitsAt(p, 1, 0)), Hex(Argb(255, 0, 255, 0)));
    pictest::Release(p);
}

TEST(LoadImageEx, WhatCannotBeLoadedLeavesAnEmptyPictureAndNoCrash) {
    harness::TempDir dir;
    Image image(4, 4, Argb(255, 1, 2, 3));
    ASSERT_TRUE(pictest::WritePicture(dir.File("good.png"), image, pictest::Container::Png, true));
    const std::string good = *harness::ReadFileBytes(dir.File("good.png"));
    std::string hugeBmp = pictest::Bmp24Bytes(image);
    // Bytes 18 to 25 of a BMP hold width and height as two little-endian 32-bit numbers. The
    // length 8 is given because the text contains null bytes. At 4 bytes a pixel the header claims
    // about 17 GB, more than a 32-bit size can count.
    hugeBmp.replace(18, 8, std::string("\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 8)); // 65535 x 65535
    // The cases run from broken picture data to broken .3pic text. One bad line is enough to
    // refuse a skin file: badwidth.3pic names a good picture, but its Left is not a number.
    const struct {
        const char* name;
        std::string bytes; // written unless null name
        bool write;
    } files[] = {
        {"empty.png", "", true},
        {"truncated.png", good.substr(0, good.size() / 2), true},
        {"text.png", "this is not a picture\r\n", true},
        {"text.bmp", "BM but nothing else", true},
        {"huge.bmp", hugeBmp, true},
        {"missing.png", "", false},
        {"nopicture.3pic", "Left=2\r\nRight=2\r\n", true},
        {"badwidth.3pic", "Picture=good.png\r\nLeft=two\r\n", true},
        {"nested.3pic", "Picture=other.3pic\r\n", true},
        {"noequals.3pic", "Picture good.png\r\n", true},
        {"missingpicture.3pic", "Picture=absent.png\r\n", true},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.File(f.name);
        if (f.write) {
            ASSERT_TRUE(harness::WriteFileBytes(path, f.bytes));
        }
        for (int mode : {tw::kLoadPicture, tw::kLoadSkin}) {
            tw::HostPicture p = {};
            // The record borrows this pointer, so path must outlive p. The cast is needed because
            // the field is a char*.
            p.fileName = const_cast<char*>(path.c_str());
            p.mode = mode;
            EXPECT_FALSE(LoadImageEx(&p));
            ExpectEmpty(p);
            EXPECT_EQ(p.fileName, path.c_str()); // the caller's name is left alone
            // Freeing after a failed load must do no harm. The name points into path's own buffer,
            // so it must not be freed as a block.
            FreePicture(&p);
        }
    }
    // No name at all, and a folder.
    for (const char* name : {static_cast<const char*>(nullptr), "", dir.Path().c_str()}) {
        tw::HostPicture p = {};
        p.fileName = const_cast<char*>(name);
        p.mode = tw::kLoadPicture;
        EXPECT_FALSE(LoadImageEx(&p));
        ExpectEmpty(p);
    }
    EXPECT_FALSE(LoadImageEx(nullptr));
}

TEST(LoadImageEx, RelativeNamesAreTakenInTheProgramFolder) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder = program;
    // The folder keeps its trailing backslash, so a name can be appended straight to it. With no
    // backslash at all, npos + 1 is 0 and the folder would be empty.
    folder.resize(folder.find_last_of('\\') + 1);
    // The process id keeps two test runs from using the same file in the program's folder.
    const std::string name = "tw-relative-" + std::to_string(GetCurrentProcessId()) + ".bmp";
    ASSERT_TRUE(harness::WriteFileBytes(folder + name, pictest::Bmp24Bytes(Image(2, 3))));
    // Another current folder must not matter.
    harness::TempDir elsewhere;
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    // With the current folder moved to one without the file, the name can be found just by way of
    // the program's folder.
    SetCurrentDirectoryA(elsewhere.Path().c_str());

    EXPECT_TRUE(FileExists(name.c_str()));
    tw::HostPicture p = pictest::Load(name);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 3);
    pictest::Release(p);

    // Go back before elsewhere is destroyed, as Windows does not remove a folder that is a
    // process's current one.
    SetCurrentDirectoryA(previous);
    DeleteFileA((folder + name).c_str());
}

TEST(LoadImageEx, ThreePartSkinFile) {
    harness::TempDir dir;
    Image body(10, 4, Argb(255, 0, 0, 200));
    Image glass(10, 4, Argb(128, 255, 255, 255));
    ASSERT_TRUE(pictest::WritePicture(dir.File("bar.png"), body, pictest::Container::Png, true));
    ASSERT_TRUE(pictest::WritePicture(dir.File("glass.png"), glass, pictest::Container::Png, true));
    // The two cuts together must fit the width of 10: Left=8 leaves 10 - 8 = 2, so Right=8 becomes
    // 2. An unknown key such as Future is passed over, and so are the lines starting with a
    // semicolon or a hash.
    const struct {
        const char* text;
        int cutLeft, cutRight;
    } cases[] = {
        {"; the taskbar\r\nPicture = bar.png\r\nLeft = 3\r\nRight = 2\r\nGlass = glass.png\r\n", 3,
         2},
        {"picture=\"bar.png\"\nleft=4\n", 4, 0},            // names may be quoted, keys any case
        {"Picture=bar.png\r\nLeft=8\r\nRight=8\r\n", 8, 2}, // cut to the picture's width
        {"# no cuts\r\nPicture=bar.png\r\nFuture=1\r\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every round rewrites the same file, so a result kept from the round before would give
        // the wrong cuts.
        const std::string path = dir.File("bar.3pic");
        ASSERT_TRUE(harness::WriteFileBytes(path, c.text));

        // The picture names inside the file carry no folder and are found beside the .3pic file,
        // though a relative name given to LoadImageEx itself is taken in the program's folder.
        tw::HostPicture skin = pictest::Load(path, tw::kLoadSkin);
        EXPECT_EQ(skin.kind, tw::kPictureThreePart);
        EXPECT_EQ(skin.width, 10);
        EXPECT_EQ(skin.height, 4);
        EXPECT_EQ(skin.cutLeft, c.cutLeft);
        EXPECT_EQ(skin.cutRight, c.cutRight);
        EXPECT_NE(skin.bitmap, nullptr);
        EXPECT_NE(skin.bits, nullptr); // its picture has alpha
        pictest::Release(skin);

        // As a plain picture the file is just its picture.
        tw::HostPicture plain = pictest::Load(path, tw::kLoadPicture);
        EXPECT_EQ(plain.kind, tw::kPictureAlpha);
        EXPECT_EQ(plain.width, 10);
        EXPECT_EQ(plain.cutLeft, 0);
        EXPECT_EQ(plain.cutRight, 0);
        pictest::Release(plain);
    }
}

// What the plugin does with a skin and its work copy, and its ReleasePicture.
TEST(FreePicture, FreesTheOriginalsHandlesAndNameBlockButNotACopysShared) {
    harness::TempDir dir;
    const std::string path = dir.File("skin.bmp");
    ASSERT_TRUE(harness::WriteFileBytes(path, pictest::Bmp24Bytes(Image(4, 2, kMagenta))));
    const HostAllocFunction hostMalloc = HostMallocExport();
    ASSERT_NE(hostMalloc, nullptr);

    tw::HostPicture skin = {};
    skin.mode = tw::kLoadSkin;
    // The name block must come from the host's own malloc, as FreePicture is to free it along with
    // the picture. 261 bytes hold MAX_PATH characters and a null.
    skin.fileName = static_cast<char*>(hostMalloc(261));
    ASSERT_NE(skin.fileName, nullptr);
    EXPECT_EQ(skin.fileName[260], '\0'); // zeroed
    lstrcpyA(skin.fileName, path.c_str());
    ASSERT_TRUE(LoadImageEx(&skin));
    tw::HostPicture copy = skin;
    // The copy shares both handles with skin. A null name keeps the block with the original, and a
    // stretchCopy of -1 marks the handles as not the copy's to free.
    copy.fileName = nullptr;
    copy.stretchCopy = -1;
    const HANDLE bitmap = skin.bitmap;
    const HANDLE mask = skin.mask;

    pictest::Release(copy);
    EXPECT_TRUE(pictest::IsLiveObject(bitmap));
    EXPECT_TRUE(pictest::IsLiveObject(mask));

    pictest::Release(skin);
    EXPECT_FALSE(pictest::IsLiveObject(bitmap));
    EXPECT_FALSE(pictest::IsLiveObject(mask));
    EXPECT_EQ(skin.fileName, nullptr); // the block went with the picture
    FreePicture(&skin);                // again: nothing left to free
    FreePicture(nullptr);
}

TEST(FreePicture, AloneFreesEverythingAndLeavesACallersNameAlone) {
    harness::TempDir dir;
    const std::string path = dir.File("p.png");
    ASSERT_TRUE(
        pictest::WritePicture(path, Image(2, 2, Argb(9, 9, 9, 9)), pictest::Container::Png, true));
    tw::HostPicture p = {};
    // Here the name lives in a std::string and not in a block from the host's malloc, so
    // FreePicture must tell the two apart and leave this pointer.
    p.fileName = const_cast<char*>(path.c_str());
    p.mode = tw::kLoadPicture;
    ASSERT_TRUE(LoadImageEx(&p));
    const HANDLE bitmap = p.bitmap;
    FreePicture(&p);
    EXPECT_FALSE(pictest::IsLiveObject(bitmap));
    EXPECT_EQ(p.fileName, path.c_str());
    ExpectEmpty(p);
}

// The caller's thread may have COM in either model, or none; the host
// leaves it as it was.
TEST(LoadImageEx, WorksOnThreadsWithAndWithoutComAndLeavesComAsItWas) {
    harness::TempDir dir;
    const std::string path = dir.File("p.png");
    ASSERT_TRUE(pictest::WritePicture(path, Image(2, 2, Argb(255, 1, 1, 1)),
                                      pictest::Container::Png, true));
    // 0xFFFFFFFF stands for a thread that does not start COM itself. COM's state belongs to the
    // thread, so each model gets a new one.
    for (DWORD model :
         {DWORD(0xFFFFFFFF), DWORD(COINIT_APARTMENTTHREADED), DWORD(COINIT_MULTITHREADED)}) {
        SCOPED_TRACE(model);
        int kind = 0;
        // E_FAIL is none of the three expected results, so the checks fail if the worker does not
        // get as far as setting it.
        HRESULT after = E_FAIL;
        std::thread worker([&] {
            const bool own = model != 0xFFFFFFFF;
            if (own)
                CoInitializeEx(nullptr, model);
            tw::HostPicture p = pictest::Load(path);
            kind = p.kind;
            pictest::Release(p);
            // Without COM of its own the thread still has none.
            after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            // Every success, S_FALSE included, has to be paired with a CoUninitialize;
            // RPC_E_CHANGED_MODE must not be. The thread's own start is undone separately below.
            if (SUCCEEDED(after))
                CoUninitialize();
            if (own)
                CoUninitialize();
        });
        worker.join();
        EXPECT_EQ(kind, tw::kPictureAlpha);
        // Asking for an apartment tells what the load left behind: S_OK is a first start, S_FALSE
        // a thread already in that model, RPC_E_CHANGED_MODE one in the other. S_FALSE in the
        // first case would mean that the load left COM running.
        if (model == 0xFFFFFFFF)
            EXPECT_EQ(after, S_OK);
        else if (model == COINIT_MULTITHREADED)
            EXPECT_EQ(after, RPC_E_CHANGED_MODE);
        else
            EXPECT_EQ(after, S_FALSE);
    }
}

TEST(Utilities, FileExistsAndIsPSTREmpty) {
    harness::TempDir dir;
    const std::string file = dir.File("there.txt");
    ASSERT_TRUE(harness::WriteFileBytes(file, "x"));
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists(dir.File("absent.txt").c_str()));
    EXPECT_FALSE(FileExists(dir.Path().c_str())); // a folder is not a file
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(nullptr));
    // 400 characters are more than MAX_PATH (260), so a name too long for a path must simply count
    // as absent.
    EXPECT_FALSE(FileExists(std::string(400, 'a').c_str()));

    EXPECT_TRUE(IsPSTREmpty(nullptr));
    EXPECT_TRUE(IsPSTREmpty(""));
    // Empty means null or no characters; a blank counts as text.
    EXPECT_FALSE(IsPSTREmpty(" "));
    EXPECT_FALSE(IsPSTREmpty("hour"));
}

} // namespace
