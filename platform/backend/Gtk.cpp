#include "platform/backend/Gtk.h"

#include "platform/backend/Screenshot.h"
#include "platform/kernel/Kernel.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/User.h"
#include "platform/win32/UserShape.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

namespace veltrano::backend {

// GtkServices.cpp
void InstallGtkServices(std::function<GtkWindow*(HWND)> ownerOf);
void RemoveGtkServices();

// The X screen's default visual, the one its root window has. GDK's own
// choice (its system visual) is the visual it finds best for OpenGL, which on
// many servers is another one; each window of it then gets a colormap of its
// own, and the screen is one of mixed visuals. Programs that read such a
// screen region by region (xwd, screen recorders) show a window of the other
// visual that lies over another one of it as a black rectangle, although the
// screen has the right pixels. Every opaque window of the program, the GTK
// dialogs too, is made with the default visual.
GdkVisual* DefaultScreenVisual(GdkScreen* screen)
{
    GdkVisual* fallback = gdk_screen_get_system_visual(screen);
    if (!GDK_IS_X11_SCREEN(screen))
        return fallback;
    Screen* xscreen = gdk_x11_screen_get_xscreen(screen);
    GdkVisual* visual = gdk_x11_screen_lookup_visual(screen, DefaultVisualOfScreen(xscreen)->visualid);
    return visual ? visual : fallback;
}

namespace {

// One top-level window of the layer on the desktop.
struct DesktopWindow {
    HWND hwnd = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    bool popup = false;    // override-redirect: placed by us, never by a window manager
    bool rgba = false;     // has an alpha channel on screen
    bool wantShown = false;
    bool shown = false;
    bool iconified = false;
    bool hasFocus = false; // holds the window system's keyboard focus
    bool sizable = false;  // WS_THICKFRAME: the window manager may resize it
    RECT applied{};        // the rectangle last given to GTK
    bool hasApplied = false;
    std::string title;     // the caption last given to GTK
    // Without an alpha visual: what the screen showed under a layered window
    // just before it was mapped (the window blends over it).
    cairo_surface_t* backdrop = nullptr;
};

void DropBackdrop(DesktopWindow& dw)
{
    if (dw.backdrop)
        cairo_surface_destroy(dw.backdrop);
    dw.backdrop = nullptr;
}

// The screen's pixels of a rectangle, as they are now.
cairo_surface_t* ScreenPixels(RECT r)
{
    GdkWindow* root = gdk_get_default_root_window();
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (!root || w <= 0 || h <= 0)
        return nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, r.left, r.top, w, h);
    if (!pixbuf)
        return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    gdk_cairo_set_source_pixbuf(cr, pixbuf, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    g_object_unref(pixbuf);
    return out;
}

std::string CaptionOf(HWND hwnd)
{
    const int n = GetWindowTextLengthW(hwnd);
    std::vector<WCHAR> text(static_cast<size_t>(std::max(0, n)) + 1, 0);
    GetWindowTextW(hwnd, text.data(), n + 1);
    std::string utf8;
    for (const WCHAR* p = text.data(); *p; ++p) {
        gchar buf[8];
        const gint len = g_unichar_to_utf8(static_cast<gunichar>(*p), buf);
        utf8.append(buf, static_cast<size_t>(len));
    }
    return utf8;
}

// The class icon's pictures for the window manager (_NET_WM_ICON).
void SetClassIcon(GtkWindow* win, HWND hwnd)
{
    HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, GCLP_HICON));
    GList* list = nullptr;
    for (cairo_surface_t* picture : user::IconPictures(icon)) {
        cairo_surface_flush(picture);
        if (GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(picture, 0, 0, cairo_image_surface_get_width(picture),
                                                            cairo_image_surface_get_height(picture)))
            list = g_list_append(list, pixbuf);
    }
    if (list) {
        gtk_window_set_icon_list(win, list);
        g_list_free_full(list, g_object_unref);
    }
}

// Where the layer draws a top-level: its layered image when it is layered,
// otherwise its surface.
cairo_surface_t* PixelsOf(HWND hwnd, bool* layered)
{
    *layered = (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    return *layered ? gdi::LayeredImage(hwnd) : gdi::TopLevelSurface(hwnd);
}

} // namespace

