#include "commands/ping_all.h"

namespace zuv {

// Builds the fixed Ping-All read; every field is a constant and no input is consulted.
ModbusPoll PingAllRequest()
{
    ModbusPoll request{};
    request.Address = 254;
    request.Function = 4;
    request.FirstRegister = 1;
    request.RegisterCount = 2;
    return request;
}

}  // namespace zuv
