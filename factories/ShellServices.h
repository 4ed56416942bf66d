#pragma once
// What the factories need of the application shell, declared here so that the
// shell (which lies above this folder) implements it and the factories never
// include it: the shared thumbnail texture and the item selected in the
// designer's layer tree. The shell installs its implementation once at
// start-up, before any window draws; tests install their own.

#include "platform/gdiplus/Gdiplus.h"

#include <atomic>

namespace GGauge {
class GDataSystem;
}

class IFactoryShell {
public:
    virtual ~IFactoryShell() = default;
    // The texture tiled behind palette thumbnails (the 32 x 32 checkerboard of
    // the shared image set), or null. Only read, never changed or freed.
    virtual Gdiplus::Image* GetThumbnailTexture() = 0;
    // The designer's selected layer-tree item: a layer (kind GK_GROUP), an
    // element (GK_MEMBER) or null.
    virtual GGauge::GDataSystem* GetSelectedItem() = 0;
};

namespace factory_shell_detail {
inline std::atomic<IFactoryShell*> g_shell{nullptr};
}

// The installed shell services (not owned); null installs none.
inline void SetFactoryShell(IFactoryShell* shell)
{
    factory_shell_detail::g_shell.store(shell, std::memory_order_release);
}
inline IFactoryShell* GetFactoryShell()
{
    return factory_shell_detail::g_shell.load(std::memory_order_acquire);
}
