#pragma once
// The about box: the product picture with the product name, edition and
// version, and links to the maker's e-mail and web addresses.

#include "app/HyperLink.h"
#include "platform/mfc/Afx.h"
#include "platform/mfc/AfxCtrl.h"
#include "rendering/Pictures.h"

// The maker's web address as shown and as opened.
inline constexpr const wchar_t* kMakerWebText = L"www.veltrano.example";
inline constexpr const wchar_t* kMakerWebUrl = L"https://www.veltrano.example/";

// The product picture, rendered once into a cache of the control's size.
class CAboutPictureCtrl : public CStatic {
public:
    CAboutPictureCtrl() = default;
    ~CAboutPictureCtrl() override = default;

    // White, the picture at the bottom-right corner, the three texts.
    void Render(int w, int h);

    GCanvas m_cache;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 100;
    static constexpr int kPictureId = 1000;
    static constexpr int kMailId = 1001;
    static constexpr int kWebId = 1002;

    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    CAboutPictureCtrl m_picture;
    CHyperLink m_mail;
    CHyperLink m_web;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// Runs the about box modally over the parent and destroys it when it closes.
void RunAboutBox(CWnd* parent);
// Files RunAboutBox with the host (its about button and the application's
// about command).
void RegisterAboutBox();
