#pragma once

#include <QCheckBox>

// An element of the main window's check-box array "CheckBoxValues": all eight share that name
// and are told apart by Index (1 to 8), their design index, not their creation order.
class Window4CheckBoxValues : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
public:
    // The element for `index`; the window names it and applies its design.
    Window4CheckBoxValues(int index, QWidget* parent);
    // A stray element built from element 1's design, added to the window of `parent`
    // with Index 0.
    explicit Window4CheckBoxValues(QWidget& parent);

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    // Position in the content area (the parent), caption, hidden and unticked.
    void ApplyDesign(int index);

private:
    int index_ = 0;
};
