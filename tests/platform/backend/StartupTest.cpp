// Choosing the backend at start-up, and the seam by which a desktop backend
// serves its own events while the queue waits.

#include "platform/backend/Headless.h"
#include "platform/backend/Startup.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/Backend.h"
#include "platform/win32/User.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace veltrano::backend;

namespace {

// Sets or removes environment variables for one test and puts them back.
class ScopedEnv {
public:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST(Startup, WithoutADisplayItSaysSoAndFailsWithItsCode)
{
    ScopedEnv env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("VELTRANO_BACKEND", nullptr);
    int argc = 1;
    char name[] = "program";
    char* args[] = {name, nullptr};
    char** argv = args;
    std::string message;
    EXPECT_EQ(StartBackend(&argc, &argv, &message), kExitNoDisplay);
    EXPECT_EQ(message.rfind(kNoDisplayMessage, 0), 0u) << message;
    EXPECT_EQ(RunningBackend(), BackendKind::None);
    // The window system still works on its default screen.
    EXPECT_EQ(CurrentBackend().Monitors().size(), 1u);
    StopBackend(); // harmless when none runs
}

TEST(Startup, HeadlessIsChosenByTheEnvironmentAndStopsCleanly)
{
    ScopedEnv env;
    env.Set("VELTRANO_BACKEND", "headless");
    int argc = 0;
    char** argv = nullptr;
    std::string message;
    ASSERT_EQ(StartBackend(&argc, &argv, &message), 0);
    EXPECT_EQ(RunningBackend(), BackendKind::Headless);
    Backend* installed = &CurrentBackend();
    EXPECT_EQ(StartBackend(&argc, &argv, &message), 0); // a second start changes nothing
    EXPECT_EQ(&CurrentBackend(), installed);
    StopBackend();
    EXPECT_EQ(RunningBackend(), BackendKind::None);
    EXPECT_NE(&CurrentBackend(), installed);
}

namespace {

// A backend with events of its own: it counts the queue's waits and wakes.
class PumpingBackend final : public Backend {
public:
    std::vector<Monitor> Monitors() const override
    {
        Monitor m;
        m.bounds = m.work = RECT{0, 0, 800, 600};
        m.primary = true;
        return {m};
    }
    bool WaitForInput(DWORD thread, unsigned) override
    {
        if (thread != owner)
            return false;
        ++waits;
        // Stands in for GTK handing over a click: the backend feeds input
        // while the queue waits.
        if (waits == 3)
            PostThreadMessageW(owner, WM_APP + 1, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    void WakeThread(DWORD thread) override
    {
        if (thread == owner)
            ++wakes;
    }
    DWORD owner = GetCurrentThreadId();
    std::atomic<int> waits{0};
    std::atomic<int> wakes{0};
};

} // namespace

TEST(Startup, QueueWaitsThroughTheBackendAndWorkersWakeIt)
{
    Headless session; // a clean queue and input state
    PumpingBackend pumping;
    SetBackend(&pumping);

    MSG msg{};
    ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(pumping.waits.load(), 3);

    // A post from a worker wakes the waiting thread through the backend.
    const int wakesBefore = pumping.wakes.load();
    const DWORD me = GetCurrentThreadId();
    std::thread worker([me] { PostThreadMessageW(me, WM_APP + 2, 0, 0); });
    worker.join();
    EXPECT_GT(pumping.wakes.load(), wakesBefore);
    ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 2));
    SetBackend(&session.Backend());
}
