/*
 * Paints the whole client area back to front: the fill, the frame, then the local time centred
 * over both. A brush that is still null is replaced by a stock one, black for the fill and white
 * for the frame.
 */
#include <string>

#include "render/clock_output_win.h"
#include "render/plain_face.h"

namespace tw {

void PaintPlainFace(const PluginState& state, HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // The brushes exist from start step 20; a window docked earlier may paint before.
    auto* background = static_cast<HBRUSH>(state.face.backgroundBrush);
    auto* border = static_cast<HBRUSH>(state.face.borderBrush);
    FillRect(dc, &client,
             background ? background : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FrameRect(dc, &client, border ? border : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string text = PlainFaceTime(now.wHour, now.wMinute, now.wSecond);
    // Stock objects belong to the system and are not deleted. The previous font, mode and colour
    // are kept because the DC is the caller's and gets them back below.
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, state.config.textColor);
    DrawTextA(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

} // namespace tw