unsigned VirtualKeyFromKeyval(unsigned keyval)
{
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return static_cast<unsigned>('A' + (keyval - GDK_KEY_a));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return static_cast<unsigned>('A' + (keyval - GDK_KEY_A));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return static_cast<unsigned>('0' + (keyval - GDK_KEY_0));
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return 0x70 + (keyval - GDK_KEY_F1);
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return 0x60 + (keyval - GDK_KEY_KP_0);
    struct Entry {
        guint keyval;
        unsigned vk;
    };
    static constexpr Entry table[] = {
        {GDK_KEY_BackSpace, VK_BACK},    {GDK_KEY_Tab, VK_TAB},          {GDK_KEY_ISO_Left_Tab, VK_TAB},
        {GDK_KEY_Return, VK_RETURN},     {GDK_KEY_KP_Enter, VK_RETURN},  {GDK_KEY_Escape, VK_ESCAPE},
        {GDK_KEY_space, VK_SPACE},       {GDK_KEY_Page_Up, VK_PRIOR},    {GDK_KEY_Page_Down, VK_NEXT},
        {GDK_KEY_End, VK_END},           {GDK_KEY_Home, VK_HOME},        {GDK_KEY_Left, VK_LEFT},
        {GDK_KEY_Up, VK_UP},             {GDK_KEY_Right, VK_RIGHT},      {GDK_KEY_Down, VK_DOWN},
        {GDK_KEY_Insert, VK_INSERT},     {GDK_KEY_Delete, VK_DELETE},    {GDK_KEY_KP_Delete, VK_DELETE},
        {GDK_KEY_Shift_L, VK_LSHIFT},    {GDK_KEY_Shift_R, VK_RSHIFT},   {GDK_KEY_Control_L, VK_LCONTROL},
        {GDK_KEY_Control_R, VK_RCONTROL}, {GDK_KEY_Alt_L, VK_LMENU},     {GDK_KEY_Alt_R, VK_RMENU},
        {GDK_KEY_ISO_Level3_Shift, VK_RMENU}, {GDK_KEY_Pause, VK_PAUSE}, {GDK_KEY_Caps_Lock, VK_CAPITAL},
        {GDK_KEY_KP_Home, VK_HOME},      {GDK_KEY_KP_End, VK_END},       {GDK_KEY_KP_Left, VK_LEFT},
        {GDK_KEY_KP_Right, VK_RIGHT},    {GDK_KEY_KP_Up, VK_UP},         {GDK_KEY_KP_Down, VK_DOWN},
        {GDK_KEY_KP_Page_Up, VK_PRIOR},  {GDK_KEY_KP_Page_Down, VK_NEXT},
        {GDK_KEY_KP_Multiply, 0x6A},     {GDK_KEY_KP_Add, 0x6B},         {GDK_KEY_KP_Subtract, 0x6D},
        {GDK_KEY_KP_Decimal, 0x6E},      {GDK_KEY_KP_Divide, 0x6F},
        {GDK_KEY_semicolon, 0xBA},       {GDK_KEY_equal, 0xBB},          {GDK_KEY_comma, 0xBC},
        {GDK_KEY_minus, 0xBD},           {GDK_KEY_period, 0xBE},         {GDK_KEY_slash, 0xBF},
        {GDK_KEY_grave, 0xC0},           {GDK_KEY_bracketleft, 0xDB},    {GDK_KEY_backslash, 0xDC},
        {GDK_KEY_bracketright, 0xDD},    {GDK_KEY_apostrophe, 0xDE},
    };
    for (const Entry& e : table)
        if (e.keyval == keyval)
            return e.vk;
    return 0;
}

namespace {

cairo_region_t* Intersection(const cairo_region_t* a, const cairo_region_t* b)
{
    if (!a && !b)
        return nullptr;
    if (!a)
        return cairo_region_copy(b);
    cairo_region_t* out = cairo_region_copy(a);
    if (b)
        cairo_region_intersect(out, b);
    return out;
}

} // namespace

struct GtkBackend::Impl {
    GtkBackend* owner = nullptr;
    DWORD thread = 0;
    GdkDisplay* display = nullptr;
    bool composited = false;

    mutable std::mutex monitorMutex;
    std::vector<Monitor> monitors;

    std::map<HWND, DesktopWindow> windows; // the GTK thread only
    std::vector<HWND> appliedOrder;        // visible windows, bottom first
    GtkIMContext* im = nullptr;
    HWND imWindow = nullptr;
    // Text the input method committed while it filtered a key press.
    bool inKeyPress = false;
    std::wstring committed;
    guint focusCheck = 0;
    double wheelRest = 0;
    // A move we asked GTK for, so the configure event it causes is not
    // taken for a move by the window manager.
    std::map<HWND, POINT> requestedMoves;

    bool OnGtkThread() const { return GetCurrentThreadId() == thread; }

    // Whether a window manager runs on the screen (it announces itself by
    // the EWMH check window).
    bool HasWindowManager() const
    {
        GdkScreen* screen = gdk_display_get_default_screen(display);
        const char* name = screen && GDK_IS_X11_SCREEN(screen) ? gdk_x11_screen_get_window_manager_name(screen) : "";
        return name && std::strcmp(name, "unknown") != 0;
    }

    // Runs `work` on the GTK thread: now when already there, otherwise at
    // its next turn of the loop.
    void Run(std::function<void()> work)
    {
        if (OnGtkThread()) {
            work();
            return;
        }
        auto* heap = new std::function<void()>(std::move(work));
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    }

    DesktopWindow* Find(HWND hwnd)
    {
        auto it = windows.find(hwnd);
        return it == windows.end() ? nullptr : &it->second;
    }

    HWND HwndOf(GtkWidget* widget)
    {
        return static_cast<HWND>(g_object_get_data(G_OBJECT(widget), "veltrano-hwnd"));
    }

