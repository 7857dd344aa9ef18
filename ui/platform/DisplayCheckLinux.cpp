/*
 * Finds out whether a window could be shown by trying the displays themselves. DisplayProblem
 * settles which platforms to try, from the request, then the environment, then the session's
 * defaults, and stops at the first that gives no problem. TryX11 opens a real X connection and
 * TryWayland connects to the compositor's socket; their failures are joined into one message.
 */
#include "DisplayCheck.h"

#include "UniqueFd.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <xcb/xcb.h>

namespace {

std::string Env(const char* name)
{
    // getenv gives null for an unset variable, which a std::string must not be built from; unset
    // and empty therefore look the same to the callers.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Qt's platform names: a list separated by ';', each name with its
// arguments after a ':', in any case.
std::vector<std::string> PlatformNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        // find gives npos after the last separator, so min clamps it to the end. "Wayland;xcb:a"
        // yields "wayland" and "xcb"; the empty piece after a trailing ';' is dropped below.
        const std::size_t end = std::min(list.find(';', start), list.size());
        std::string name = list.substr(start, end - start);
        name = name.substr(0, name.find(':'));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty())
            names.push_back(name);
        start = end + 1;
    }
    return names;
}

bool WaylandSession() { return !Env("WAYLAND_DISPLAY").empty() || Env("XDG_SESSION_TYPE") == "wayland"; }

// What Qt tries when told nothing: Wayland first in a Wayland session, then X11.
std::vector<std::string> DefaultPlatforms()
{
    if (WaylandSession())
        return {"wayland", "xcb"};
    return {"xcb"};
}

// Each try is empty when the display answers, else names what did not.
std::string TryX11(const std::string& asked)
{
    const std::string name = asked.empty() ? Env("DISPLAY") : asked;
    if (name.empty())
        return "an X display (DISPLAY is not set)";
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for, and the object is disconnected either way.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(name.c_str(), nullptr), &xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0 ? "" : "display " + name;
}

std::string TryWayland()
{
    // A connection handed over by the compositor is taken on trust.
    if (!Env("WAYLAND_SOCKET").empty())
        return "";
    const std::string name = Env("WAYLAND_DISPLAY").empty() ? "wayland-0" : Env("WAYLAND_DISPLAY");
    std::string path = name;
    // An absolute name is the socket's path already; others lie in the runtime directory. The
    // default above keeps name from being empty, which front() needs.
    if (name.front() != '/') {
        const std::string runtime = Env("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return "Wayland display " + name + " (XDG_RUNTIME_DIR is not set)";
        path = runtime + "/" + name;
    }
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit as well, so a path exactly as long as sun_path is refused.
    if (path.size() >= sizeof address.sun_path)
        return "Wayland display " + name;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const bool open = socket.Valid()
        && ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    return open ? "" : "Wayland display " + name;
}

}  // namespace

std::string DisplayProblem(const DisplayRequest& request)
{
    const std::string asked = request.platform.empty() ? Env("QT_QPA_PLATFORM") : request.platform;
    if (asked.empty() && request.display.empty() && Env("DISPLAY").empty() && !WaylandSession())
        return "cannot open a display (DISPLAY or WAYLAND_DISPLAY is not set)";
    std::string closed;
    for (const std::string& name : asked.empty() ? DefaultPlatforms() : PlatformNames(asked)) {
        std::string problem;
        if (name == "xcb")
            problem = TryX11(request.display);
        else if (name.starts_with("wayland"))
            problem = TryWayland();
        // A platform that is neither xcb nor a wayland one is not tried, leaves problem empty and
        // so ends the search here.
        if (problem.empty())
            return "";
        // Two failures read, for example, "cannot open Wayland display wayland-0 or display :0".
        closed += (closed.empty() ? "cannot open " : " or ") + problem;
    }
    return closed;
}
