// Records shared with the Torvane host. Every field is fixed-width in the
// 32-bit build, where the layouts are checked below; natively (unit tests
// of the portable core) pointers are wider and only the names matter.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define TW_STDCALL __stdcall
#else
#define TW_STDCALL
#endif

namespace tw {

using HostHandle = void*; // window, bitmap, font, module, icon
using HostValue = std::uintptr_t;

// First-generation layout of the host's version record: the word at byte 4
// is the operating system's major version.
struct HostOsVersion {
    std::uint32_t size;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t build;
    std::uint32_t platform;
};

struct HostRect {
    std::int32_t left, top, right, bottom;
};

struct HostPoint {
    std::int32_t x, y;
};

// The tray record is the 88-byte first-generation NOTIFYICONDATAA.
struct TrayIconRecord {
    std::uint32_t size; // 88
    HostHandle window;
    std::uint32_t id;
    std::uint32_t flags; // NIF_MESSAGE | NIF_ICON | NIF_TIP
    std::uint32_t callbackMessage;
    HostHandle icon;
    char tip[64];
};

using TrayFunction = std::int32_t(TW_STDCALL*)(TrayIconRecord* record);

struct HostInfo {
    std::uint32_t reserved00;
    void* pluginEntry;        // 0x04, HostPluginRecord
    void* hostSettings;       // 0x08, HostSettingsRecord
    HostOsVersion* osVersion; // 0x0C
    std::uint32_t reserved10;
    std::uint32_t reserved14;
    HostValue configSource;   // 0x18
    HostHandle hostWindow;    // 0x1C
    HostHandle desktopWindow; // 0x20
    HostHandle taskbarWindow; // 0x24
    HostHandle tipWindow;     // 0x28
    std::uint32_t reserved2C[6];
    HostValue stretchContext; // 0x44
    std::uint32_t reserved48;
    std::int32_t* taskbarTipGuard; // 0x4C
    HostValue backdropPicture;     // 0x50
    std::uint32_t backdropFlagA;   // 0x54
    std::uint32_t backdropFlagB;   // 0x58
    HostValue backdropParam;       // 0x5C
    HostHandle hostModule;         // 0x60
    TrayFunction trayAdd;          // 0x64
    std::uint32_t reserved68;
    TrayFunction trayDelete; // 0x6C
};

constexpr std::uint32_t kPluginOnTopFlag = 0x10000;

// The host's record of one plugin; the plugin touches three fields.
struct HostPluginRecord {
    std::uint32_t flags; // 0x00
    std::uint8_t reserved04[0xA0 - 0x04];
    const char* identifier; // 0xA0
    std::uint8_t reserved_a4[0xD4 - 0xA4];
    HostHandle window; // 0xD4
};

// HostFont: a face name, then six words: size (0: none), weight, italic
// (non-zero: italic), charset, handle (filled by GetFontHandle) and flags
// (bit 0 underline, bit 1 strike-out). Sizes are points; see docs/host.md.
struct HostFont {
    char face[32];
    std::int32_t size;    // 32
    std::int32_t weight;  // 36
    std::int32_t italic;  // 40
    std::int32_t charset; // 44
    HostHandle handle;    // 48
    std::int32_t flags;   // 52
};

struct HostFontEx {
    char face[32];
    std::int32_t size;
    std::int32_t weight;
    std::int32_t italic;
    std::int32_t charset;
    HostHandle handle;
    std::uint32_t color;       // 52, 0xRRGGBB as stored
    std::int32_t shadow;       // 56
    std::uint32_t shadowColor; // 60
    std::int32_t flags;        // 64
    std::int32_t reserved[2];  // 68
};

#pragma pack(push, 1)
// The host's settings record, read only. The default font is not aligned.
struct HostSettingsRecord {
    std::uint8_t reserved00[0x50];
    char watchedText[261]; // 0x50
    HostFont defaultFont;  // 0x155
    std::uint8_t reserved18d[0x1A8 - 0x18D];
    std::int32_t taskbarThicknessA; // 0x1A8
    std::int32_t taskbarEdge;       // 0x1AC: 0 left, 1 top, 2 right, 3 bottom
    std::uint8_t reserved1b0[0x288 - 0x1B0];
    std::int32_t taskbarThicknessB; // 0x288
};
#pragma pack(pop)

// Picture kinds of HostPicture::kind.
constexpr std::int32_t kPictureNone = -1;
constexpr std::int32_t kPictureAlpha = 8;
constexpr std::int32_t kPictureThreePart = 9;
// Load modes of HostPicture::mode.
constexpr std::int32_t kLoadSkin = 1;
constexpr std::int32_t kLoadPicture = 2;

struct HostPicture {
    std::int32_t kind;     // 0
    HostHandle bitmap;     // 4, colour bitmap; non-zero when loaded
    HostHandle mask;       // 8, white = transparent; 0 for alpha pictures
    std::int32_t width;    // 12
    std::int32_t height;   // 16
    std::int32_t cutLeft;  // 20, three-part skins: width of the left part
    std::int32_t cutRight; // 24, and of the right part
    char* fileName;        // 28
    HostValue hostData;    // 32, the host's own bookkeeping
    std::int32_t reserved36;
    std::int32_t mode;        // 40
    std::int32_t stretchCopy; // 44, -1 in a stretch copy
    void* bits;               // 48, premultiplied BGRA, bottom-up
};

// The configuration context of one open-close batch; opaque to the plugin.
struct CfgHandle {
    std::uint32_t words[9];
};

struct DockRequest {
    HostHandle window;        // 0x00
    HostHandle taskbarWindow; // 0x04
    HostRect rect;            // 0x08
    std::int32_t atEnd;       // 0x18, "Taskbar Position"
    std::int32_t reserved1c;  // 0x1C, 0
    std::int32_t reserved20;  // 0x20, -1
    std::int32_t priority;    // 0x24, "Taskbar Priority" x 10
};

struct SettingRow {
    const char* key;
    std::uint32_t type;
    const char* caption;
    std::uintptr_t value;
    std::uintptr_t data1;
    std::uintptr_t data2;
};

struct PluginInfo {
    std::uint32_t size; // 24
    const char* name;
    const char* description;
    const char* section;
    std::uint32_t rowCount;
    const SettingRow* rows;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(HostOsVersion) == 20);
static_assert(offsetof(HostOsVersion, major) == 4);
static_assert(sizeof(TrayIconRecord) == 88);
static_assert(offsetof(TrayIconRecord, callbackMessage) == 16);
static_assert(offsetof(TrayIconRecord, icon) == 20);
static_assert(offsetof(TrayIconRecord, tip) == 24);

static_assert(sizeof(HostInfo) == 112);
static_assert(offsetof(HostInfo, pluginEntry) == 0x04);
static_assert(offsetof(HostInfo, hostSettings) == 0x08);
static_assert(offsetof(HostInfo, osVersion) == 0x0C);
static_assert(offsetof(HostInfo, configSource) == 0x18);
static_assert(offsetof(HostInfo, hostWindow) == 0x1C);
static_assert(offsetof(HostInfo, desktopWindow) == 0x20);
static_assert(offsetof(HostInfo, taskbarWindow) == 0x24);
static_assert(offsetof(HostInfo, tipWindow) == 0x28);
static_assert(offsetof(HostInfo, stretchContext) == 0x44);
static_assert(offsetof(HostInfo, taskbarTipGuard) == 0x4C);
static_assert(offsetof(HostInfo, backdropPicture) == 0x50);
static_assert(offsetof(HostInfo, backdropFlagA) == 0x54);
static_assert(offsetof(HostInfo, backdropFlagB) == 0x58);
static_assert(offsetof(HostInfo, backdropParam) == 0x5C);
static_assert(offsetof(HostInfo, hostModule) == 0x60);
static_assert(offsetof(HostInfo, trayAdd) == 0x64);
static_assert(offsetof(HostInfo, trayDelete) == 0x6C);

static_assert(offsetof(HostPluginRecord, flags) == 0x00);
static_assert(offsetof(HostPluginRecord, identifier) == 0xA0);
static_assert(offsetof(HostPluginRecord, window) == 0xD4);

static_assert(offsetof(HostSettingsRecord, watchedText) == 0x50);
static_assert(offsetof(HostSettingsRecord, defaultFont) == 0x155);
static_assert(offsetof(HostSettingsRecord, taskbarThicknessA) == 0x1A8);
static_assert(offsetof(HostSettingsRecord, taskbarEdge) == 0x1AC);
static_assert(offsetof(HostSettingsRecord, taskbarThicknessB) == 0x288);

static_assert(sizeof(HostPicture) == 52);
static_assert(offsetof(HostPicture, bitmap) == 4);
static_assert(offsetof(HostPicture, mask) == 8);
static_assert(offsetof(HostPicture, width) == 12);
static_assert(offsetof(HostPicture, height) == 16);
static_assert(offsetof(HostPicture, fileName) == 28);
static_assert(offsetof(HostPicture, mode) == 40);
static_assert(offsetof(HostPicture, stretchCopy) == 44);
static_assert(offsetof(HostPicture, bits) == 48);

static_assert(sizeof(HostFont) == 56);
static_assert(offsetof(HostFont, size) == 32);
static_assert(offsetof(HostFont, handle) == 48);
static_assert(sizeof(HostFontEx) == 76);
static_assert(offsetof(HostFontEx, handle) == 48);
static_assert(offsetof(HostFontEx, color) == 52);
static_assert(offsetof(HostFontEx, shadow) == 56);
static_assert(offsetof(HostFontEx, shadowColor) == 60);

static_assert(sizeof(CfgHandle) == 36);
static_assert(sizeof(DockRequest) == 40);
static_assert(offsetof(DockRequest, rect) == 0x08);
static_assert(offsetof(DockRequest, atEnd) == 0x18);
static_assert(offsetof(DockRequest, reserved1c) == 0x1C);
static_assert(offsetof(DockRequest, reserved20) == 0x20);
static_assert(offsetof(DockRequest, priority) == 0x24);

static_assert(sizeof(PluginInfo) == 24);
static_assert(offsetof(PluginInfo, rows) == 20);
static_assert(sizeof(SettingRow) == 24);
static_assert(offsetof(SettingRow, data2) == 20);
#endif

// Messages a plugin sends to HostInfo::hostWindow; wParam is always 0.
constexpr std::uint32_t HOST_QUERY_FULLSCREEN =
    0x7FBE; // reply non-zero: a full-screen app is in front
constexpr std::uint32_t HOST_OPEN_SETTINGS = 0x7FD9; // lParam: "/" and the plugin's identifier
constexpr std::uint32_t HOST_MODAL_END = 0x7FE1;
constexpr std::uint32_t HOST_MODAL_BEGIN = 0x7FE2;
constexpr std::uint32_t HOST_DOCK_ITEM = 0x7FE7; // lParam: a DockRequest
constexpr std::uint32_t HOST_DATE_TIME = 0x7FEC; // lParam: a zeroed 263-byte scratch buffer

} // namespace tw
