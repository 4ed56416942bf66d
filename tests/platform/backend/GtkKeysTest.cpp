// The desktop backend's key names: GDK key values to virtual keys.

#include "platform/backend/Gtk.h"
#include "platform/win32/User.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

using veltrano::backend::VirtualKeyFromKeyval;

TEST(GtkKeys, KeyValuesMapToTheVirtualKeysTheWindowsSee)
{
    struct Case {
        unsigned keyval;
        unsigned vk;
    };
    const Case cases[] = {
        {GDK_KEY_a, 'A'},           {GDK_KEY_Z, 'Z'},           {GDK_KEY_0, '0'},
        {GDK_KEY_9, '9'},           {GDK_KEY_F1, VK_F1},        {GDK_KEY_F10, VK_F10},
        {GDK_KEY_Return, VK_RETURN}, {GDK_KEY_KP_Enter, VK_RETURN}, {GDK_KEY_Escape, VK_ESCAPE},
        {GDK_KEY_Tab, VK_TAB},      {GDK_KEY_ISO_Left_Tab, VK_TAB}, {GDK_KEY_BackSpace, VK_BACK},
        {GDK_KEY_Delete, VK_DELETE}, {GDK_KEY_Home, VK_HOME},   {GDK_KEY_Page_Down, VK_NEXT},
        {GDK_KEY_Left, VK_LEFT},    {GDK_KEY_Down, VK_DOWN},    {GDK_KEY_space, VK_SPACE},
        // Left and right modifiers stay apart.
        {GDK_KEY_Shift_L, VK_LSHIFT}, {GDK_KEY_Shift_R, VK_RSHIFT}, {GDK_KEY_Control_L, VK_LCONTROL},
        {GDK_KEY_Control_R, VK_RCONTROL}, {GDK_KEY_Alt_L, VK_LMENU}, {GDK_KEY_Alt_R, VK_RMENU},
        // The keypad's digits are keys of their own.
        {GDK_KEY_KP_0, 0x60},       {GDK_KEY_KP_9, 0x69},       {GDK_KEY_KP_Add, 0x6B},
        {GDK_KEY_comma, 0xBC},      {GDK_KEY_minus, 0xBD},      {GDK_KEY_period, 0xBE},
        // Keys with no virtual key, and text that is not a key.
        {GDK_KEY_VoidSymbol, 0},    {0x4E2D /* a CJK code point */, 0}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromKeyval(c.keyval), c.vk) << "keyval " << std::hex << c.keyval;
}
