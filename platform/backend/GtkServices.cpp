// The outside-the-process services of the GTK backend: message boxes, the
// file-open dialog, the clipboard's text and the beep, installed into the
// shell layer's seams while the backend lives.

#include "platform/kernel/Kernel.h"
#include "platform/win32/Shell.h"
#include "platform/win32/User.h"

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>

namespace veltrano::backend {

// Gtk.cpp
GdkVisual* DefaultScreenVisual(GdkScreen* screen);

namespace {

std::string ToUtf8(const std::wstring& text)
{
    static_assert(sizeof(wchar_t) == sizeof(gunichar));
    gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text.c_str()), static_cast<glong>(text.size()),
                                 nullptr, nullptr, nullptr);
    std::string out = utf8 ? utf8 : "";
    g_free(utf8);
    return out;
}

std::wstring FromUtf8(const char* text)
{
    if (!text)
        return {};
    glong n = 0;
    gunichar* ucs4 = g_utf8_to_ucs4(text, -1, nullptr, &n, nullptr);
    std::wstring out = ucs4 ? std::wstring(reinterpret_cast<const wchar_t*>(ucs4), static_cast<size_t>(n)) : L"";
    g_free(ucs4);
    return out;
}

// Runs a GTK dialog modally inside the window layer's own message loop, so
// that the program's windows go on painting and its timers on firing while
// the dialog is open (their input is held off by the dialog's modality and
// the disabled owner). Returns the dialog's response; closing it by its frame
// answers GTK_RESPONSE_DELETE_EVENT. A WM_QUIT that arrives meanwhile ends
// the dialog and is posted again for the loop outside. The run holds a
// reference to the dialog (it may be destroyed with its parent meanwhile):
// the caller destroys the dialog and then drops that reference.
int RunDialogModal(GtkDialog* dialog)
{
    struct Wait {
        bool done = false;
        bool destroyed = false;
        int response = GTK_RESPONSE_DELETE_EVENT;
        DWORD thread = 0;
    } wait;
    wait.thread = GetCurrentThreadId();
    g_object_ref(dialog);
    const gulong responded = g_signal_connect(
        dialog, "response", G_CALLBACK(+[](GtkDialog*, gint response, gpointer data) {
            auto* w = static_cast<Wait*>(data);
            w->done = true;
            w->response = response;
            PostThreadMessageW(w->thread, WM_NULL, 0, 0);
        }),
        &wait);
    const gulong destroyed = g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                                                  auto* w = static_cast<Wait*>(data);
                                                  w->done = true;
                                                  w->destroyed = true;
                                                  PostThreadMessageW(w->thread, WM_NULL, 0, 0);
                                              }),
                                              &wait);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkWidget* widget = GTK_WIDGET(dialog);
    // The dialog shows over the program's windows, with their visual.
    if (!gtk_widget_get_realized(widget))
        gtk_widget_set_visual(widget, DefaultScreenVisual(gtk_widget_get_screen(widget)));
    // GTK sizes the file chooser from the font, taller than a small screen,
    // and without a window manager nobody else keeps it on the screen. It is
    // held to nine tenths of the work area of its parent's monitor, which
    // leaves room for a window manager's frame around it.
    GdkDisplay* display = gtk_widget_get_display(widget);
    GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    GdkWindow* parentWindow = parent ? gtk_widget_get_window(GTK_WIDGET(parent)) : nullptr;
    GdkMonitor* monitor = parentWindow ? gdk_display_get_monitor_at_window(display, parentWindow)
                                       : gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor) {
        GdkRectangle work{};
        gdk_monitor_get_workarea(monitor, &work);
        GdkGeometry hints{};
        hints.max_width = work.width * 9 / 10;
        hints.max_height = work.height * 9 / 10;
        gtk_window_set_geometry_hints(GTK_WINDOW(dialog), nullptr, &hints, GDK_HINT_MAX_SIZE);
    }
    gtk_window_present(GTK_WINDOW(dialog));
    while (!wait.done) {
        MSG msg{};
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (g_signal_handler_is_connected(dialog, responded))
        g_signal_handler_disconnect(dialog, responded);
    if (g_signal_handler_is_connected(dialog, destroyed))
        g_signal_handler_disconnect(dialog, destroyed);
    if (!wait.destroyed)
        gtk_widget_hide(GTK_WIDGET(dialog));
    return wait.response;
}

