#pragma once

class QWidget;

// Keeps the Tab key among the controls of `container` that the operator can see: a control
// that lies wholly outside the container (beyond the window's edge, above or below it) leaves
// the tab chain, and comes back when the window grows to show it. Hidden controls never take
// the focus anyway. The tab order among the controls in view stays as it was.
void KeepFocusInView(QWidget* container);