    void ReadMonitors()
    {
        std::vector<Monitor> list;
        const int n = gdk_display_get_n_monitors(display);
        for (int i = 0; i < n; ++i) {
            GdkMonitor* gm = gdk_display_get_monitor(display, i);
            GdkRectangle g, w;
            gdk_monitor_get_geometry(gm, &g);
            gdk_monitor_get_workarea(gm, &w);
            Monitor m;
            m.bounds = RECT{g.x, g.y, g.x + g.width, g.y + g.height};
            m.work = RECT{w.x, w.y, w.x + w.width, w.y + w.height};
            m.primary = gdk_monitor_is_primary(gm);
            list.push_back(m);
        }
        if (list.empty()) {
            Monitor m;
            m.bounds = m.work = RECT{0, 0, 1024, 768};
            list.push_back(m);
        }
        // The primary monitor first; without one marked, the first is it.
        auto primary = std::find_if(list.begin(), list.end(), [](const Monitor& m) { return m.primary; });
        if (primary == list.end())
            primary = list.begin();
        std::rotate(list.begin(), primary, primary + 1);
        for (size_t i = 0; i < list.size(); ++i)
            list[i].primary = i == 0;
        std::lock_guard lock(monitorMutex);
        monitors = std::move(list);
    }

    // --- windows ---------------------------------------------------------------

