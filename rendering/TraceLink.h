#pragma once
// The trace link: short diagnostic texts sent to an outside trace viewer, when
// one was listening when the program started. The viewer is found once, by its
// title, through a per-user copy-data endpoint; each text travels as one fixed
// record. Without a viewer every send returns at once. Sends never block: a
// viewer that is busy loses the record.

#include "platform/base/WinTypes.h"
#include "platform/kernel/CopyDataEndpoint.h"

#include <cstdint>
#include <string>
#include <string_view>

// One text as it travels to the viewer.
class CTraceRecord {
public:
    static constexpr int kTextUnits = 1024;
    static constexpr int kPackedSize = 8 + 2 * kTextUnits; // 2056

    CTraceRecord() = default;
    CTraceRecord(const CTraceRecord&) = delete;
    CTraceRecord& operator=(const CTraceRecord&) = delete;
    ~CTraceRecord() { FreePacked(); }

    // Stores the text as UTF-16, NUL-terminated, cut at 1023 units (never
    // inside a surrogate pair).
    void SetText(const WCHAR* text);

    // Frees any earlier block, then builds the 2056-byte block: int32 kind,
    // int32 reserved, the 1024 text units, all little-endian. size = 2056.
    const uint8_t* Pack(int& size);
    void FreePacked();

    char16_t m_text[kTextUnits] = {};
    int32_t m_kind = 1;
    int32_t m_reserved = 0;
    uint8_t* m_packed = nullptr;
};

class CTraceLink {
public:
    static constexpr const WCHAR* kViewerTitle = L"TraceHelpler {7830DA31-EAD4-47d2-90B1-404F2E9F19C9}";

    // Looks the viewer up (once), enables the link and sends "程序连接".
    // Runs during static initialisation for the global instance: it needs no
    // window, toolkit or other global of the program.
    explicit CTraceLink(const WCHAR* viewerTitle = kViewerTitle);
    CTraceLink(const CTraceLink&) = delete;
    CTraceLink& operator=(const CTraceLink&) = delete;
    // Trivial on purpose: the global link stays usable while the program's
    // other statics are destroyed, and keeps its endpoint to the end.
    ~CTraceLink() = default;

    // Formats with the layer's bounded wide formatter (1024 units, always
    // terminated; longer texts are cut) and sends. The format must be a
    // literal of the program: pass run-time text as Send(L"%s", text) or
    // through SendText. Does nothing, not even formatting, unless the link is
    // enabled and the viewer is still there.
    void Send(const WCHAR* format, ...);
    // Sends a text as it stands, without formatting.
    void SendText(const WCHAR* text);

    int32_t m_enabled = 0;
    HENDPOINT m_viewer = nullptr;

private:
    bool CanSend() const;
    void Deliver(const WCHAR* text);
};

// A received text as UTF-8 that is safe to print on a terminal: control
// characters (C0, DEL, C1), line and paragraph separators and the bidirectional
// controls are written as \n, \r, \t or \xNN / \u{NNNN}, and a backslash
// as \\, so that a text can neither move the cursor, send escape sequences
// nor reorder what is shown.
std::string TerminalSafeText(std::wstring_view text);

// The program's one link, made during static initialisation.
extern CTraceLink g_TraceLink;