int RunMessageBox(GtkWindow* parent, const std::wstring& text, const std::wstring& caption, UINT type)
{
    GtkMessageType kind = GTK_MESSAGE_OTHER;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: kind = GTK_MESSAGE_ERROR; break;
    case MB_ICONQUESTION: kind = GTK_MESSAGE_QUESTION; break;
    case MB_ICONEXCLAMATION: kind = GTK_MESSAGE_WARNING; break;
    case MB_ICONASTERISK: kind = GTK_MESSAGE_INFO; break;
    default: break;
    }
    GtkWidget* dialog = gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), kind,
                                               GTK_BUTTONS_NONE, "%s", ToUtf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), ToUtf8(caption).c_str());
    int cancelAnswer = IDCANCEL; // what closing the box by its frame answers
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "确定", IDOK, "取消", IDCANCEL, nullptr);
        break;
    case MB_YESNOCANCEL:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "是", IDYES, "否", IDNO, "取消", IDCANCEL, nullptr);
        break;
    case MB_YESNO:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "是", IDYES, "否", IDNO, nullptr);
        cancelAnswer = IDNO;
        break;
    default:
        gtk_dialog_add_buttons(GTK_DIALOG(dialog), "确定", IDOK, nullptr);
        cancelAnswer = IDOK;
        break;
    }
    int answer = RunDialogModal(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    if (answer == IDOK || answer == IDCANCEL || answer == IDYES || answer == IDNO)
        return answer;
    return cancelAnswer;
}

std::optional<std::wstring> RunFileOpen(GtkWindow* parent, const veltrano::shell::FileOpenRequest& request)
{
    GtkWidget* dialog = gtk_file_chooser_dialog_new(ToUtf8(request.title).c_str(), parent,
                                                    GTK_FILE_CHOOSER_ACTION_OPEN, "取消", GTK_RESPONSE_CANCEL,
                                                    "打开", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (!request.initialDirectory.empty())
        gtk_file_chooser_set_current_folder(chooser, ToUtf8(request.initialDirectory).c_str());
    // Each filter keeps a copy of its patterns and asks the layer's own
    // matcher, so that case is ignored the way the program expects.
    for (size_t i = 0; i < request.filters.size(); ++i) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, ToUtf8(request.filters[i].name).c_str());
        auto* copy = new veltrano::shell::FileFilter(request.filters[i]);
        gtk_file_filter_add_custom(
            f, GTK_FILE_FILTER_DISPLAY_NAME,
            +[](const GtkFileFilterInfo* info, gpointer data) -> gboolean {
                return info->display_name &&
                       veltrano::shell::MatchesFilter(FromUtf8(info->display_name),
                                                      *static_cast<veltrano::shell::FileFilter*>(data));
            },
            copy, +[](gpointer data) { delete static_cast<veltrano::shell::FileFilter*>(data); });
        gtk_file_chooser_add_filter(chooser, f);
        if (i == request.filterIndex)
            gtk_file_chooser_set_filter(chooser, f);
    }
    std::optional<std::wstring> result;
    if (RunDialogModal(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* path = gtk_file_chooser_get_filename(chooser)) {
            result = FromUtf8(path);
            g_free(path);
        }
    }
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    return result;
}

} // namespace

// Fills the shell's seams; `ownerOf` gives the GtkWindow a top-level HWND
// shows as (nullptr when it has none).
void InstallGtkServices(std::function<GtkWindow*(HWND)> ownerOf)
{
    using namespace veltrano::shell;
    SetMessageBoxHandler([ownerOf](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
        return RunMessageBox(owner ? ownerOf(owner) : nullptr, text, caption, type);
    });
    SetFileOpenHandler([ownerOf](const FileOpenRequest& request) {
        return RunFileOpen(request.owner ? ownerOf(request.owner) : nullptr, request);
    });
    ClipboardHandler clipboard;
    clipboard.getText = []() -> std::optional<std::wstring> {
        GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        gchar* text = gtk_clipboard_wait_for_text(cb);
        if (!text)
            return std::nullopt;
        std::wstring out = FromUtf8(text);
        g_free(text);
        return out;
    };
    clipboard.setText = [](const std::wstring& text) {
        std::string utf8 = ToUtf8(text);
        GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        gtk_clipboard_set_text(cb, utf8.c_str(), static_cast<gint>(utf8.size()));
        gtk_clipboard_store(cb);
    };
    SetClipboardHandler(std::move(clipboard));
    SetBeepHandler([](UINT) {
        if (GdkDisplay* d = gdk_display_get_default())
            gdk_display_beep(d);
    });
}

// Back to the memory-only answers, before the display goes away.
void RemoveGtkServices()
{
    using namespace veltrano::shell;
    SetMessageBoxHandler(nullptr);
    SetFileOpenHandler(nullptr);
    SetClipboardHandler({});
    SetBeepHandler(nullptr);
}

} // namespace veltrano::backend