    void Create(HWND hwnd)
    {
        if (Find(hwnd) || !IsWindow(hwnd))
            return;
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        DesktopWindow dw;
        dw.hwnd = hwnd;
        // A plain pop-up is placed by the layer alone. A pop-up that carries a
        // system menu, a caption or a minimise box is the program's frame: the
        // window manager has to know it (task bar, iconify), so it stays a
        // managed window without decorations.
        dw.popup = (style & WS_POPUP) && !(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_CAPTION));
        dw.window = gtk_window_new(dw.popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL);
        GtkWindow* win = GTK_WINDOW(dw.window);
        gtk_window_set_decorated(win, FALSE);
        gtk_window_set_resizable(win, TRUE);
        gtk_widget_set_app_paintable(dw.window, TRUE);
        dw.sizable = (style & WS_THICKFRAME) != 0;
        dw.title = CaptionOf(hwnd);
        gtk_window_set_title(win, dw.title.c_str());
        SetClassIcon(win, hwnd);
        // The visual cannot change once the window exists, and WS_EX_LAYERED
        // comes only after creation: every plain pop-up gets the alpha visual
        // when a compositor can show it. Managed windows (the frame, dialogs)
        // get the screen's default visual like the rest: one that became
        // layered would be drawn as without a compositor, and an alpha visual
        // on them would make the screen one of mixed visuals again, where
        // xwd misses a dialog that lies over the frame.
        GdkScreen* screen = gtk_widget_get_screen(dw.window);
        if (dw.popup && composited) {
            if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) {
                gtk_widget_set_visual(dw.window, visual);
                dw.rgba = true;
            }
        }
        if (!dw.rgba)
            gtk_widget_set_visual(dw.window, DefaultScreenVisual(screen));
        if (HWND ownerHwnd = GetWindow(hwnd, GW_OWNER)) {
            if (DesktopWindow* o = Find(ownerHwnd))
                gtk_window_set_transient_for(win, GTK_WINDOW(o->window));
            gtk_window_set_skip_taskbar_hint(win, TRUE);
            gtk_window_set_skip_pager_hint(win, TRUE);
        }
        gtk_window_set_focus_on_map(win, FALSE);

        dw.area = gtk_drawing_area_new();
        gtk_widget_set_can_focus(dw.area, FALSE);
        gtk_container_add(GTK_CONTAINER(dw.window), dw.area);
        gtk_widget_show(dw.area);
        const gint mask = GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                          GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                          GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK | GDK_LEAVE_NOTIFY_MASK;
        gtk_widget_add_events(dw.area, mask);
        gtk_widget_add_events(dw.window, mask);
        g_object_set_data(G_OBJECT(dw.window), "veltrano-hwnd", hwnd);
        g_object_set_data(G_OBJECT(dw.area), "veltrano-hwnd", hwnd);
        g_signal_connect(dw.area, "draw", G_CALLBACK(&Impl::OnDraw), this);
        g_signal_connect(dw.window, "button-press-event", G_CALLBACK(&Impl::OnButton), this);
        g_signal_connect(dw.window, "button-release-event", G_CALLBACK(&Impl::OnButton), this);
        g_signal_connect(dw.window, "motion-notify-event", G_CALLBACK(&Impl::OnMotion), this);
        g_signal_connect(dw.window, "leave-notify-event", G_CALLBACK(&Impl::OnLeave), this);
        g_signal_connect(dw.window, "scroll-event", G_CALLBACK(&Impl::OnScroll), this);
        g_signal_connect(dw.window, "key-press-event", G_CALLBACK(&Impl::OnKey), this);
        g_signal_connect(dw.window, "key-release-event", G_CALLBACK(&Impl::OnKey), this);
        g_signal_connect(dw.window, "focus-in-event", G_CALLBACK(&Impl::OnFocusIn), this);
        g_signal_connect(dw.window, "focus-out-event", G_CALLBACK(&Impl::OnFocusOut), this);
        g_signal_connect(dw.window, "configure-event", G_CALLBACK(&Impl::OnConfigure), this);
        g_signal_connect(dw.window, "delete-event", G_CALLBACK(&Impl::OnDelete), this);
        g_signal_connect(dw.window, "window-state-event", G_CALLBACK(&Impl::OnWindowState), this);
        gtk_widget_realize(dw.window);
        windows.emplace(hwnd, dw);
        Apply(hwnd);
    }

    void Destroy(HWND hwnd)
    {
        auto it = windows.find(hwnd);
        if (it == windows.end())
            return;
        GtkWidget* w = it->second.window;
        DropBackdrop(it->second);
        windows.erase(it);
        requestedMoves.erase(hwnd);
        appliedOrder.erase(std::remove(appliedOrder.begin(), appliedOrder.end(), hwnd), appliedOrder.end());
        if (imWindow == hwnd) {
            gtk_im_context_set_client_window(im, nullptr);
            imWindow = nullptr;
        }
        gtk_widget_destroy(w);
        user::ForgetWindowShape(hwnd);
    }

    // Brings the GTK window to the layer's rectangle and visibility. Showing
    // waits for the loop (Flush), so that a window is never mapped before
    // the layer has painted it.
    void Apply(HWND hwnd)
    {
        DesktopWindow* dw = Find(hwnd);
        if (!dw)
            return;
        RECT r{};
        if (!GetWindowRect(hwnd, &r))
            return;
        const int w = std::max<int>(1, r.right - r.left);
        const int h = std::max<int>(1, r.bottom - r.top);
        GtkWindow* win = GTK_WINDOW(dw->window);
        if (!dw->hasApplied || dw->applied.left != r.left || dw->applied.top != r.top) {
            requestedMoves[hwnd] = POINT{r.left, r.top};
            gtk_window_move(win, r.left, r.top);
        }
        if (!dw->hasApplied || dw->applied.right - dw->applied.left != w ||
            dw->applied.bottom - dw->applied.top != h) {
            gtk_widget_set_size_request(dw->area, w, h);
            gtk_window_resize(win, w, h);
            // Without a sizing frame the window manager may not resize it:
            // its smallest and largest size are its size.
            if (!dw->popup && !dw->sizable) {
                GdkGeometry hints{};
                hints.min_width = hints.max_width = w;
                hints.min_height = hints.max_height = h;
                gtk_window_set_geometry_hints(win, nullptr, &hints,
                                              static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
            }
        }
        const std::string title = CaptionOf(hwnd);
        if (title != dw->title) {
            dw->title = title;
            gtk_window_set_title(win, title.c_str());
        }
        dw->applied = r;
        dw->hasApplied = true;
        const bool iconic = IsIconic(hwnd);
        // With a window manager a minimised window stays mapped and the
        // manager shows it as an icon; without one, nobody would: it is
        // unmapped until it is restored.
        const bool managed = HasWindowManager();
        dw->wantShown = IsWindowVisible(hwnd) && !(iconic && !managed);
        if (!dw->popup && iconic != dw->iconified) {
            dw->iconified = iconic;
            if (managed) {
                if (iconic)
                    gtk_window_iconify(win);
                else
                    gtk_window_deiconify(win);
            }
        }
        if (!dw->wantShown && dw->shown) {
            gtk_widget_hide(dw->window);
            dw->shown = false;
            DropBackdrop(*dw);
        }
    }

    // Maps the windows that became visible and restacks them in the layer's
    // z-order. Runs when control returns to the loop, after painting.
    void Flush()
    {
        RedrawDrawn();
        for (auto& [hwnd, dw] : windows) {
            if (dw.wantShown && !dw.shown) {
                bool layered = false;
                // A layered window shows once it has its image.
                if (!PixelsOf(hwnd, &layered) && layered)
                    continue;
                if (layered && !dw.rgba) {
                    RECT r{};
                    GetWindowRect(hwnd, &r);
                    DropBackdrop(dw);
                    dw.backdrop = ScreenPixels(r);
                }
                gtk_widget_show(dw.window);
                dw.shown = true;
            }
        }
        std::vector<HWND> order;
        for (const TopLevelState& t : TopLevelsBottomUp())
            order.push_back(t.hwnd);
        order.erase(std::remove_if(order.begin(), order.end(),
                                   [&](HWND h) {
                                       DesktopWindow* dw = Find(h);
                                       return !dw || !dw->shown;
                                   }),
                    order.end());
        PresentActive();
        if (order == appliedOrder)
            return;
        for (HWND h : order)
            if (GdkWindow* gw = gtk_widget_get_window(Find(h)->window))
                gdk_window_raise(gw);
        appliedOrder = std::move(order);
    }

    // The layer's activation is synchronous; the window manager is asked to
    // follow it, with the time of the event being handled so that focus
    // stealing prevention lets it through. Plain pop-ups take no focus from
    // a window manager; the layer routes keys to them itself.
    HWND presented = nullptr;
    void PresentActive()
    {
        HWND active = ActiveTopLevel();
        if (active == presented)
            return;
        presented = active;
        DesktopWindow* dw = Find(active);
        if (!dw || !dw->shown || dw->popup)
            return;
        gtk_window_present_with_time(GTK_WINDOW(dw->window), gtk_get_current_event_time());
    }

    // What windows drew since the last turn of the loop (any thread, any
    // lock held by the caller: only recorded here). An area is in the pixels
    // of the window's top-level; `all` stands for all of them.
    struct Drawn {
        HWND window = nullptr;
        RECT area{};
        bool all = false;
    };
    std::mutex drawnMutex;
    std::vector<Drawn> drawn;

    // The part of a top-level that changed in one turn of the loop.
    struct Changed {
        Changed() = default;
        Changed(const Changed&) = delete;
        Changed& operator=(const Changed&) = delete;
        ~Changed() { cairo_region_destroy(region); }
        bool all = false;
        cairo_region_t* region = cairo_region_create();
    };

    // Hands GTK only what changed: per top-level, the union of the areas its
    // windows drew, once a turn of the loop.
    void RedrawDrawn()
    {
        std::vector<Drawn> list;
        {
            std::lock_guard lock(drawnMutex);
            list.swap(drawn);
        }
        if (list.empty())
            return;
        std::map<HWND, Changed> changed;
        for (const Drawn& d : list) {
            HWND top = GetAncestor(d.window, GA_ROOT);
            if (!top || !Find(top))
                continue;
            Changed& c = changed[top];
            if (d.all) {
                c.all = true;
            } else if (!c.all) {
                const cairo_rectangle_int_t r{d.area.left, d.area.top, d.area.right - d.area.left,
                                              d.area.bottom - d.area.top};
                cairo_region_union_rectangle(c.region, &r);
            }
        }
        for (auto& [top, c] : changed) {
            DesktopWindow* dw = Find(top);
            if (c.all)
                gtk_widget_queue_draw(dw->area);
            else if (!cairo_region_is_empty(c.region))
                gtk_widget_queue_draw_region(dw->area, c.region);
        }
        // A layered window without an alpha visual shows what lies beneath
        // it blended in: where a window below it drew, it is drawn again.
        for (auto& [hwnd, dw] : windows) {
            if (dw.rgba || !dw.shown || !(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
                continue;
            RECT mine{}, other{};
            if (!GetWindowRect(hwnd, &mine))
                continue;
            const cairo_rectangle_int_t own{0, 0, mine.right - mine.left, mine.bottom - mine.top};
            cairo_region_t* beneath = cairo_region_create();
            for (auto& [top, c] : changed) {
                if (top == hwnd || !GetWindowRect(top, &other))
                    continue;
                cairo_region_t* part = nullptr;
                if (c.all) {
                    const cairo_rectangle_int_t r{0, 0, other.right - other.left, other.bottom - other.top};
                    part = cairo_region_create_rectangle(&r);
                } else {
                    part = cairo_region_copy(c.region);
                }
                cairo_region_translate(part, other.left - mine.left, other.top - mine.top);
                cairo_region_intersect_rectangle(part, &own);
                cairo_region_union(beneath, part);
                cairo_region_destroy(part);
            }
            if (!cairo_region_is_empty(beneath))
                gtk_widget_queue_draw_region(dw.area, beneath);
            cairo_region_destroy(beneath);
        }
    }

    // The bounding shape and the input shape from the window region and, for
    // a layered window, its pixels with alpha > 0 (only those take input).
    // The bounding shape is the window region alone: with an alpha visual the
    // image's own alpha shows the soft edges, and without one the window
    // draws what lies beneath it into its clear and translucent pixels.
    void Reshape(HWND hwnd)
    {
        DesktopWindow* dw = Find(hwnd);
        if (!dw)
            return;
        user::WindowShapeCopy shape = user::CopyWindowShape(hwnd);
        cairo_region_t* input = Intersection(shape.region, shape.layered ? shape.opaque : nullptr);
        if (shape.layered && !shape.opaque)
            input = cairo_region_create();
        cairo_region_t* bounding = shape.region ? cairo_region_copy(shape.region) : nullptr;
        gtk_widget_shape_combine_region(dw->window, bounding);
        gtk_widget_input_shape_combine_region(dw->window, input);
        if (bounding)
            cairo_region_destroy(bounding);
        if (input)
            cairo_region_destroy(input);
        user::FreeWindowShape(shape);
        // A shape that shrank uncovers the windows below it; without a
        // compositor they must draw that part again.
        RedrawBelow(hwnd);
    }

    void RedrawBelow(HWND hwnd)
    {
        RECT mine{}, other{}, overlap{};
        if (!GetWindowRect(hwnd, &mine))
            return;
        for (auto& [h, other_dw] : windows)
            if (h != hwnd && other_dw.shown && GetWindowRect(h, &other) && IntersectRect(&overlap, &mine, &other))
                gtk_widget_queue_draw(other_dw.area);
    }

    // --- GTK signals ---------------------------------------------------------------

    static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, Impl* self)
    {
        HWND hwnd = self->HwndOf(widget);
        bool layered = false;
        cairo_surface_t* pixels = IsWindow(hwnd) ? PixelsOf(hwnd, &layered) : nullptr;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        DesktopWindow* dw = self->Find(hwnd);
        if (layered && pixels && dw && !dw->rgba) {
            // No alpha on screen: the image as it shows over our windows, opaque.
            if (cairo_surface_t* opaque = OpaqueLayeredImage(hwnd, dw->backdrop)) {
                cairo_set_source_surface(cr, opaque, 0, 0);
                cairo_paint(cr);
                cairo_surface_destroy(opaque);
                return TRUE;
            }
        }
        if (!layered || !pixels) {
            // An ordinary window is opaque where it has not painted.
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        if (pixels) {
            cairo_surface_flush(pixels);
            cairo_set_source_surface(cr, pixels, 0, 0);
            cairo_paint(cr);
        }
        return TRUE;
    }

    static POINT RootPoint(double x, double y)
    {
        return POINT{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y))};
    }

    static gboolean OnButton(GtkWidget*, GdkEventButton* e, Impl*)
    {
        // The layer makes its own double clicks from the presses.
        if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE)
            return TRUE;
        MouseButton button;
        switch (e->button) {
        case 1: button = MouseButton::Left; break;
        case 2: button = MouseButton::Middle; break;
        case 3: button = MouseButton::Right; break;
        default: return TRUE;
        }
        FeedButton(button, e->type == GDK_BUTTON_PRESS, RootPoint(e->x_root, e->y_root));
        return TRUE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, Impl*)
    {
        FeedPointerMove(RootPoint(e->x_root, e->y_root));
        return TRUE;
    }

    // Leaving the program's windows is a move to where the pointer went; the
    // layer sends the leave notifications itself.
    static gboolean OnLeave(GtkWidget*, GdkEventCrossing* e, Impl*)
    {
        if (e->mode == GDK_CROSSING_NORMAL)
            FeedPointerMove(RootPoint(e->x_root, e->y_root));
        return TRUE;
    }

    static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, Impl* self)
    {
        const POINT pt = RootPoint(e->x_root, e->y_root);
        switch (e->direction) {
        case GDK_SCROLL_UP: FeedWheel(WHEEL_DELTA, pt); break;
        case GDK_SCROLL_DOWN: FeedWheel(-WHEEL_DELTA, pt); break;
        case GDK_SCROLL_SMOOTH: {
            // Smooth deltas add up to whole steps of the platform's 120.
            self->wheelRest += -e->delta_y;
            while (self->wheelRest >= 1.0) {
                FeedWheel(WHEEL_DELTA, pt);
                self->wheelRest -= 1.0;
            }
            while (self->wheelRest <= -1.0) {
                FeedWheel(-WHEEL_DELTA, pt);
                self->wheelRest += 1.0;
            }
            break;
        }
        default: break;
        }
        return TRUE;
    }

    static gboolean OnKey(GtkWidget*, GdkEventKey* e, Impl* self)
    {
        const bool down = e->type == GDK_KEY_PRESS;
        // The key's unshifted value names the key.
        guint base = e->keyval;
        GdkKeymap* keymap = gdk_keymap_get_for_display(self->display);
        gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, static_cast<GdkModifierType>(0), 0,
                                            &base, nullptr, nullptr, nullptr);
        unsigned vk = VirtualKeyFromKeyval(base);
        if (!vk)
            vk = VirtualKeyFromKeyval(e->keyval);
        self->inKeyPress = true;
        self->committed.clear();
        const bool filtered = self->im && gtk_im_context_filter_keypress(self->im, e);
        self->inKeyPress = false;
        // A key the input method did not take types its own character (the
        // layer makes WM_CHAR from it); control and Alt combinations type
        // nothing here. A key taken for a composition makes no key message.
        char32_t typed = 0;
        if (!filtered && down && !(e->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) {
            const gunichar c = gdk_keyval_to_unicode(e->keyval);
            if (c >= 0x20 && c != 0x7F)
                typed = static_cast<char32_t>(c);
        }
        if (vk && (!filtered || !self->committed.empty()))
            FeedKey(vk, down, typed);
        if (!self->committed.empty())
            FeedText(self->committed);
        self->committed.clear();
        return TRUE;
    }

    static void OnCommit(GtkIMContext*, gchar* text, Impl* self)
    {
        std::wstring wide;
        for (const gchar* p = text; p && *p; p = g_utf8_next_char(p)) {
            const gunichar c = g_utf8_get_char(p);
            if (c >= 0x20 && c != 0x7F)
                wide.push_back(static_cast<wchar_t>(c));
        }
        if (self->inKeyPress)
            self->committed += wide;
        else if (!wide.empty())
            FeedText(wide);
    }

    // Which of the program's windows holds the window system's focus is
    // recorded here: the handlers keep GTK's own focus handling (and with it
    // gtk_window_is_active) out of the way.
    static gboolean OnFocusIn(GtkWidget* widget, GdkEventFocus*, Impl* self)
    {
        HWND hwnd = self->HwndOf(widget);
        if (DesktopWindow* dw = self->Find(hwnd))
            dw->hasFocus = true;
        if (self->im) {
            gtk_im_context_set_client_window(self->im, gtk_widget_get_window(widget));
            gtk_im_context_focus_in(self->im);
            self->imWindow = hwnd;
        }
        return TRUE;
    }

    // One of the program's windows has the focus: one of the layer's, or a
    // GTK dialog the program opened (those keep their own active state).
    bool ProgramHasFocus() const
    {
        for (const auto& [h, dw] : windows)
            if (dw.hasFocus)
                return true;
        bool active = false;
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* l = toplevels; l && !active; l = l->next)
            active = gtk_window_is_active(GTK_WINDOW(l->data));
        g_list_free(toplevels);
        return active;
    }

    // The window manager's focus order is not the layer's: a focus-out only
    // counts when, a moment later, none of the program's windows has the
    // focus (the user went to another application). Pop-ups never hold the
    // window manager's focus, and with the focus following the pointer it
    // moves out of a window whenever the pointer does, so the pointer
    // resting on one of the program's windows also means it stayed.
    static gboolean OnFocusOut(GtkWidget* widget, GdkEventFocus*, Impl* self)
    {
        if (DesktopWindow* dw = self->Find(self->HwndOf(widget)))
            dw->hasFocus = false;
        if (self->im)
            gtk_im_context_focus_out(self->im);
        if (!self->focusCheck)
            self->focusCheck = g_timeout_add(
                80,
                [](gpointer data) -> gboolean {
                    auto* impl = static_cast<Impl*>(data);
                    impl->focusCheck = 0;
                    if (impl->ProgramHasFocus())
                        return G_SOURCE_REMOVE;
                    GdkSeat* seat = gdk_display_get_default_seat(impl->display);
                    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
                    if (GdkWindow* under = pointer ? gdk_device_get_window_at_position(pointer, nullptr, nullptr)
                                                   : nullptr) {
                        GdkWindow* top = gdk_window_get_toplevel(under);
                        for (auto& [h, dw] : impl->windows)
                            if (gtk_widget_get_window(dw.window) == top)
                                return G_SOURCE_REMOVE;
                    }
                    FeedFocusOut();
                    return G_SOURCE_REMOVE;
                },
                self);
        return TRUE;
    }

    static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* e, Impl* self)
    {
        HWND hwnd = self->HwndOf(widget);
        DesktopWindow* dw = self->Find(hwnd);
        GdkWindow* gw = gtk_widget_get_window(widget);
        if (!dw || dw->popup || !gw)
            return FALSE;
        // A window without a sizing frame keeps its size, also against a
        // resize that no window manager stopped.
        const int w = dw->applied.right - dw->applied.left, h = dw->applied.bottom - dw->applied.top;
        if (!dw->sizable && dw->hasApplied && (e->width != w || e->height != h))
            gdk_window_resize(gw, w, h);
        gint x = 0, y = 0;
        gdk_window_get_origin(gw, &x, &y);
        auto pending = self->requestedMoves.find(hwnd);
        if (pending != self->requestedMoves.end()) {
            // Our own move settling; the window manager's moves come after.
            if (pending->second.x == x && pending->second.y == y)
                self->requestedMoves.erase(pending);
            return FALSE;
        }
        RECT r{};
        if (GetWindowRect(hwnd, &r) && (r.left != x || r.top != y)) {
            dw->applied.right += x - dw->applied.left;
            dw->applied.bottom += y - dw->applied.top;
            dw->applied.left = x;
            dw->applied.top = y;
            FeedTopLevelMoved(hwnd, POINT{x, y});
        }
        return FALSE;
    }

    static gboolean OnDelete(GtkWidget* widget, GdkEvent*, Impl* self)
    {
        FeedCloseRequest(self->HwndOf(widget));
        return TRUE;
    }

    // The window manager minimised or restored the window (its task bar,
    // a key): the layer follows.
    static gboolean OnWindowState(GtkWidget* widget, GdkEventWindowState* e, Impl* self)
    {
        if (!(e->changed_mask & GDK_WINDOW_STATE_ICONIFIED))
            return FALSE;
        HWND hwnd = self->HwndOf(widget);
        DesktopWindow* dw = self->Find(hwnd);
        if (!dw)
            return FALSE;
        const bool iconic = (e->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
        dw->iconified = iconic;
        FeedTopLevelIconic(hwnd, iconic);
        return FALSE;
    }
};

