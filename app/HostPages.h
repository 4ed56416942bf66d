#pragma once
// How the host window gets its style page, its design page and the about box
// without depending on the code that builds them: each registers a maker here
// at start-up. A page the host cannot make stays an empty child window.

#include "app/ShellLinks.h"
#include "platform/mfc/Afx.h"

#include <functional>
#include <memory>

// What the host asks of the style page.
class IStylePage {
public:
    virtual ~IStylePage() = default;
    virtual CWnd* Window() = 0;
    // Builds the library and starts its thumbnail worker.
    virtual void ShowLibrary() = 0;
    // The next ShowLibrary lays the type grid out scrolled to the top.
    virtual void SetScrollReset() = 0;
    // Gives the keyboard focus to the type grid.
    virtual void FocusTypeGrid() = 0;
    // Called before the design or preview page takes the pending gauge: a
    // pick still waiting for its first thumbnail becomes the pending gauge
    // now.
    virtual void FinishPendingGauge() = 0;
};

// What the host asks of the design page.
class IDesignPage : public IDesignerLink {
public:
    virtual CWnd* Window() = 0;
    virtual void OnNewElementCancel() = 0;
    // A preset picked on the style page becomes the current gauge as one
    // undoable step.
    virtual void ApplyPendingRoot() = 0;
};

struct HostPageMakers {
    std::function<std::unique_ptr<IStylePage>()> makeStyle;
    std::function<std::unique_ptr<IDesignPage>()> makeDesign;
    // Runs the about box modally over the parent.
    std::function<void(CWnd* parent)> runAbout;
};

// The makers the host uses; empty until the pages register.
inline HostPageMakers& GetHostPageMakers()
{
    static HostPageMakers makers;
    return makers;
}
