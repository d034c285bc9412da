#include "app/window4.h"

// The timer-bound reply reader is not built yet; nothing starts Timer1 in any case.
void Window4::Timer1_Action(QTimer*) {}
