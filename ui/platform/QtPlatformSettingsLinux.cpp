#include "QtPlatformSettings.h"

#include <QByteArray>
#include <QtGlobal>

// Qt's X11 platform hands each repaint to the X server in shared memory, and
// before it paints into that memory again it waits for the server with a
// round trip, which wakes its X thread and ours: two more wake-ups at every
// step of the flight. Sent through the socket, the few small rectangles a
// step repaints cost one copy and no wait. A setting of the user's own stays.
void ApplyQtPlatformSettings()
{
    constexpr char NoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(NoSharedMemory))
        qputenv(NoSharedMemory, "1");
}
