// The trace viewer: listens where the program's trace link looks for it and
// prints every record it receives as one UTF-8 line, with control characters
// escaped so that a text cannot act on the terminal. Start it before the
// program; stop it with Ctrl+C.
//
//   trace_viewer [title]     (default: the trace link's viewer title)

#include "platform/base/TextConvert.h"
#include "platform/kernel/CopyDataEndpoint.h"
#include "rendering/TraceLink.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) { g_quit = 1; }

// The text of a record, or empty with `ok` false when it is not one.
std::u16string RecordText(const std::vector<uint8_t>& b, bool& ok)
{
    ok = b.size() == static_cast<size_t>(CTraceRecord::kPackedSize) && b[0] == 1 && b[1] == 0 && b[2] == 0 &&
         b[3] == 0;
    std::u16string units;
    if (!ok)
        return units;
    for (size_t i = 8; i + 1 < b.size(); i += 2) {
        const char16_t u = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
        if (u == 0)
            break;
        units += u;
    }
    return units;
}

} // namespace

int main(int argc, char** argv)
{
    const std::wstring title = argc > 1 ? veltrano::text::FromUtf8(argv[1]) : std::wstring(CTraceLink::kViewerTitle);
    auto listener = CopyDataListener::Listen(title.c_str());
    if (!listener) {
        const std::string problem = CopyDataDirectoryProblem();
        if (!problem.empty())
            std::fprintf(stderr, "trace_viewer: cannot listen: %s\n", TerminalSafeText(FromUtf8(problem)).c_str());
        else
            std::fprintf(stderr, "trace_viewer: cannot listen on %s (another viewer is running there)\n",
                         CopyDataEndpointPath(title.c_str()).c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::fprintf(stderr, "trace_viewer: listening on %s\n", listener->Path().c_str());

    while (!g_quit) {
        auto message = listener->Receive(200);
        if (!message)
            continue;
        bool ok = false;
        const std::u16string text = RecordText(message->bytes, ok);
        const std::time_t now = std::time(nullptr);
        char stamp[16];
        std::strftime(stamp, sizeof(stamp), "%H:%M:%S", std::localtime(&now));
        if (ok)
            std::printf("%s %s\n", stamp, TerminalSafeText(veltrano::text::FromUtf16(text)).c_str());
        else
            std::printf("%s (not a trace record: %zu bytes)\n", stamp, message->bytes.size());
        std::fflush(stdout);
    }
    return 0;
}
