/*
 * Fills the one shared set of window sizes and texts on first request, and centres rectangles on
 * the primary screen.
 */
#include "app/AppLayout.h"

#include <memory>

CAppLayout::CAppLayout()
{
    // Set before the captions, because both append it.
    editionText = L"Orvana V2";
    productName = L"Veltrano";
    windowCaption = L"Veltrano - ";
    windowCaption += editionText;
    aboutCaption = L"关于 Veltrano - ";
    aboutCaption += editionText;
    mailAddress = L"support@veltrano.example";
    versionText = L"2. 2. 0. 0";
    // Right and bottom are exclusive: the region covers exactly 980 x 600.
    windowRegion = ::CreateRoundRectRgn(0, 0, mainWidth + 1, mainHeight + 1, 9, 9);
}

CAppLayout& GetAppLayout()
{
    static CAppLayout layout;
    return layout;
}

CRect CenterRectOnScreen(int width, int height)
{
    // On a 1920 x 1080 screen, 980 x 600 starts at (470, 240).
    const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CRect(x, y, x + width, y + height);
}
