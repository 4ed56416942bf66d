/*
 * Sends diagnostic texts to a viewer as fixed-size binary records, and separately escapes text for
 * display on a terminal. Send formats its arguments while SendText takes the text as is; both give
 * up early unless the link can send, then pass through Deliver, which fills a record on the stack,
 * packs it and posts the block to the viewer's endpoint.
 */
#include "rendering/TraceLink.h"

#include "platform/base/TextConvert.h"
#include "platform/base/WideFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

void CTraceRecord::SetText(const WCHAR* text)
{
    // Pack writes out the whole array, so clearing it keeps remains of a longer earlier text out
    // of the block; it also supplies the terminator that the copy below doesn't write.
    std::memset(m_text, 0, sizeof(m_text));
    if (!text)
        return;
    const std::u16string units = veltrano::text::ToUtf16(text);
    size_t length = units.size();
    if (length > static_cast<size_t>(kTextUnits - 1)) {
        // If unit 1022 is a high surrogate, the cut moves from 1023 to 1022 units.
        length = kTextUnits - 1;
        // Do not leave the high half of a pair without its low half.
        if (units[length - 1] >= 0xD800 && units[length - 1] <= 0xDBFF)
            --length;
    }
    std::memcpy(m_text, units.data(), length * sizeof(char16_t));
}

// The record owns the returned block, which lasts until the next Pack, FreePacked or the record's
// destruction.
const uint8_t* CTraceRecord::Pack(int& size)
{
    FreePacked();
    m_packed = new uint8_t[kPackedSize];
    auto put32 = [this](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_packed[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, static_cast<uint32_t>(m_kind));
    put32(4, static_cast<uint32_t>(m_reserved));
    // Low byte first: 0x4E2D is stored as 2D 4E. The last unit fills bytes 2054 and 2055.
    for (int i = 0; i < kTextUnits; ++i) {
        m_packed[8 + 2 * i] = static_cast<uint8_t>(m_text[i] & 0xFF);
        m_packed[9 + 2 * i] = static_cast<uint8_t>(m_text[i] >> 8);
    }
    size = kPackedSize;
    return m_packed;
}

void CTraceRecord::FreePacked()
{
    delete[] m_packed;
    m_packed = nullptr;
}

CTraceLink::CTraceLink(const WCHAR* viewerTitle)
{
    // Both members must be set before SendText, since CanSend tests them and would drop the
    // greeting.
    m_viewer = FindEndpoint(viewerTitle);
    m_enabled = 1;
    SendText(L"程序连接");
}

bool CTraceLink::CanSend() const { return m_enabled && m_viewer && IsEndpointValid(m_viewer); }

void CTraceLink::Send(const WCHAR* format, ...)
{
    if (!format || !CanSend())
        return;
    WCHAR text[CTraceRecord::kTextUnits];
    va_list args;
    va_start(args, format);
    FormatWideBoundedV(text, CTraceRecord::kTextUnits, format, args);
    va_end(args);
    Deliver(text);
}

void CTraceLink::SendText(const WCHAR* text)
{
    if (!text || !CanSend())
        return;
    Deliver(text);
}

void CTraceLink::Deliver(const WCHAR* text)
{
    CTraceRecord record; // frees its packed block on every way out
    record.SetText(text);
    int size = 0;
    const uint8_t* block = record.Pack(size);
    SendCopyData(m_viewer, 0, block, static_cast<DWORD>(size));
}

CTraceLink g_TraceLink;

std::string TerminalSafeText(std::wstring_view text)
{
    // Ordinary characters are collected and converted as a run, so a surrogate pair held in two
    // wchar_t units reaches the converter whole.
    std::wstring plain;
    std::string out;
    auto flush = [&] {
        out += veltrano::text::ToUtf8(plain);
        plain.clear();
    };
    for (wchar_t w : text) {
        const uint32_t c = static_cast<uint32_t>(w);
        const char* named = c == L'\n' ? "\\n" : c == L'\r' ? "\\r" : c == L'\t' ? "\\t" : c == L'\\' ? "\\\\" : nullptr;
        const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
        const bool layout = c == 0x2028 || c == 0x2029 || c == 0x061C || c == 0x200E || c == 0x200F ||
                            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (!named && !control && !layout) {
            plain += w;
            continue;
        }
        // Emits the pending run first, keeping the output in input order.
        flush();
        char escaped[16];
        if (named)
            std::snprintf(escaped, sizeof escaped, "%s", named);
        else if (c < 0x80)
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(c));
        else
            std::snprintf(escaped, sizeof escaped, "\\u{%04x}", unsigned(c));
        out += escaped;
    }
    flush();
    return out;
}
