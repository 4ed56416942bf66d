/*
 * Exercises the store behind the Win32 resource calls: a row is registered under a type and a
 * numeric id, and finding, sizing, loading and locking lead from that pair to its bytes. Types may
 * be text or numbers, and several spellings have to reach the same row. The store outlasts a
 * single test, so the fixture removes the test rows afterwards. The last test registers nothing
 * and instead compares lookups with the table embedded in the binary.
 */
#include "platform/kernel/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

using veltrano::resources::Entry;
using veltrano::resources::RegisterResource;
using veltrano::resources::RegisterTable;
using veltrano::resources::UnregisterResource;

namespace {

// Ids far above anything the program uses, so the test rows never shadow
// real artwork or templates.
constexpr unsigned kTestId = 64001;
// Locking is expected to return the address of these arrays, not a copy, so registered data has to
// live as long as it can be looked up. Their lengths, 7 and 3, differ so that a mix-up of rows
// shows in the size.
const unsigned char kPngRow[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
const unsigned char kDialogRow[] = {'D', 'L', 'G'};

class ResourcesTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The results are ignored, because a test may have removed a row itself or never added it.
        UnregisterResource(L"PNG", kTestId);
        UnregisterResource(RT_DIALOG, kTestId);
        UnregisterResource(L"PNG", kTestId + 1);
    }
};

} // namespace

TEST_F(ResourcesTest, MissingResourcesGiveNull)
{
    HMODULE module = GetModuleHandle(nullptr);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), L"PNG"), nullptr);
    // A null module is accepted like the real one, and 65535 is the largest id MAKEINTRESOURCE can
    // carry.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(65535), L"PNG"), nullptr);
    EXPECT_EQ(FindResource(module, nullptr, L"PNG"), nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), nullptr), nullptr);
    // Rows are keyed by number, so a text name without the "#number" form has nothing to match.
    EXPECT_EQ(FindResource(module, L"NAMED", L"PNG"), nullptr);
    // The later steps pass null along as size 0 or null, so a failed lookup can run through the
    // whole chain.
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

TEST_F(ResourcesTest, StoreIsKeyedByTypeAndId)
{
    // Both rows use the same id, so only the type can keep them apart.
    ASSERT_TRUE(RegisterResource(L"PNG", kTestId, kPngRow, sizeof kPngRow));
    ASSERT_TRUE(RegisterResource(RT_DIALOG, kTestId, kDialogRow, sizeof kDialogRow));

    HMODULE module = GetModuleHandle(nullptr);
    HRSRC png = FindResource(module, MAKEINTRESOURCE(kTestId), L"PNG");
    HRSRC dialog = FindResource(module, MAKEINTRESOURCE(kTestId), RT_DIALOG);
    ASSERT_NE(png, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(png, dialog);
    EXPECT_EQ(SizeofResource(module, png), sizeof kPngRow);
    EXPECT_EQ(SizeofResource(module, dialog), sizeof kDialogRow);
    EXPECT_EQ(LockResource(LoadResource(module, png)), kPngRow);
    EXPECT_EQ(LockResource(LoadResource(module, dialog)), kDialogRow);
    // FALSE is the success value of FreeResource.
    EXPECT_EQ(FreeResource(LoadResource(module, png)), FALSE);

    // The other spellings of the same names.
    EXPECT_EQ(FindResource(module, L"#64001", L"png"), png);
    // RT_DIALOG is number 5, so "#5" names the same type, while type 10 has no row with this id.
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), L"#5"), dialog);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), MAKEINTRESOURCE(10)), nullptr);
    // Type names match as a whole, not by a common beginning.
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), L"PNGX"), nullptr);

    // A handle found earlier stays valid after its row is removed or replaced.
    EXPECT_TRUE(UnregisterResource(L"PNG", kTestId));
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(kTestId), L"PNG"), nullptr);
    // The handle still answers although a new lookup fails, so removing a row must not destroy
    // what earlier handles refer to.
    EXPECT_EQ(SizeofResource(module, png), sizeof kPngRow);
    EXPECT_NE(FindResource(module, MAKEINTRESOURCE(kTestId), RT_DIALOG), nullptr);
}

TEST_F(ResourcesTest, RegistrationRefusesBadRows)
{
    EXPECT_FALSE(RegisterResource(L"PNG", 0, kPngRow, sizeof kPngRow));
    // Ids run from 1 to 65535. Cut to 16 bits, 65536 would turn into 0, which is refused as well.
    EXPECT_FALSE(RegisterResource(L"PNG", 65536, kPngRow, sizeof kPngRow));
    EXPECT_FALSE(RegisterResource(nullptr, kTestId, kPngRow, sizeof kPngRow));
    EXPECT_FALSE(RegisterResource(L"", kTestId, kPngRow, sizeof kPngRow));
    EXPECT_FALSE(RegisterResource(L"PNG", kTestId, nullptr, 4));
    // None of the refused calls may leave a row behind under this id.
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(kTestId), L"PNG"), nullptr);

    // A row gives its type as text, or as a number when the text is null.
    const Entry table[] = {
        {L"PNG", 0, kTestId, kPngRow, sizeof kPngRow},
        {nullptr, 5, kTestId, kDialogRow, sizeof kDialogRow},
        {nullptr, 70000, kTestId, kDialogRow, sizeof kDialogRow}, // no such type
        {L"PNG", 0, 0, kPngRow, sizeof kPngRow},                  // no such id
    };
    // The result counts the accepted rows: four are offered, two are refused, and 2 comes back.
    EXPECT_EQ(RegisterTable(table, 4), 2u);
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(kTestId), L"PNG"), nullptr);
    // The row registered with a null name and number 5 is reached through RT_DIALOG.
    EXPECT_NE(FindResource(nullptr, MAKEINTRESOURCE(kTestId), RT_DIALOG), nullptr);
}

TEST_F(ResourcesTest, EmbeddedArtworkIsFoundByIdWithItsBytes)
{
    ASSERT_NE(veltrano_embedded_resources, nullptr) << "the build embeds a table into every test binary";
    size_t count = 0;
    const Entry* rows = veltrano_embedded_resources(&count);
    int icons = 0;
    for (size_t i = 0; i < count; ++i) {
        const Entry& row = rows[i];
        // PNG pictures, and icons (RT_GROUP_ICON: the PNGs of their sizes).
        if (!row.typeName) {
            // 14 is the number of RT_GROUP_ICON, the type used for the lookup below.
            EXPECT_EQ(row.typeId, 14u);
            ++icons;
        } else {
            EXPECT_STREQ(row.typeName, L"PNG");
        }
        HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(row.id), row.typeName ? L"PNG" : RT_GROUP_ICON);
        // Stops at the first missing row, since the steps below need a real handle.
        ASSERT_NE(found, nullptr) << "PNG " << row.id;
        EXPECT_EQ(SizeofResource(nullptr, found), row.size);
        const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, row.data, row.size), 0);
        // Has to precede the signature check, which reads 8 bytes.
        ASSERT_GE(row.size, 8u) << "PNG " << row.id;
        EXPECT_EQ(std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8), 0) << "PNG " << row.id << " is not a PNG file";
    }
    // The count runs over the whole table, so a second icon fails just as a missing one does.
    EXPECT_EQ(icons, 1) << "the program's icon";
}
