#include "platform/win32/Backend.h"

#include <atomic>

namespace veltrano::backend {

namespace {

// One 1920 x 1080 monitor with a 40 px task-bar strip at the bottom.
class DefaultScreen final : public Backend {
public:
    std::vector<Monitor> Monitors() const override
    {
        Monitor m;
        m.bounds = RECT{0, 0, 1920, 1080};
        m.work = RECT{0, 0, 1920, 1040};
        m.primary = true;
        return {m};
    }
};

std::atomic<Backend*>& Installed()
{
    static std::atomic<Backend*> installed{nullptr};
    return installed;
}

} // namespace

void SetBackend(Backend* backend) { Installed().store(backend); }

Backend& CurrentBackend()
{
    // Immortal, so that windows touched during static destruction still work.
    static Backend* fallback = new DefaultScreen;
    Backend* b = Installed().load();
    return b ? *b : *fallback;
}

} // namespace veltrano::backend
