/*
 * Window4's CRC members forward unchanged to the zuv CRC functions.
 */
#include "app/window4.h"

#include "link/crc.h"

std::uint16_t Window4::AddCrc(zuv::Bytes& frame)
{
    return zuv::AddCrc(frame);
}

std::int64_t Window4::crc16(const zuv::Bytes& bytes)
{
    return zuv::crc16(bytes);
}

bool Window4::IsValidCrc(const zuv::Bytes& reply)
{
    return zuv::IsValidCrc(reply);
}
