/*
 * Starts the application, opens the main window, then runs the event loop.
 */
#include "app/window4.h"
#include "app/zuv_modbus.h"

int main(int argc, char** argv)
{
    ZUV_ModBus app(argc, argv);
    Window4::Instance();
    return app.exec();
}