GtkBackend::GtkBackend() : m_impl(std::make_unique<Impl>()) { m_impl->owner = this; }

GtkBackend::~GtkBackend()
{
    RemoveGtkServices();
    std::vector<HWND> open;
    for (auto& [h, dw] : m_impl->windows)
        open.push_back(h);
    for (HWND h : open)
        m_impl->Destroy(h);
    if (m_impl->focusCheck)
        g_source_remove(m_impl->focusCheck);
    if (m_impl->im)
        g_object_unref(m_impl->im);
}

std::unique_ptr<GtkBackend> GtkBackend::Open(int* argc, char*** argv, std::string* error)
{
    // Pixel sizes of the program are device pixels, and placement and
    // pointer warps need X11.
    g_setenv("GDK_SCALE", "1", TRUE);
    g_setenv("GDK_DPI_SCALE", "1", TRUE);
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(argc, argv) || !gdk_display_get_default()) {
        if (error) {
            const char* name = g_getenv("DISPLAY");
            *error = std::string("cannot open a display") +
                     (name && *name ? std::string(" (X11 display \"") + name + "\")" : " (DISPLAY is not set)");
        }
        return nullptr;
    }
    std::unique_ptr<GtkBackend> backend(new GtkBackend);
    Impl& m = *backend->m_impl;
    m.thread = GetCurrentThreadId();
    m.display = gdk_display_get_default();
    m.composited = gdk_screen_is_composited(gdk_display_get_default_screen(m.display));
    m.ReadMonitors();
    auto refresh = +[](GdkDisplay*, GdkMonitor*, gpointer data) { static_cast<Impl*>(data)->ReadMonitors(); };
    g_signal_connect(m.display, "monitor-added", G_CALLBACK(refresh), &m);
    g_signal_connect(m.display, "monitor-removed", G_CALLBACK(refresh), &m);
    m.im = gtk_im_multicontext_new();
    g_signal_connect(m.im, "commit", G_CALLBACK(&Impl::OnCommit), &m);
    InstallGtkServices([impl = &m](HWND owner) -> GtkWindow* {
        DesktopWindow* dw = impl->Find(GetAncestor(owner, GA_ROOT));
        return dw && dw->window ? GTK_WINDOW(dw->window) : nullptr;
    });
    return backend;
}

