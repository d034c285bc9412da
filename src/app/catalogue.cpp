#include "app/catalogue.h"

#include <algorithm>

namespace zuv {

// Stored as the pop-up menu's design holds it: one text, rows separated by a carriage return.
const std::string_view kCommandCatalogueDesign =
    "0 Read Total kWh\r"
    "1* Read Total kWh L1\r"
    "2 Read Total kWh L2\r"
    "3 Read Total kWh L3\r"
    "4* Read Total Watts\r"
    "5* Read Total Watts L1\r"
    "6 Read Total Watts L2\r"
    "7 Read Total Watts L3\r"
    "8* Read Current L1\r"
    "9 Read Current L2\r"
    "10 Read Current L3\r"
    "11* Read Voltage L1\r"
    "12 Read Voltage L2\r"
    "13 Read Voltage L3\r"
    "14* Read Reverse kWh Total\r"
    "15* Read Reverse kWh L1\r"
    "16 Read Reverse kWh L2\r"
    "17 Read Reverse kWh L3\r"
    "18* Read Power Factor L1\r"
    "19 Read Power Factor L2\r"
    "20 Read Power Factor L3\r"
    "21 Read Frequency\r"
    "22* Read VAR ABC\r"
    "23* Read VAR A\r"
    "24 Read VAR B\r"
    "25 Read VAR C\r"
    "26 Read Total Reactive kWh\r"
    "27 Read Max Demand\r"
    "28 Zero Max Demand\r"
    "29 Read Resettable kWh\r"
    "30 Zero Resettable kWh\r"
    "31 Read Resettable Reverse kWh\r"
    "32 Zero Resettable Reverse kWh\r"
    "33* Read Pulse Input 1\r"
    "34 Read Pulse Input 2\r"
    "35 Read Pulse Input 3\r"
    "36 Read Pulse Inputs State\r"
    "37 Read CT Ratio\r"
    "38 Write CT Ratio\r"
    "39 Read Max Demand Period\r"
    "40 Write Max Demand Period\r"
    "41 Read Pulse Input 1 Ratio\r"
    "42 Write Pulse Input 1 Ratio\r"
    "43 Read Pulse Input 2 Ratio\r"
    "44 Write Pulse Input 2 Ratio\r"
    "45 Read Pulse Input 3 Ratio\r"
    "46 Write Pulse Input 3 Ratio\r"
    "47 Read Relay 1 State\r"
    "48 Write Relay 1 ON\r"
    "49 Write Relay 1 OFF\r"
    "50 Read Relay 2 State\r"
    "51 Write Relay 2 ON\r"
    "52 Write Relay 2 OFF\r"
    "53 Read ZUV Address\r"
    "54 Write ModBus Address\r"
    "55 Setup Custom Call\r"
    "56 Read Custom Setup\r"
    "57 Read Custom Data\r"
    "58 Write New Password\r"
    "59 Read Complete Data Dump\r"
    "60 ModBus Ping-All\r"
    "61 Change to ZUV Protocol\r"
    "62 Set Baud Rate\r"
    "63 Warm Reset\r"
    "64 Read ModBus Password Enabled\r"
    "65 Enable/Disable ModBus Password\r"
    "66 Read Firmware version\r"
    "67 Read User Data\r"
    "68 Write User Data\r"
    "69 Read Reply Delay Time\r"
    "70 Write Reply Delay Time\r"
    "71 Set LCD Display Items\r"
    "72 Read L1 Resettable kwh\r"
    "73 Read L2 Resettable kwh\r"
    "74 Read L3 Resettable kwh\r"
    "75 Zero L1 Resettable kWh\r"
    "76 Zero L2 Resettable kWh\r"
    "77 Zero L3 Resettable kWh\r"
    "78 Read Date/Time\r"
    "79 Set Date/Time to Computer Time\r"
    "80 Read Temperature";

std::vector<std::string> DesignRows(std::string_view text)
{
    std::vector<std::string> rows;
    if (text.empty())
        return rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\r', start);
        rows.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return rows;
        start = end + 1;
    }
}

std::vector<std::string> CommandCatalogue()
{
    return DesignRows(kCommandCatalogueDesign);
}

bool IsStarredCommand(int command)
{
    return std::find(kStarredCommands.begin(), kStarredCommands.end(), command) !=
           kStarredCommands.end();
}

}  // namespace zuv
