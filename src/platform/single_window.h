#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>

// A secondary window of which at most one exists at a time. It holds its class's instance slot
// from its construction until it is closed or destroyed, is discarded when closed (unless kept
// by CloseForReuse()), and never ends the application (the main window alone does).
class SingleWindow : public QWidget {
    Q_OBJECT
public:
    // Closes the window and discards it; the next Instance() builds a new one.
    void Close();
    // Makes the window visible and brings it to the front.
    void Show();

protected:
    // The window of a class that is open, and the one closed but kept for reuse; at most one of
    // them is set.
    struct Instances {
        SingleWindow* open = nullptr;
        SingleWindow* kept = nullptr;
    };

    explicit SingleWindow(Instances& instances);
    ~SingleWindow() override;
    void closeEvent(QCloseEvent* event) override;

    // Title and title-bar buttons (close, minimise, maximise) of a secondary window.
    void ApplyWindowDesign(const QString& title);

    // Closes the window for the operator as Close() does, but keeps it, hidden: the next
    // Instance() hands it out again after Renew() instead of building a new one. Only a window
    // whose Renew() puts back all that a new one would have may be kept.
    void CloseForReuse();
    // Makes a kept window what a new one would be. This part puts back what the window system
    // and the operator change on any window: its state, its place and the focus.
    virtual void Renew();

private:
    // Released at once, not at the deferred deletion: the next use must find no window.
    void Release();

    Instances& instances_;
};

// The class-level accessor shared by every single window: the existing one, the kept one
// renewed, or a new one.
template <class Derived>
class SingleWindowOf : public SingleWindow {
public:
    static Derived* Instance()
    {
        if (!instances_.open) {
            if (Derived* kept = TakeKept())
                kept->Renew();
            else
                new Derived();
        }
        return static_cast<Derived*>(instances_.open);
    }
    // The existing window, or nullptr when there is none; builds nothing.
    static Derived* Existing() { return static_cast<Derived*>(instances_.open); }

protected:
    SingleWindowOf() : SingleWindow(instances_) {}

    // Moves the kept window to the open slot, not yet renewed; nullptr when none is kept.
    static Derived* TakeKept()
    {
        auto* kept = static_cast<Derived*>(instances_.kept);
        if (kept) {
            instances_.kept = nullptr;
            instances_.open = kept;
        }
        return kept;
    }

private:
    static inline Instances instances_;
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