bool GtkBackend::Composited() const { return m_impl->composited; }

std::vector<Monitor> GtkBackend::Monitors() const
{
    std::lock_guard lock(m_impl->monitorMutex);
    return m_impl->monitors;
}

void GtkBackend::TopLevelCreated(HWND hwnd)
{
    m_impl->Run([impl = m_impl.get(), hwnd] { impl->Create(hwnd); });
}

void GtkBackend::TopLevelDestroyed(HWND hwnd)
{
    m_impl->Run([impl = m_impl.get(), hwnd] { impl->Destroy(hwnd); });
}

void GtkBackend::TopLevelChanged(HWND hwnd)
{
    m_impl->Run([impl = m_impl.get(), hwnd] { impl->Apply(hwnd); });
}

void GtkBackend::CursorChanged(HCURSOR cursor)
{
    // A handle that is not a shared cursor (or NULL) hides nothing: the
    // desktop's default arrow stands in for it.
    const char* name = veltrano::user::CursorName(cursor);
    m_impl->Run([impl = m_impl.get(), name] {
        GdkCursor* c = gdk_cursor_new_from_name(impl->display, name ? name : "default");
        for (auto& [h, dw] : impl->windows)
            if (GdkWindow* gw = dw.window ? gtk_widget_get_window(dw.window) : nullptr)
                gdk_window_set_cursor(gw, c);
        if (c)
            g_object_unref(c);
    });
}

