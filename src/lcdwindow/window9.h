#pragma once

#include <QCheckBox>
#include <QLabel>

#include "lcdwindow/lcd_items.h"
#include "platform/control_lookup.h"
#include "platform/single_window.h"

class QPushButton;

// Element of the label set Label2: the caption of one item, knowing its item number.
class Window9Label2 : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index CONSTANT)
public:
    Window9Label2(int index, QWidget* parent);
    int Index() const { return index_; }

private:
    const int index_;
};

// Element of the check-box set CheckBox1: ticked while its item is selected.
class Window9CheckBox1 : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Index READ Index CONSTANT)
public:
    Window9CheckBox1(int index, QWidget* parent);
    int Index() const { return index_; }

private:
    const int index_;
};

// The "LCD Display Items" window: the meter's 53 display items, each with a check box, and
// buttons that tick or clear them all. At most one exists; it is reached through Instance().
// Instance() gives the existing window, hidden or shown, or a new hidden one with every box
// clear.
class Window9 : public SingleWindowOf<Window9> {
    Q_OBJECT
public:
    // --- Construction steps -----------------------------------------------------------------
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();
    void CreateControls3();

    // --- Control accessors: each looks its control up by name (and index) on its first use ---
    Window9Label2* Label2(int index) const;
    Window9CheckBox1* CheckBox1(int index) const;
    QPushButton* PushButton1() const;
    QPushButton* PushButton2() const;

    // --- Event handlers ---------------------------------------------------------------------
    void PushButton1_Action(QPushButton* sender);
    void PushButton2_Action(QPushButton* sender);
    void Event_Open();

private:
    friend class SingleWindowOf<Window9>;
    Window9();

    // Creates the controls of one step of the creation order.
    void CreateStep(int step);
    void SetAll(bool ticked);

    QWidget* content_ = nullptr;  // the scrolling page that holds every control

    // What the accessors have found in this window.
    struct Found {
        FoundElements<Window9Label2, zuv::kLcdItemCount> Label2;
        FoundElements<Window9CheckBox1, zuv::kLcdItemCount> CheckBox1;
        FoundControl<QPushButton> PushButton1, PushButton2;
    };
    mutable Found found_;
};
