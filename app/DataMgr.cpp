/*
 * Holds the gauges being edited, the command history and the shared drawing resources, and reports
 * changes to the designer and the host. CreateResources belongs before Attach, which touches the
 * page registry only if it exists. An edit clears the redo list, runs, is recorded on success, and
 * then the previews and buttons are brought up to date; undo and redo finish with the same two
 * updates. Teardown empties the history before deleting the gauges, so command destructors run
 * while both gauges still exist.
 */
#include "app/DataMgr.h"

#include "app/NewGaugeInfo.h"
#include "model/GDataRoot.h"
#include "resources/PictureIds.h"
#include "widgets/SkinColorSet.h"

#include <cwchar>
#include <memory>

CDataMgr* g_pDataMgr = nullptr;

namespace {

struct SkinFontEntry {
    const wchar_t* face;
    LONG height;
    LONG weight;
};

// Font 2 is the text font of the toolkit's labels, group lines and edits.
constexpr SkinFontEntry kSkinFonts[] = {
    {L"Verdana", 16, 400},
    {L"Verdana", 16, 700},
    {L"Tahoma", 13, 400},
    {L"Tahoma", 13, 700},
};

// Image 0: the strip of element-type icons; image 1: the tiled texture.
constexpr int kSkinImagePngs[] = {IDB_ELEMENT_TYPE_ICONS, IDB_CHECKERBOARD};

} // namespace

// Fonts are appended in table order, so a table position is also the index for SharedFont as long
// as the list starts empty.
void CreateSkinFonts(std::vector<CFont*>& fonts)
{
    for (const SkinFontEntry& entry : kSkinFonts) {
        LOGFONTW lf{};
        // A positive height asks Windows for a cell height, which includes the internal leading; a
        // negative one would mean the character height.
        lf.lfHeight = entry.height;
        lf.lfWeight = entry.weight;
        lf.lfCharSet = DEFAULT_CHARSET;
        // At most LF_FACESIZE - 1 characters are copied; the zeroed structure supplies the
        // terminator.
        std::wcsncpy(lf.lfFaceName, entry.face, LF_FACESIZE - 1);
        auto* font = new CFont;
        font->CreateFontIndirect(&lf);
        fonts.push_back(font);
    }
}

void CreateSkinImages(std::vector<GCanvas*>& images)
{
    for (int png : kSkinImagePngs) {
        auto* canvas = new GCanvas;
        if (std::unique_ptr<Gdiplus::Bitmap> bitmap{LoadPngResource(png)})
            canvas->CreateFromImage(bitmap.get());
        // Added even when the picture did not load, so that the texture keeps index 1.
        images.push_back(canvas);
    }
}

GCanvas* GetSkinImage(std::vector<GCanvas*>& images, int index)
{
    if (index < 0 || index > 1 || size_t(index) >= images.size())
        return nullptr;
    return images[size_t(index)];
}

void CreateDataMgr()
{
    DeleteDataMgr();
    g_pDataMgr = new CDataMgr;
    SetFactoryShell(g_pDataMgr);
}

void DeleteDataMgr()
{
    if (!g_pDataMgr)
        return;
    // Withdrawn before the delete so that the factories are not left with a dangling pointer, and
    // only if the installed shell is still this one.
    if (GetFactoryShell() == g_pDataMgr)
        SetFactoryShell(nullptr);
    delete g_pDataMgr;
    g_pDataMgr = nullptr;
}

// After Detach and FreeResources there is nothing left to do here: the pointers are null and the
// lists empty, so repeated teardown deletes nothing twice.
CDataMgr::~CDataMgr()
{
    m_history.Clear();
    if (m_hReskinHook) {
        ::UnhookWindowsHookEx(m_hReskinHook);
        m_hReskinHook = nullptr;
    }
    delete m_pRoot;
    m_pRoot = nullptr;
    delete m_pPendingRoot;
    m_pPendingRoot = nullptr;
    FreeResources();
}

void CDataMgr::CreateResources()
{
    // A second call replaces the set instead of appending to it, which would shift no index but
    // leave the old objects in front.
    FreeResources();
    CreateSkinFonts(m_fonts);
    m_pColors = new CSkinColorSet;
    CreateSkinImages(m_images);
    m_pDevDataMgr = new CDevDataMgr;
    // Published last, once the fonts, colours and images can be handed out.
    SetSkinResources(this);
}

void CDataMgr::FreeResources()
{
    // Withdrawn before anything is deleted, so that controls stop reading from here; another
    // provider installed in the meantime stays.
    if (&SkinResources() == static_cast<const ISkinResources*>(this))
        SetSkinResources(nullptr);
    for (CFont* font : m_fonts)
        delete font;
    m_fonts.clear();
    delete m_pColors;
    m_pColors = nullptr;
    for (GCanvas* canvas : m_images)
        delete canvas;
    m_images.clear();
    delete m_pDevDataMgr;
    m_pDevDataMgr = nullptr;
}

