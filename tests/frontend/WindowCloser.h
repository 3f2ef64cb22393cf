#pragma once
// Closes a window the way a window manager does when its close button is clicked. Xlib stays in
// its own file: its macros clash with the test framework's names.

/// Sends WM_DELETE_WINDOW to the first window titled `title` on the display; false when there
/// is no display or no such window.
bool sendCloseRequest(const char* title);
