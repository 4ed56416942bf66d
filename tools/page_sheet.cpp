// One contact sheet of the setting pages: every page of the page table that
// is built, created under a page host as the designer creates it and loaded
// with its table's sample element, captioned with its type id and class, on
// one PNG sheet. A page joins the sheet by being built on the table (with a
// sample); nothing here names pages.
//
//   page_sheet [output file]   (default: setting-pages.png)
//
// Runs on the memory-only backend: no display is needed.

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "model/GDataRoot.h"
#include "platform/backend/Headless.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/AfxCtrl.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/BoundPage.h"
#include "settings/SettingPages.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kPageWidth = 538;  // the designer's page host
constexpr int kPageHeight = 530;
constexpr int kCaption = 26;
constexpr int kColumns = 4;
constexpr int kGap = 6;

class QuietDesigner : public IDesignerLink {
public:
    void RefreshPreviews() override {}
    void RebuildLayerList() override {}
};

std::wstring Widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

std::string ClassName(const CDlgSettingBase& page)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(page).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(page).name();
    std::free(name);
    return out;
}

bool SavePng(Gdiplus::Bitmap& bitmap, const std::wstring& path)
{
    UINT num = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&num, &size);
    std::vector<unsigned char> info(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(info.data());
    if (num < 1 || Gdiplus::GetImageEncoders(num, size, codecs) != Gdiplus::Ok)
        return false;
    return bitmap.Save(path.c_str(), &codecs[0].Clsid) == Gdiplus::Ok;
}

struct Shot {
    std::string caption;
    std::unique_ptr<Gdiplus::Bitmap> pixels;
};

// The page of the entry with its sample loaded, as the host shows it.
Shot ShootPage(veltrano::backend::Headless& headless, const SettingPageEntry& entry)
{
    Shot shot;
    QuietDesigner designer;
    CreateDataMgr();
    g_pDataMgr->CreateResources();
    g_pDataMgr->Attach(&designer, nullptr);
    veltrano::backend::MessageRecorder recorder;
    HWND top = recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, kPageWidth, kPageHeight});
    {
        CDlgSettingCtrl host;
        host.CreateCtrl(CWnd::FromHandle(top), RECT{0, 0, kPageWidth, kPageHeight});
        CDlgSettingBase* page = entry.make();
        shot.caption = std::to_string(entry.typeId) + "  " + ClassName(*page);
        auto* bound = dynamic_cast<IBoundPage*>(page);
        auto* root = new GGauge::GDataRoot;
        root->SetBounds(0, 0, 160, 160);
        g_pDataMgr->m_pRoot = root;
        GGauge::GObject* sample = bound ? bound->MakeSample(*root, entry.typeId) : nullptr;
        if (page->Create(page->m_nIDTemplate, &host) && sample) {
            page->ShowWindow(SW_HIDE);
            g_pDataMgr->m_pDevDataMgr->RegisterPage(sample->m_typeId, page);
            g_pDataMgr->m_pDevDataMgr->ShowPageFor(sample);
            headless.RunUntilIdle();
            shot.pixels = headless.WindowPixels(top);
        } else {
            shot.caption += " (no sample)";
            delete page;
        }
        DeleteDataMgr(); // the registry deletes the page
        host.DestroyWindow();
    }
    ::DestroyWindow(top);
    headless.RunUntilIdle();
    return shot;
}

} // namespace

// fontconfig keeps its process-wide default configuration until exit; that is
// not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "setting-pages.png";
    veltrano::backend::Headless headless;
    veltrano::resources::RegisterProgramTables();
    AfxInstallDialogManager();
    std::vector<Shot> shots;
    for (const SettingPageEntry& entry : SettingPageTable())
        if (entry.make)
            shots.push_back(ShootPage(headless, entry));
    if (shots.empty()) {
        std::fprintf(stderr, "no page is built\n");
        return 1;
    }
    const int columns = int(shots.size()) < kColumns ? int(shots.size()) : kColumns;
    const int rows = (int(shots.size()) + kColumns - 1) / kColumns;
    const int cellW = kPageWidth + kGap, cellH = kPageHeight + kCaption + kGap;
    Gdiplus::Bitmap sheet(columns * cellW + kGap, rows * cellH + kGap, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&sheet);
    g.Clear(Gdiplus::Color(0xFF808890));
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::Font font(L"Verdana", 11);
    Gdiplus::SolidBrush ink{Gdiplus::Color(0xFFFFFFFF)};
    for (size_t i = 0; i < shots.size(); ++i) {
        const float x = float(kGap + int(i) % kColumns * cellW), y = float(kGap + int(i) / kColumns * cellH);
        g.DrawString(Widen(shots[i].caption).c_str(), -1, &font, Gdiplus::PointF(x, y + 4), &ink);
        if (shots[i].pixels)
            g.DrawImage(shots[i].pixels.get(), x, y + kCaption, float(kPageWidth), float(kPageHeight));
    }
    if (!SavePng(sheet, Widen(path))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s (%zu pages)\n", path.c_str(), shots.size());
    return 0;
}
