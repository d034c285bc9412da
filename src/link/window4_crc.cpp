#include "app/window4.h"

#include "link/crc.h"

std::uint16_t Window4::AddCrc(zuv::Bytes& frame)
{
    return zuv::AddCrc(frame, crc16table);
}

std::int64_t Window4::crc16(const zuv::Bytes& bytes)
{
    return zuv::crc16(bytes, crc16table);
}

bool Window4::IsValidCrc(const zuv::Bytes& reply)
{
    return zuv::IsValidCrc(reply, crc16table);
}

void Window4::table(std::int64_t polynomial)
{
    zuv::table(polynomial, crc16table);
}

std::string Window4::reflect(const std::string& bits, std::int64_t width)
{
    return zuv::reflect(bits, width);
}

std::string Window4::fill(const std::string& text, std::int64_t count)
{
    return zuv::fill(text, count);
}
