#pragma once

#include <array>
#include <optional>
#include <string>

namespace zuv {

// Everything a Send reads from the controls, read once at the operator's press: the steps of
// one exchange (CT ratio, password, the command) all send from this, whatever the operator
// changes while they run.
struct SendInputs {
    int command = -1;                     // row of PopupMenu3
    std::optional<std::string> portName;  // the chosen row of PopupMenu1, if any
    std::string portLocation;             // the path of that port; every step uses it
    std::string deviceAddressText;        // txtDevID
    std::string passwordText;             // txtToSend2
    std::string valueText;                // txtToSend1
    bool multiRegister = false;           // CheckBox1
    int row4 = -1;                        // chosen row of PopupMenu4
    int row5 = -1;                        // chosen row of PopupMenu5
    bool lcdWindowShown = false;          // the "LCD Display Items" window is on screen
    std::array<bool, 53> lcdTicks{};      // its CheckBox1(1..53); none while it is not shown
    std::array<bool, 8> groupTicks{};     // CheckBoxValues(1..8)
    std::string lcdValuesText;            // EditField15, shown in txtValues by command 71
    std::string dateTimeLeadText;         // TextField8, the first date-and-time byte of 79
};

}  // namespace zuv
