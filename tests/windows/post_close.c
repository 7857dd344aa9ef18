/* Posts WM_CLOSE to the top-level window of the given title, as the taskbar
 * or another program does; exits 1 when there is no such window. */
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    HWND window = argc > 1 ? FindWindowW(NULL, argv[1]) : NULL;
    if (window == NULL)
        return 1;
    return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 2;
}
