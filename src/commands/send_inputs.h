#pragma once

#include <array>
#include <string>

namespace zuv {

// Everything a Send reads from the controls, read once at the operator's press: the steps of
// one exchange (CT ratio, password, the command) all send from this, whatever the operator
// changes while they run.
struct SendInputs {
    int command = -1;                  // row of PopupMenu3
    std::string deviceAddressText;     // txtDevID
    std::string passwordText;          // txtToSend2
    std::string valueText;             // txtToSend1
    bool multiRegister = false;        // CheckBox1
    int row4 = -1;                     // chosen row of PopupMenu4
    int row5 = -1;                     // chosen row of PopupMenu5
    std::array<bool, 53> lcdTicks{};   // Window9's CheckBox1(1..53)
    std::array<bool, 8> groupTicks{};  // CheckBoxValues(1..8)
    std::string lcdValuesText;         // EditField15, shown in txtValues by command 71
    std::string dateTimeLeadText;      // TextField8, the first date-and-time byte of command 79
};

}  // namespace zuv
