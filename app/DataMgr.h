#pragma once
// The designer's single data manager: the gauge being edited, the preset
// picked on the style page and not applied yet, the undo history, the page
// registry, the windows told about changes, and the fonts, colours and images
// every window shares. Every edit goes through ExecuteCommand. It lives on the
// user-interface thread only; workers never touch it.

#include "app/CommandHistory.h"
#include "app/DevDataMgr.h"
#include "app/ShellLinks.h"
#include "factories/ShellServices.h"
#include "platform/mfc/Afx.h"
#include "rendering/Pictures.h"
#include "widgets/HookCtrl.h"
#include "widgets/LabelSkin.h"

#include <vector>

class CSkinColorSet;
struct CNewGaugeInfo;

namespace GGauge {
class GDataRoot;
}

class CDataMgr : public INotify, public IFactoryShell, public ISkinResources {
public:
    CDataMgr() = default;
    CDataMgr(const CDataMgr&) = delete;
    CDataMgr& operator=(const CDataMgr&) = delete;
    // Frees what is still held: commands, gauges, resources; removes the hook.
    ~CDataMgr() override;

    // Fonts, skin colours, images, then the page registry; the re-skinned
    // controls read their colours, brushes and fonts from here from then on.
    void CreateResources();
    // The same, deleted in that order.
    void FreeResources();

    // Begins editing: empties the history, takes the start-up record's root
    // as the current gauge (the record lets go of it), links the designer and
    // the host, resets the registry and installs the re-skinning hook.
    void Attach(IDesignerLink* designer, IHostLink* host);
    // Ends editing: empties the history, deletes the pages and both gauges,
    // removes the hook.
    void Detach();

    // Executes and records an edit; the data manager owns the command from
    // this call on (a failed Execute deletes it).
    void ExecuteCommand(CCommand* command);
    // The same without refreshing the designer's canvases.
    void ExecuteCommandNoRefresh(CCommand* command);
    // The host's undo and redo: the history step, the designer's canvases
    // and the two buttons.
    void Undo();
    void Redo();

    // Enables or disables the host's buttons from the two lists.
    void UpdateUndoRedoButtons();

    // IFactoryShell: image 1, and the layer tree's (else the registry's)
    // selected node.
    Gdiplus::Image* GetThumbnailTexture() override;
    GGauge::GDataSystem* GetSelectedItem() override;

    // ISkinResources: the colour set and the font set.
    COLORREF SkinColor(int index) const override;
    HBRUSH SkinBrush(int index) const override;
    CFont* SharedFont(int index) const override;

    std::vector<CFont*> m_fonts;
    CSkinColorSet* m_pColors = nullptr;
    std::vector<GCanvas*> m_images;
    CDevDataMgr* m_pDevDataMgr = nullptr;
    GGauge::GDataRoot* m_pRoot = nullptr;
    GGauge::GDataRoot* m_pPendingRoot = nullptr;
    IDesignerLink* m_pDeveloper = nullptr;
    IHostLink* m_pHost = nullptr;
    CCommandHistory m_history;
    CNewGaugeInfo* m_pNewGaugeInfo = nullptr;

    // The re-skinning hook's procedure, installed by Attach for the calling
    // thread when set; its handle is kept here too, so that removing it never
    // depends on the hook manager still existing.
    HOOKPROC m_pfnReskinHook = &CHookCtrlMgr::CallWndProc;
    HHOOK m_hReskinHook = nullptr;

private:
    void Execute(CCommand* command, bool refresh);
};

inline constexpr UINT IDC_BTN_UNDO = 10007;
inline constexpr UINT IDC_BTN_REDO = 10008;

// The one data manager; set by CreateDataMgr.
extern CDataMgr* g_pDataMgr;

// Creates the data manager into g_pDataMgr (replacing and deleting any
// previous one) and installs it as the factories' shell services.
void CreateDataMgr();
// Deletes g_pDataMgr and clears it (and the factories' shell services).
void DeleteDataMgr();

// Append the shared fonts, or the shared images. Each is a new object; the
// caller owns it (the data manager frees its own in FreeResources).
void CreateSkinFonts(std::vector<CFont*>& fonts);
void CreateSkinImages(std::vector<GCanvas*>& images);
// The canvas at index 0 or 1; null for any other index or a missing set.
GCanvas* GetSkinImage(std::vector<GCanvas*>& images, int index);
