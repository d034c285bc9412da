#include "app/window4.h"

// The command prompts are not built yet.
void Window4::PopupMenu3_Change(QComboBox*) {}
