#pragma once
// The core reaching into the shell and Qt.
#include "platform/text_field.h"
#include "replies/window4_replies.h"
#include <QString>
#include "link/reader.h"
