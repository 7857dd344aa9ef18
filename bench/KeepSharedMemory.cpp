// Preloaded into the game (LD_PRELOAD), keeps Qt's X11 repaints in shared
// memory: the game asks for the socket by setting QT_XCB_NO_MITSHM unless
// the player has, and Qt takes the variable's mere presence, so no value
// of it could measure the game without the setting. This drops that one
// setenv; everything else goes through to the C library.

#include <cstring>

#include <dlfcn.h>

extern "C" int setenv(const char* name, const char* value, int overwrite)
{
    using SetEnv = int (*)(const char*, const char*, int);
    static const auto next = reinterpret_cast<SetEnv>(::dlsym(RTLD_NEXT, "setenv"));
    if (std::strcmp(name, "QT_XCB_NO_MITSHM") == 0)
        return 0;
    return next(name, value, overwrite);
}
