// The soak: the program on the memory-only backend, driven through the round
// a user makes for as long as asked: the design page, a palette add and a
// cancelled one, undo and redo, the preview page with its feed paused and
// resumed, the style page. Every minute it prints the resident memory, the
// open descriptors and the threads; it fails when the resident memory grows
// by more than 0.2 MB a minute after the first minute (a least-squares slope
// over the minute samples).
//
//   soak [seconds] [parts]   (default 600 seconds, parts "dups")
//
// parts picks the stops of the round, to tell which of them holds memory:
// d the design page with a palette add and a cancelled one, u undo and redo,
// p the preview page with pause and resume, s the style page.

#include "app/App.h"
#include "app/DataMgr.h"
#include "app/Designer.h"
#include "app/HostPages.h"
#include "app/MainFrame.h"
#include "app/Palette.h"
#include "platform/backend/Headless.h"
#include "resources/dialogs/ProgramTables.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <malloc.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A "Name:   123 kB" line of /proc/self/status, in MB.
double StatusMb(const char* name)
{
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(name);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, name, n) == 0 && line[n] == ':')
                kb = std::atof(line + n + 1);
        std::fclose(f);
    }
    return kb / 1024.0;
}

int Entries(const char* folder)
{
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++n;
    return n;
}

class Driver {
public:
    Driver(veltrano::backend::Headless& headless, CWinApp& app, CWndHost* host, std::string parts)
        : m_headless(headless), m_app(app), m_host(host), m_parts(std::move(parts))
    {
    }

    // One round of the user's path through the program.
    void Round()
    {
        if (Has('d') || Has('u'))
            Click(m_host->m_tabDesign);
        auto* designer = dynamic_cast<CWndDeveloper*>(m_host->DesignPage());
        if (designer && Has('d')) {
            designer->SendMessage(WM_DESIGNER_NEW_ELEMENT, 0, 0);
            Settle(50);
            designer->SendMessage(WM_DESIGNER_NEW_CONFIRM, 0, 0);
            Settle(50);
            designer->SendMessage(WM_DESIGNER_NEW_ELEMENT, 0, 0);
            Settle(50);
            designer->SendMessage(WM_DESIGNER_NEW_CANCEL, 0, 0);
            Settle(50);
        }
        if (Has('u')) {
            m_host->OnUndo();
            Settle(30);
            m_host->OnRedo();
            Settle(30);
            m_host->OnUndo(); // the gauge does not grow from round to round
            Settle(30);
        }
        if (Has('p')) {
            Click(m_host->m_tabPreview);
            Live(400);
            Click(m_host->m_view.m_bar.m_btnRun); // pause
            Live(150);
            Click(m_host->m_view.m_bar.m_btnRun); // resume
            Live(300);
        }
        if (Has('s')) {
            Click(m_host->m_tabStyle);
            Settle(100);
        }
    }

private:
    bool Has(char part) const { return m_parts.find(part) != std::string::npos; }

    void Click(CWnd& button)
    {
        CRect r;
        button.GetWindowRect(&r);
        m_headless.Click(r.CenterPoint().x, r.CenterPoint().y);
        Settle(20);
    }
    // Runs the loop and the layer clock for `ms` of real time.
    void Live(int ms)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            m_headless.Advance(15);
            Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    void Settle(int ms)
    {
        Drain();
        Live(ms);
    }
    // The queue emptied, then the idle work the application's pump does when
    // it runs out of messages (temporary wrappers are freed there).
    void Drain()
    {
        m_headless.RunUntilIdle();
        for (LONG count = 0; m_app.OnIdle(count); ++count) {
        }
    }

    veltrano::backend::Headless& m_headless;
    CWinApp& m_app;
    CWndHost* m_host;
    std::string m_parts;
};

// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i], sy += y[i], sxx += x[i] * x[i], sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d != 0 ? (n * sxy - sx * sy) / d : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(60, std::atoi(argv[1])) : 600;
    const std::string parts = argc > 2 ? argv[2] : "dups";
    constexpr double kAllowedMbPerMinute = 0.2;

    int code = 0;
    {
        veltrano::backend::Headless headless;
        RegisterDesignerPage();
        RegisterNewElementPalette();
        veltrano::resources::RegisterProgramTables();
        CMeridexApp app;
        if (!app.InitInstance()) {
            std::fprintf(stderr, "soak: the program did not start\n");
            return 2;
        }
        headless.RunUntilIdle();
        auto* frame = static_cast<CMainFrame*>(app.m_pMainWnd);
        Driver driver(headless, app, &frame->m_wndHost, parts);

        const auto start = Clock::now();
        std::vector<double> minutes, rss;
        int rounds = 0, nextMinute = 0;
        while (true) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (elapsed >= nextMinute * 60.0) {
                const double mb = ResidentMb();
                const struct mallinfo2 heap = mallinfo2();
                std::printf("soak: minute %2d: rss %7.1f MB (anonymous %5.1f, files %5.1f; heap in use %5.1f MB of "
                            "%5.1f MB held), fds %3d, threads %2d, rounds %d\n",
                            nextMinute, mb, StatusMb("RssAnon"), StatusMb("RssFile"),
                            double(heap.uordblks + heap.hblkhd) / 1048576.0,
                            double(heap.arena + heap.hblkhd) / 1048576.0, Entries("/proc/self/fd"),
                            Entries("/proc/self/task"), rounds);
                std::fflush(stdout);
                if (nextMinute >= 1) {
                    minutes.push_back(nextMinute);
                    rss.push_back(mb);
                }
                ++nextMinute;
            }
            if (elapsed >= seconds)
                break;
            driver.Round();
            ++rounds;
        }
        const double slope = minutes.size() >= 2 ? Slope(minutes, rss) : 0;
        std::printf("soak: %d rounds in %d s; rss after the first minute grows %.3f MB a minute (allowed %.1f)\n",
                    rounds, seconds, slope, kAllowedMbPerMinute);
        if (slope > kAllowedMbPerMinute) {
            std::printf("soak: FAILED, the memory keeps growing\n");
            code = 1;
        }
        if (app.m_pMainWnd && ::IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        headless.RunUntilIdle();
        app.Shutdown();
    }
    return code;
}
