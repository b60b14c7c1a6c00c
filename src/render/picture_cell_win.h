// One cell of a picture strip drawn with its transparency: an alpha
// picture is blended from its own pixels, a masked one through a cell-sized
// copy whose alpha comes from the mask.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"
#include "render/gdi_ledger.h"

namespace tw {

// Columns cell*cellWidth .. +cellWidth-1 of the picture, full height, at (x, y).
void DrawPictureCellOn(HDC dc, GdiLedger& ledger, const HostPicture& picture, int x, int y,
                       int cell, int cellWidth);

} // namespace tw
