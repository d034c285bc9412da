#pragma once
// A lower folder reaching up.
#include "replies/decoder.h"