void GtkBackend::PointerWarped(POINT point)
{
    m_impl->Run([impl = m_impl.get(), point] {
        GdkSeat* seat = gdk_display_get_default_seat(impl->display);
        if (GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr)
            gdk_device_warp(pointer, gdk_display_get_default_screen(impl->display), point.x, point.y);
    });
}

void GtkBackend::SurfaceUpdated(HWND hwnd, const RECT* area)
{
    std::lock_guard lock(m_impl->drawnMutex);
    m_impl->drawn.push_back(Impl::Drawn{hwnd, area ? *area : RECT{}, area == nullptr});
}

void GtkBackend::ShapeChanged(HWND hwnd)
{
    m_impl->Run([impl = m_impl.get(), hwnd] { impl->Reshape(hwnd); });
}

bool GtkBackend::WaitForInput(DWORD thread, unsigned timeoutMs)
{
    if (thread != m_impl->thread || !m_impl->OnGtkThread())
        return false;
    m_impl->Flush();
    if (timeoutMs == 0) {
        g_main_context_iteration(nullptr, FALSE);
        return true;
    }
    // A timeout source bounds the sleep; WakeThread ends it early.
    bool fired = false;
    const guint timeout = g_timeout_add(
        timeoutMs,
        [](gpointer data) -> gboolean {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &fired);
    g_main_context_iteration(nullptr, TRUE);
    if (!fired)
        g_source_remove(timeout);
    // Whatever else is ready is served now, before the queue looks again.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    m_impl->Flush();
    return true;
}

void GtkBackend::WakeThread(DWORD thread)
{
    if (thread == m_impl->thread)
        g_main_context_wakeup(nullptr);
}

} // namespace veltrano::backend
