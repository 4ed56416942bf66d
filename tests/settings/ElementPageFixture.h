#pragma once
// A page of the designer's table opened on its sample (PageHarness), and
// picture files for the user-picture cases in a folder of the test's own: a
// small PNG, one whose header claims an absurd size, and a path with no file.

#include "tests/settings/PageTestSupport.h"

#include "platform/gdiplus/Image.h"
#include "widgets/PopWnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace page_test {

class PictureFiles {
public:
    PictureFiles()
    {
        std::string pattern = ::testing::TempDir() + "veltrano-pictures-XXXXXX";
        std::vector<char> dir(pattern.begin(), pattern.end());
        dir.push_back('\0');
        if (::mkdtemp(dir.data()))
            m_dir = dir.data();
    }
    ~PictureFiles()
    {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        if (!m_dir.empty())
            ::rmdir(m_dir.c_str());
    }

    // A w x h PNG of one colour.
    std::wstring Png(int w, int h, Gdiplus::ARGB colour = 0xFF3080C0)
    {
        Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&bitmap);
            Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
            g.FillRectangle(&brush, 0, 0, w, h);
        }
        const std::string path = NewPath("png");
        UINT num = 0, size = 0;
        Gdiplus::GetImageEncodersSize(&num, &size);
        std::vector<unsigned char> info(size);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(info.data());
        if (num > 0 && Gdiplus::GetImageEncoders(num, size, codecs) == Gdiplus::Ok)
            bitmap.Save(Wide(path).c_str(), &codecs[0].Clsid);
        return Wide(path);
    }
    // A PNG whose header says 100000 x 100000 pixels, with no pixels after it.
    std::wstring AbsurdPng()
    {
        std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        std::vector<unsigned char> ihdr = {'I', 'H', 'D', 'R'};
        for (int i = 0; i < 2; ++i)
            for (int shift : {24, 16, 8, 0})
                ihdr.push_back(static_cast<unsigned char>((100000u >> shift) & 0xFF));
        ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
        auto put32 = [&](unsigned v) {
            for (int shift : {24, 16, 8, 0})
                bytes.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
        };
        put32(13);
        bytes.insert(bytes.end(), ihdr.begin(), ihdr.end());
        put32(Crc32(ihdr));
        const std::string path = NewPath("png");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return Wide(path);
    }
    std::wstring Missing() const { return Wide(m_dir + "/no-such-picture.png"); }

private:
    static std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    std::string NewPath(const char* ext)
    {
        m_files.push_back(m_dir + "/picture" + std::to_string(m_files.size()) + "." + ext);
        return m_files.back();
    }
    static unsigned Crc32(const std::vector<unsigned char>& data)
    {
        unsigned crc = 0xFFFFFFFFu;
        for (unsigned char b : data) {
            crc ^= b;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    }

    std::string m_dir;
    std::vector<std::string> m_files;
};

// A page opened on its table's sample, with picture files at hand.
class ElementPageTest : public OpenPageTest {
protected:
    template <class P>
    P& Page()
    {
        return *dynamic_cast<P*>(h->page);
    }
    // Loads the element into the page again, as selecting it does.
    void Reload() { h->registry().ShowPageFor(h->element); }
    LRESULT Send(CWnd& to, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        const LRESULT r = to.SendMessage(message, wParam, lParam);
        h->Idle();
        return r;
    }
    // The number an edit shows.
    static double Shown(CFloatEdit& edit)
    {
        CString text;
        edit.GetWindowText(text);
        return CFloatEdit::ParseNumber(text);
    }
    void ClearHistory()
    {
        g_pDataMgr->m_history.Clear();
    }

    PictureFiles files;
};

} // namespace page_test