void CDataMgr::Attach(IDesignerLink* designer, IHostLink* host)
{
    m_history.Clear();
    if (m_pDevDataMgr) {
        // Nothing may keep naming a node of the gauges about to go.
        m_pDevDataMgr->m_pShownPage = nullptr;
        m_pDevDataMgr->m_pSelected = nullptr;
    }
    delete m_pRoot;
    m_pRoot = nullptr;
    delete m_pPendingRoot;
    m_pPendingRoot = nullptr;
    m_pDeveloper = designer;
    m_pHost = host;
    if (m_pNewGaugeInfo) {
        // The record hands its root over; it is deleted once, from here.
        m_pRoot = m_pNewGaugeInfo->m_pRoot;
        m_pNewGaugeInfo->m_pRoot = nullptr;
    }
    // Without a designer the tree is null, and GetSelectedItem falls back to the registry's
    // selection.
    if (m_pDevDataMgr)
        m_pDevDataMgr->m_pLayerTree = designer ? designer->GetLayerTree() : nullptr;
    // A repeated Attach keeps the hook already installed. The null module and the current thread's
    // id limit it to this thread.
    if (!m_hReskinHook && m_pfnReskinHook) {
        m_hReskinHook = ::SetWindowsHookExW(WH_CALLWNDPROC, m_pfnReskinHook, nullptr, ::GetCurrentThreadId());
        if (m_pfnReskinHook == &CHookCtrlMgr::CallWndProc)
            CHookCtrlMgr::Instance().m_hHook = m_hReskinHook;
    }
}

void CDataMgr::Detach()
{
    m_history.Clear();
    if (m_pDevDataMgr)
        m_pDevDataMgr->Reset();
    delete m_pRoot;
    m_pRoot = nullptr;
    delete m_pPendingRoot;
    m_pPendingRoot = nullptr;
    m_pDeveloper = nullptr;
    m_pHost = nullptr;
    if (m_hReskinHook) {
        ::UnhookWindowsHookEx(m_hReskinHook);
        // Detach runs while the program's statics live (before the exit
        // functions); the destructor below never touches the hook manager.
        if (m_pfnReskinHook == &CHookCtrlMgr::CallWndProc && CHookCtrlMgr::Instance().m_hHook == m_hReskinHook)
            CHookCtrlMgr::Instance().m_hHook = nullptr;
        m_hReskinHook = nullptr;
    }
}

void CDataMgr::Execute(CCommand* command, bool refresh)
{
    // Redo steps assume the state just after their undo, which a new edit changes. They go even
    // when the command is null or fails.
    m_history.ClearRedo();
    if (command) {
        // A command that fails is deleted here, before the refresh.
        std::unique_ptr<CCommand> owned(command);
        // Ownership passes to the history only on success; otherwise the pointer deletes the
        // command at the end of this block.
        if (owned->Execute())
            m_history.Push(owned.release());
    }
    if (refresh && m_pDeveloper)
        m_pDeveloper->RefreshPreviews();
    UpdateUndoRedoButtons();
}

void CDataMgr::ExecuteCommand(CCommand* command)
{
    Execute(command, true);
}

void CDataMgr::ExecuteCommandNoRefresh(CCommand* command)
{
    Execute(command, false);
}

void CDataMgr::Undo()
{
    // The refresh and button update below run even when the list was empty or the step failed,
    // since a failed undo also shortens the list.
    m_history.Undo();
    if (m_pDeveloper)
        m_pDeveloper->RefreshPreviews();
    UpdateUndoRedoButtons();
}

void CDataMgr::Redo()
{
    m_history.Redo();
    if (m_pDeveloper)
        m_pDeveloper->RefreshPreviews();
    UpdateUndoRedoButtons();
}

void CDataMgr::UpdateUndoRedoButtons()
{
    // The host takes disabled flags, hence the negations.
    if (m_pHost)
        m_pHost->SetUndoRedoDisabled(!m_history.CanUndo(), !m_history.CanRedo());
}

Gdiplus::Image* CDataMgr::GetThumbnailTexture()
{
    GCanvas* canvas = GetSkinImage(m_images, 1);
    // The canvas keeps owning the bitmap, so the pointer is good only until FreeResources.
    return canvas ? canvas->bitmap : nullptr;
}

GGauge::GDataSystem* CDataMgr::GetSelectedItem()
{
    if (!m_pDevDataMgr)
        return nullptr;
    // A linked tree has the last word, even when it reports no selection. Without one, the cast
    // yields null for an empty selection or a node of another type.
    if (m_pDevDataMgr->m_pLayerTree)
        return m_pDevDataMgr->m_pLayerTree->GetSelectedNode();
    return dynamic_cast<GGauge::GDataSystem*>(m_pDevDataMgr->m_pSelected);
}

COLORREF CDataMgr::SkinColor(int index) const
{
    if (!m_pColors || index < 0 || size_t(index) >= m_pColors->m_colors.size())
        return RGB(0, 0, 0);
    return m_pColors->m_colors[size_t(index)];
}

HBRUSH CDataMgr::SkinBrush(int index) const
{
    if (!m_pColors || index < 0 || size_t(index) >= m_pColors->m_brushes.size() || !m_pColors->m_brushes[size_t(index)])
        return nullptr;
    // The handle still belongs to the colour set; callers must not delete it.
    return static_cast<HBRUSH>(m_pColors->m_brushes[size_t(index)]->m_hObject);
}

CFont* CDataMgr::SharedFont(int index) const
{
    if (index < 0 || size_t(index) >= m_fonts.size())
        return nullptr;
    return m_fonts[size_t(index)];
}
