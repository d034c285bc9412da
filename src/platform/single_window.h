#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>

// A secondary window of which at most one exists at a time. It holds its class's instance slot
// from its construction until it is closed or destroyed, is discarded when closed, and never
// ends the application (the main window alone does).
class SingleWindow : public QWidget {
    Q_OBJECT
public:
    // Closes the window and discards it; the next Instance() builds a new one.
    void Close();
    // Makes the window visible and brings it to the front.
    void Show();

protected:
    explicit SingleWindow(SingleWindow*& slot);
    ~SingleWindow() override;
    void closeEvent(QCloseEvent* event) override;

    // Title and title-bar buttons (close, minimise, maximise) of a secondary window.
    void ApplyWindowDesign(const QString& title);

private:
    // Released at once, not at the deferred deletion: the next use must find no window.
    void Release();

    SingleWindow*& slot_;
};

// The class-level accessor shared by every single window: the existing one, or a new one.
template <class Derived>
class SingleWindowOf : public SingleWindow {
public:
    static Derived* Instance()
    {
        if (!slot_)
            new Derived();
        return static_cast<Derived*>(slot_);
    }
    // The existing window, or nullptr when there is none; builds nothing.
    static Derived* Existing() { return static_cast<Derived*>(slot_); }

protected:
    SingleWindowOf() : SingleWindow(slot_) {}

private:
    static inline SingleWindow* slot_ = nullptr;
};

// Windows build their controls in steps of a fixed size over one creation table; step `step`
// covers the entries [first, last) of a table of `total` entries.
struct StepRange {
    int first;
    int last;
};
inline StepRange CreationStep(int step, int perStep, int total)
{
    return {std::min(step * perStep, total), std::min((step + 1) * perStep, total)};
}

// Makes Tab visit `chain` in its order.
void SetTabChain(const QList<QWidget*>& chain);
