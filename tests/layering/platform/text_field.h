#pragma once
// The platform reaching into the core above text/.
#include "link/reader.h"
#include "text/bytes.h"
