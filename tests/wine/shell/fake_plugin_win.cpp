// The shell's test plugin (see fake_plugin.h).
#include "fake_plugin.h"

#include <cstring>

#include "common/dib_info.h"

namespace {

const char kClassName[] = "FakePluginWindow";

FakePluginState state;
HINSTANCE instance = nullptr;
tw::TrayIconRecord trayRecord = {};
tw::DockRequest dockRequest = {};
tw::PluginInfo info = {
    sizeof(tw::PluginInfo), "FakePlugin", "Плагин для проверки хоста", "FakePlugin", 0, nullptr};

LRESULT CALLBACK FakeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            HBRUSH brush = CreateSolidBrush(kFakeWindowColour);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        case kFakeTrayMessage:
            if (lParam == WM_MOUSEMOVE) {
                return 0; // the real mouse passing by
            }
            ++state.trayMessages;
            state.lastTrayWParam = wParam;
            state.lastTrayLParam = lParam;
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// 16 x 16 of one colour, opaque.
HICON SolidIcon(COLORREF colour) {
    void* bits = nullptr;
    HBITMAP colours = host::CreateDib32(16, 16, &bits);
    auto* pixel = static_cast<DWORD*>(bits);
    for (int i = 0; i < 16 * 16; ++i) {
        pixel[i] = 0xFF000000u | (DWORD{GetRValue(colour)} << 16) |
                   (DWORD{GetGValue(colour)} << 8) | GetBValue(colour);
    }
    const BYTE maskBits[32] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits);
    ICONINFO iconInfo = {TRUE, 0, 0, mask, colours};
    HICON icon = CreateIconIndirect(&iconInfo);
    DeleteObject(mask);
    DeleteObject(colours);
    return icon;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        instance = module;
    }
    return TRUE;
}

extern "C" void __stdcall InitGlobalModule(tw::HostInfo* hostInfo) noexcept {
    ++state.initCalls;
    std::memcpy(&state.hostInfo, hostInfo, sizeof state.hostInfo);
    const tw::HostInfo& host = state.hostInfo;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = FakeWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    const auto hostWindow = static_cast<HWND>(host.hostWindow);
    auto* record = static_cast<tw::HostPluginRecord*>(host.pluginEntry);
    if (state.dock) {
        state.window = CreateWindowExA(
            0, kClassName, "FakePlugin", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
            static_cast<HWND>(host.taskbarWindow), nullptr, instance, nullptr);
        const auto* settings = static_cast<const tw::HostSettingsRecord*>(host.hostSettings);
        dockRequest = {};
        dockRequest.window = state.window;
        dockRequest.taskbarWindow = host.taskbarWindow;
        dockRequest.rect = {0, 0, state.dockWidth,
                            settings->taskbarThicknessA * settings->taskbarThicknessB};
        dockRequest.atEnd = state.dockEnd;
        dockRequest.reserved20 = -1;
        dockRequest.priority = state.dockPriority;
        SendMessageA(hostWindow, tw::HOST_DOCK_ITEM, 0, reinterpret_cast<LPARAM>(&dockRequest));
        GetWindowRect(state.window, &state.placed);
    } else {
        state.window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "FakePlugin", WS_POPUP, 0, 0,
                                       10, 10, nullptr, nullptr, instance, nullptr);
    }
    record->window = state.window;
    state.fullscreen = SendMessageA(hostWindow, tw::HOST_QUERY_FULLSCREEN, 0, 0);
    SendMessageA(hostWindow, tw::HOST_MODAL_BEGIN, 0, 0);
    SendMessageA(hostWindow, tw::HOST_MODAL_END, 0, 0);
    if (state.trayIcon) {
        trayRecord = {};
        trayRecord.size = sizeof trayRecord;
        trayRecord.window = state.window;
        trayRecord.id = kFakeTrayId;
        trayRecord.flags = 7;
        trayRecord.callbackMessage = kFakeTrayMessage;
        trayRecord.icon = SolidIcon(kFakeIconColour);
        std::strcpy(trayRecord.tip, kFakeTip);
        state.trayAccepted = host.trayAdd(&trayRecord);
    }
}

extern "C" void __stdcall DoneModule() noexcept {
    ++state.doneCalls;
    if (state.trayAccepted != 0) {
        state.hostInfo.trayDelete(&trayRecord);
        state.trayAccepted = 0;
    }
    if (trayRecord.icon != nullptr) {
        DestroyIcon(static_cast<HICON>(trayRecord.icon));
        trayRecord.icon = nullptr;
    }
    if (state.window != nullptr && !state.leaveWindow) {
        DestroyWindow(state.window);
        state.window = nullptr;
        UnregisterClassA(kClassName, instance);
    }
}

extern "C" tw::PluginInfo* __stdcall GetPluginInfo() noexcept {
    ++state.infoCalls;
    return &info;
}

extern "C" FakePluginState* __stdcall FakeState() noexcept {
    return &state;
}

extern "C" int __stdcall FakeMessageBox(const char* text, const char* caption,
                                        UINT style) noexcept {
    return MessageBoxA(nullptr, text, caption, style);
}
