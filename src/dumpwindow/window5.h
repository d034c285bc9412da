#pragma once

#include "dumpwindow/dump_layout.h"
#include "platform/control_lookup.h"
#include "platform/single_window.h"

#include <vector>

class QLabel;
class TextArea;
class TextField;

// Row numbers 1 to 66, for declaring and defining the row accessors from one list.
// clang-format off
#define ZUV_DUMP_ROWS(X)                                                                        \
    X(1)  X(2)  X(3)  X(4)  X(5)  X(6)  X(7)  X(8)  X(9)  X(10) X(11) X(12) X(13) X(14) X(15) \
    X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) \
    X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) \
    X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) \
    X(61) X(62) X(63) X(64) X(65) X(66)
// clang-format on

// The "Full Data Dump" window: 66 numbered rows of caption and read-only value. At most one
// exists; it is reached only through Instance() and WithRows().
// Instance() gives the open dump window, or a new one built from the design (visible at once);
// Close() discards it with all its texts. CloseForReuse() closes it too, but the next window
// handed out is this one again, put back to the design.
class Window5 : public SingleWindowOf<Window5> {
    Q_OBJECT
public:
    // The open window with `rows` written to it in their order; with none open, a window as
    // Instance() would give it (visible at once) with them written to it. A kept window is put
    // back to the design and written in one pass, setting only what differs.
    static Window5* WithRows(const std::vector<zuv::DumpRowChange>& rows);

    using SingleWindow::CloseForReuse;

    // --- Construction steps -----------------------------------------------------------------
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();
    void CreateControls3();
    void CreateControls4();

    // --- Control accessors: each looks its control up by name on its first use --------------
    TextArea* TextArea1() const;
    TextArea* TextArea2() const;
    TextArea* TextReceived() const;
    QWidget* Canvas1() const;
    // Row `row`'s value field and caption label, as TextFieldN() and lblStatusN() give them.
    TextField* Field(int row) const;
    QLabel* Caption(int row) const;
#define ZUV_DECLARE_DUMP_ROW(n)      \
    TextField* TextField##n() const; \
    QLabel* lblStatus##n() const;
    ZUV_DUMP_ROWS(ZUV_DECLARE_DUMP_ROW)
#undef ZUV_DECLARE_DUMP_ROW

private:
    friend class SingleWindowOf<Window5>;
    Window5();

    // Creates the controls of one step of the creation order.
    void CreateStep(int step);

    void Renew() override;
    // Renew(), with `rows` written to the window in the same pass.
    void Renew(const std::vector<zuv::DumpRowChange>& rows);
    // Writes `rows` over what the window shows; with `othersAsDesigned`, every other row shows
    // what the design builds. Only what differs is set.
    void ShowRows(const std::vector<zuv::DumpRowChange>& rows, bool othersAsDesigned);

    // What the accessors have found in this window.
    struct Found {
        FoundControl<TextArea> TextArea1, TextArea2, TextReceived;
        FoundControl<QWidget> Canvas1;
        FoundElements<TextField, zuv::kDumpRowCount> fields;
        FoundElements<QLabel, zuv::kDumpRowCount> captions;
    };
    mutable Found found_;
};
