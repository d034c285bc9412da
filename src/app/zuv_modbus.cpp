#include "app/zuv_modbus.h"

#include "app/menubar1.h"

ZUV_ModBus::ZUV_ModBus(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kMajorVersion).arg(kMinorVersion).arg(kBugVersion));
    // The bar exists before the main window, which takes the same instance.
    MenuBar1::Instance();
}
