// GDI objects made and freed through the ledger. Each is a thin call of
// its GDI function and a counter increment.
#pragma once

#include <windows.h>

#include "render/gdi_ledger.h"

namespace tw {

HDC CountedMemoryDC(GdiLedger& ledger, HDC compatibleWith);
void CountedDeleteDC(GdiLedger& ledger, HDC dc);
HDC CountedScreenDC(GdiLedger& ledger);
void CountedReleaseScreenDC(GdiLedger& ledger, HDC dc);

// A 32-bit bottom-up DIB section, cleared to 0; `bits` receives its pixels.
HBITMAP CountedDib(GdiLedger& ledger, int width, int height, void** bits);
void CountedDeleteBitmap(GdiLedger& ledger, HBITMAP bitmap);

HBRUSH CountedBrush(GdiLedger& ledger, COLORREF colour);
HPEN CountedPen(GdiLedger& ledger, COLORREF colour);
void CountedDeleteTool(GdiLedger& ledger, HGDIOBJ tool);

// A region made by someone else that we now own; and one given to the
// system (SetWindowRgn), which frees it.
void CountRegionMade(GdiLedger& ledger, HRGN region);
void CountRegionGivenAway(GdiLedger& ledger, HRGN region);

// A memory context with a DIB selected, freed in the reverse order.
struct MemorySurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    void* bits = nullptr;
    int width = 0;
    int height = 0;
};

bool MakeSurface(GdiLedger& ledger, MemorySurface& surface, HDC compatibleWith, int width,
                 int height);
void FreeSurface(GdiLedger& ledger, MemorySurface& surface);

} // namespace tw
