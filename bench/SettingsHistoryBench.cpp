// What the undo history holds for an element with a large user picture: a
// cap showing a 4096 x 4096 picture is edited eleven times on its setting
// page (the radius typed), so that the ten-step history is full and every
// step holds two snapshots of the cap. Reported: the memory the program took
// on for those edits (resident set growth, MiB; one decoded copy of the
// picture is 64 MiB), and the time of one edit on the page (clone, byte-form
// comparison, command).

#include "app/DataMgr.h"
#include "app/DevDataMgr.h"
#include "model/CapMember.h"
#include "model/GDataRoot.h"
#include "model/GGroupLayer.h"
#include "platform/backend/Headless.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/mfc/AfxCtrl.h"
#include "rendering/GPictureHolder.h"
#include "resources/dialogs/ProgramTables.h"
#include "settings/SettingPages.h"
#include "settings/BoundPage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

class QuietDesigner : public IDesignerLink {
public:
    void RefreshPreviews() override {}
    void RebuildLayerList() override {}
};

double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_CapHistoryWithLargeUserPicture(benchmark::State& state)
{
    const int side = int(state.range(0));
    veltrano::backend::Headless headless;
    veltrano::resources::RegisterProgramTables();
    AfxInstallDialogManager();
    QuietDesigner designer;
    CreateDataMgr();
    g_pDataMgr->CreateResources();
    g_pDataMgr->Attach(&designer, nullptr);
    veltrano::backend::MessageRecorder recorder;
    HWND top = recorder.Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 538, 530});
    auto host = std::make_unique<CDlgSettingCtrl>();
    host->CreateCtrl(CWnd::FromHandle(top), RECT{0, 0, 538, 530});
    CreateSettingPages(host.get(), *g_pDataMgr->m_pDevDataMgr);

    auto* root = new GGauge::GDataRoot;
    root->SetBounds(0, 0, 160, 160);
    g_pDataMgr->m_pRoot = root;
    auto* layer = new GGauge::GGroupLayer;
    root->AddLayer(layer);
    auto* cap = new GGauge::GMemberCap;
    root->AddMember(layer, cap);
    {
        GPictureHolder picture;
        picture.Attach(new Gdiplus::Bitmap(side, side, Gdiplus::PixelFormat32bppARGB));
        {
            Gdiplus::Graphics g(picture.image);
            g.Clear(Gdiplus::Color(0xFF3070B0));
        }
        cap->SetUserPicture(&picture);
    }
    g_pDataMgr->m_pDevDataMgr->ShowPageFor(cap);
    headless.RunUntilIdle();
    auto* page = dynamic_cast<IBoundPage*>(g_pDataMgr->m_pDevDataMgr->m_pShownPage);
    CFloatEdit* radius = nullptr;
    for (size_t i = 0; page && i < page->RowCount(); ++i)
        if (page->Row(i).id == 230)
            radius = page->Control(i).number;
    if (!radius) {
        state.SkipWithError("no cap page");
        return;
    }

    int typed = 0;
    double held = 0, perEdit = 0, steps = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        const auto start = std::chrono::steady_clock::now();
        for (int edit = 0; edit < 11; ++edit) {
            const std::wstring text = std::to_wstring(10 + (typed++ % 40));
            radius->SetWindowText(text.c_str());
            radius->SendMessage(WM_CHAR, 13, 0);
        }
        const auto end = std::chrono::steady_clock::now();
        perEdit = std::chrono::duration<double, std::milli>(end - start).count() / 11;
        held = ResidentMiB() - before;
        steps = double(g_pDataMgr->m_history.UndoCount());
        // The next round starts from an empty history.
        g_pDataMgr->m_history.Clear();
    }
    state.counters["history_MiB"] = held;
    state.counters["edit_ms"] = perEdit;
    state.counters["undo_steps"] = steps;


    DeleteDataMgr();
    host->DestroyWindow();
    ::DestroyWindow(top);
}
BENCHMARK(BM_CapHistoryWithLargeUserPicture)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
