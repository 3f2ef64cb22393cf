/*
 * Finds a window by its exact title in a depth-first walk from the root of the X window tree, then
 * sends it a WM_DELETE_WINDOW client message, which asks the program to close rather than
 * destroying its window.
 */
#include "tests/frontend/WindowCloser.h"

#include <X11/Xlib.h>

#include <string>

namespace {
Window findWindow(Display* display, Window from, const char* title) {
  char* name = nullptr;
  if (XFetchName(display, from, &name) && name) {
    const bool match = std::string(name) == title;
    XFree(name);
    if (match) return from;
  }
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, from, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
    // XQueryTree allocates the child list, and the caller has to free it.
    if (children) XFree(children);
  }
  return found;
}
}  // namespace

bool sendCloseRequest(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window window = findWindow(display, DefaultRootWindow(display), title);
  if (window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; flushing passes it to the server.
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}
