#pragma once
// The ground floor reaching up.
#include "link/reader.h"
