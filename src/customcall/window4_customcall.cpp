#include "app/window4.h"

// The custom call (commands 55 to 57, the automatic re-read and the register list button) is
// not built yet: these handlers are bound but do nothing.

void Window4::CustomCommand() {}

void Window4::GetCustomSettings() {}

void Window4::ReadCustomData() {}

void Window4::Timer4_Action(QTimer*) {}

void Window4::PushButton1_Action(QPushButton*) {}
