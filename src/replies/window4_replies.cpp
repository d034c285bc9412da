#include "app/window4.h"

void Window4::Serial1_DataAvailable(SerialControl*)
{
    // An event that waited behind another handler may find its bytes already read or the
    // port closed; there is no reply left to route.
    if (!Serial1()->HasUnread())
        return;
    if (q == 0)
        GetData();
    else if (Pass == 1)
        CheckPassword();
    else
        ReadData();
}

// The reply decoder is not built yet.
void Window4::ReadData() {}
