#pragma once

// The page's side of the controls, in dom.js: each element is known to C++
// by a handle, and each element knows the C++ object it stands for, which
// its events call back through the entry points of Entries.cpp.
extern "C" {

enum DomKind { KindPicture = 0, KindLabel = 1, KindButton = 2, KindRadio = 3 };

int dom_element(int kind, void* owner);
void dom_remove(int element);
void dom_bounds(int element, int left, int top, int width, int height);
void dom_visible(int element, int visible);
void dom_enabled(int element, int enabled);
// A label announces a text that comes after a blank one.
void dom_text(int element, const char* text, int announce);
void dom_font(int element, const char* font, const char* color);
// An empty colour leaves the background clear.
void dom_background(int element, const char* color);
void dom_cross(int element, int cross);
void dom_hint(int element, const char* hint);
void dom_name(int element, const char* name);
void dom_paint_later(int element);
// Draws pixels as RGBA bytes, width by height, into the picture's slot; a
// stretched picture's canvas is its own size, scaled by the page, another
// one the control's size. dom_show_picture shows a slot's picture (-1:
// none), dom_clear_pictures forgets them all.
void dom_picture(int element, int slot, const unsigned char* rgba, int width, int height, int stretch);
void dom_show_picture(int element, int slot);
void dom_clear_pictures(int element);
// Writes the text's advance and the font's line height to extent[0], [1].
void dom_measure(const char* font, const char* text, int* extent);

int dom_focused(int element);
void dom_focus(int element);
void dom_tab_index(int element, int index);
int dom_checked(int element);
void dom_check(int element);

int dom_form(void* owner);
void dom_form_insert(int form, int element, int windowed);
void dom_form_caption(int form, const char* caption);
void dom_form_size(int form, int width, int height);
void dom_form_cross(int form, int cross);
void dom_form_show(int form);
void dom_form_hide(int form);

int dom_timer_start(void* owner, int interval);
void dom_timer_stop(int timer);

void dom_post(void* call);
// Opens the modal box and returns; closing it runs closed as a posted call.
void dom_box(const char* caption, const char* text, void* closed);
}
