// Every command end to end, the operator's way: a fresh window on the meter stand-in, the row
// chosen in the command list, its prompt filled through its controls, Send pressed. Each row
// holds what the operator did, the frames the meter received (the CT-ratio read and the
// password frame included) and what the window shows afterwards.
#include "support/window_fixture.h"

#include "core/reference_crc.h"
#include "dumpwindow/window5.h"
#include "lcdwindow/window9.h"
#include "platform/control_lookup.h"
#include "text/numtext.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using support::WaitUntil;

constexpr std::uint32_t kPassword = 4321;
// A ratio between 400 and 1000: energies are divided by 10.
constexpr std::uint16_t kCtRatio = 600;

// A frame body as spaced hex, followed by its CRC as it goes on the line.
std::string Frame(const std::string& body)
{
    return zuv::SpacedHex(zuv::test::WithCrc(body.c_str()));
}

std::string Zeros(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += " 00";
    return text;
}

const std::string kCtRatioRead = Frame("05 03 06 43 00 01");
const std::string kUnlock = Frame("05 10 05 F0 00 02 04 00 00 10 E1");  // 4321

// An unprotected command from a fresh window: the CT-ratio read goes first.
std::vector<std::string> Read(const std::string& body)
{
    return {kCtRatioRead, Frame(body)};
}

// A protected command from a fresh window: the CT-ratio read, the password, the command.
std::vector<std::string> Write(const std::string& body)
{
    return {kCtRatioRead, kUnlock, Frame(body)};
}

// What the operator does before pressing Send, besides typing the password.
struct Input {
    int command = 0;            // row of the command list
    std::string typed;          // into the value field
    bool multi = false;         // "Multi Register Reads*" ticked
    int row4 = -1;              // CT-ratio chooser row
    int row5 = -1;              // chooser row
    std::vector<int> lcdItems;  // display items ticked, in this order
    std::vector<int> groups;    // custom-call boxes ticked
    std::string address;        // typed over the device address; empty: left at "5"
    std::vector<int> earlier;   // commands sent first, each to the end of its exchange

    Input Typed(std::string text) const
    {
        Input in = *this;
        in.typed = std::move(text);
        return in;
    }
    Input Multi() const
    {
        Input in = *this;
        in.multi = true;
        return in;
    }
    Input Row4(int row) const
    {
        Input in = *this;
        in.row4 = row;
        return in;
    }
    Input Row5(int row) const
    {
        Input in = *this;
        in.row5 = row;
        return in;
    }
    Input Lcd(std::vector<int> items) const
    {
        Input in = *this;
        in.lcdItems = std::move(items);
        return in;
    }
    Input Groups(std::vector<int> boxes) const
    {
        Input in = *this;
        in.groups = std::move(boxes);
        return in;
    }
    Input Address(std::string text) const
    {
        Input in = *this;
        in.address = std::move(text);
        return in;
    }
    Input After(std::vector<int> commands) const
    {
        Input in = *this;
        in.earlier = std::move(commands);
        return in;
    }
};

Input In(int command)
{
    Input in;
    in.command = command;
    return in;
}

class EndToEnd;

struct Row {
    using Also = std::function<void(const EndToEnd&)>;
    Row(const char* variant, Input input, std::vector<std::string> frames, std::string ascii,
        QStringList messages = {}, std::string echo = {}, Also more = nullptr)
        : variant(variant),
          input(std::move(input)),
          frames(std::move(frames)),
          ascii(std::move(ascii)),
          messages(std::move(messages)),
          echo(std::move(echo)),
          more(std::move(more))
    {
    }

    const char* variant;  // what sets the row apart from another of its command
    Input input;
    std::vector<std::string> frames;  // received by the meter, in order
    std::string ascii;                // txtReceivedASCII, as the operator sees it
    QStringList messages;             // the prompt's, then the Send's
    std::string echo;                 // txtToSend when it is not the last frame
    Also more;                        // what else the row shows
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << "command " << row.input.command << row.variant;
}

// The bytes as txtReceived shows them: two upper-case digits each, nothing between.
std::string Digits(const zuv::Bytes& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
    return text;
}

// Closes the dump and display-items windows, so that the next row finds none.
void CloseSecondaryWindows()
{
    if (Window5* dump = Window5::Existing())
        dump->Close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Window9*>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EndToEnd : public support::WindowOnMeter, public ::testing::WithParamInterface<Row> {
public:
    const Window4& Window() const { return *window_; }
    const meter::MeterStandIn& Meter() const { return meter_; }

protected:
    EndToEnd() : WindowOnMeter(MeterConfig())
    {
        window_->SetClock([] { return zuv::LocalDateTime{2026, 12, 10, 20, 10, 35}; });
        // The custom call as the meter was left: energy and currents per line.
        meter_.SetCustomSetup({{1301, 6}, {1163, 6}});
    }
    ~EndToEnd() override { CloseSecondaryWindows(); }

    static meter::Config MeterConfig()
    {
        meter::Config config;
        config.password = kPassword;
        config.ctRatio = kCtRatio;
        return config;
    }

    void Operate(const Input& in)
    {
        QTest::keyClicks(window_->txtToSend2(), QString::number(kPassword));
        if (!in.address.empty()) {
            window_->txtDevID()->selectAll();
            QTest::keyClicks(window_->txtDevID(), QString::fromStdString(in.address));
        }
        for (int command : in.earlier) {
            window_->PopupMenu3()->setCurrentIndex(command);
            window_->pbSend()->click();
            ASSERT_TRUE(WaitUntil([&] { return Over(); }, 8000)) << "command " << command;
        }
        window_->PopupMenu3()->setCurrentIndex(in.command);
        if (in.multi)
            window_->CheckBox1()->click();
        QTest::keyClicks(window_->txtToSend1(), QString::fromStdString(in.typed));
        if (in.row4 >= 0)
            window_->PopupMenu4()->setCurrentIndex(in.row4);
        if (in.row5 >= 0)
            window_->PopupMenu5()->setCurrentIndex(in.row5);
        for (int item : in.lcdItems)
            Window9::Instance()->CheckBox1(item)->click();
        for (int box : in.groups)
            window_->CheckBoxValues(box)->click();
        // A new password is typed again, alike.
        messages_.AnswerInputsWith(QString::fromStdString(in.typed));
        window_->pbSend()->click();
    }

    // The exchange is over, and so is the setup re-read that a custom-data decode starts.
    bool Over() const { return !window_->ExchangeRunning() && !window_->Timer4()->isActive(); }

    std::vector<std::string> Frames() const
    {
        std::vector<std::string> frames;
        for (const zuv::Bytes& request : meter_.Requests())
            frames.push_back(zuv::SpacedHex(request));
        return frames;
    }

    support::MessageCatcher messages_;
};

TEST_P(EndToEnd, FramesAndTexts)
{
    const Row& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Operate(row.input));
    ASSERT_TRUE(WaitUntil([&] { return Over(); }, 8000));
    QTest::qWait(100);  // room for anything that still wanted to go out

    EXPECT_EQ(Frames(), row.frames);
    EXPECT_EQ(messages_.Texts(), row.messages);
    EXPECT_EQ(window_->txtReceivedASCII()->toPlainText().toStdString(), row.ascii);

    const std::vector<meter::Exchange> exchanges = meter_.Exchanges();
    if (row.frames.empty()) {
        // Refused at the press: nothing was sent, nothing is shown.
        EXPECT_EQ(window_->txtToSend()->Text(), QString());
        EXPECT_EQ(window_->txtReceived()->Text(), QString());
        return;
    }
    EXPECT_TRUE(PortClosed());
    ASSERT_EQ(exchanges.size(), row.frames.size());
    EXPECT_EQ(window_->txtToSend()->Text().toStdString(),
              row.echo.empty() ? row.frames.back() : row.echo);
    EXPECT_EQ(window_->txtReceived()->Text().toStdString(), Digits(exchanges.back().answer));
    if (row.frames.size() == 3 && row.frames[1] == kUnlock) {
        // The password frame's echo hides the password; its reply is shown as received.
        EXPECT_EQ(window_->txtToSend3()->Text(),
                  QStringLiteral("05 10 05 F0 00 02 04 ** ** ** ** ** **"));
        EXPECT_EQ(window_->txtReceived1()->Text().toStdString(),
                  zuv::SpacedHex(exchanges[1].answer));
    }
    if (row.more)
        row.more(*this);
}

struct DumpRow {
    int row;
    const char* caption;
    const char* value;
};

// The stand-in's complete data record as the dump window shows it, energies divided by 10.
const DumpRow kDumpRows[] = {
    {1, "Address", "05 (5)"},
    {2, "Model", "0A21"},
    {3, "Firmware", "05"},
    {4, "ZUV Meter Number", "201234567"},
    {5, "CT Ratio", "0258"},
    {6, "Total kWh", "12345.6"},
    {7, "Reactive Energy", "1543.2"},
    {8, "Reverse kWh Total", "3.6"},
    {9, "L1 kWh", "4120"},
    {10, "L2 kWh", "4095"},
    {11, "L3 kWh", "4130.6"},
    {12, "L1 Reverse kWh", "1.2"},
    {13, "L2 Reverse kWh", "1.1"},
    {14, "L3 Reverse kWh", "1.3"},
    {15, "Resettable kWh", "2345678.9"},
    {16, "Resettable Reverse kWh", "0.8"},
    {17, "Tariff 1 kWh", "6172.8"},
    {18, "Tariff 2 kWh", "3703.7"},
    {19, "Tariff 3 kWh", "2469.1"},
    {20, "Tariff 4 kWh", "0"},
    {21, "Tariff 1 Reverse kWh", "2"},
    {22, "Tariff 2 Reverse kWh", "1"},
    {23, "Tariff 3 Reverse kWh", "0.6"},
    {24, "Tariff 4 Reverse kWh", "0"},
    {25, "Max Demand", "14.2"},
    {26, "Max Demand Period", "2"},
    {27, "Volts L1", "231"},
    {28, "Volts L2", "229.8"},
    {29, "Volts L3", "232.4"},
    {30, "Amps L1", "16.3"},
    {31, "Amps L2", "15.8"},
    {32, "Amps L3", "17.1"},
    {33, "Watts L1", "3690"},
    {34, "Watts L2", "3522"},
    {35, "Watts L3", "3934"},
    {36, "Watts Total", "11146"},
    {37, "Reactive Power L1", "749"},
    {38, "Reactive Power L2", "883"},
    {39, "Reactive Power L3", "560"},
    {40, "Reactive Power Total", "2192"},
    {41, "Frequency", "50.02"},
    {42, "Power Factor L1", "L0.98"},
    {43, "Power Factor L2", "L0.97"},
    {44, "Power Factor L3", "L0.99"},
    {45, "Pulse 1 Input Count", "1520"},
    {46, "Pulse 2 Input Count", "0"},
    {47, "Pulse 3 Input Count", "38811"},
    {48, "Pulse 1 Ratio", "1000"},
    {49, "Pulse 2 Ratio", "100"},
    {50, "Pulse 3 Ratio", "1"},
    {51, "Pulse 1 Resettable Raw Count", "152"},
    {52, "Pulse 2 Resettable Raw Count", "0"},
    {53, "Pulse 3 Resettable Raw Count", "3881"},
    {54, "Pulse Input States", "2"},
    {55, "Auto Reset Demand Period", "0"},
    {56, "Resettable kWh Pulse Constant", "1000"},
    {57, "Current Direction", "0"},
    {58, "Error Byte", "0"},
    {59, "kWh Decimal Place", "1"},
    {60, "Error Flags", "000000"},
    {66, "Date & Time", "12/12/26----14:30:00"},
};

// A caption as the operator reads it: a label that names a field takes '&' for the mark of a
// keyboard shortcut and does not draw it.
std::string ShownCaption(QLabel* label)
{
    return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).toStdString();
}

void DumpWindowShowsTheRecord(const EndToEnd& t)
{
    Window5* dump = Window5::Existing();
    ASSERT_NE(dump, nullptr);
    EXPECT_TRUE(dump->isVisible());
    for (const DumpRow& r : kDumpRows) {
        const std::string n = std::to_string(r.row);
        EXPECT_EQ(FindControl<TextField>(*dump, ("TextField" + n).c_str())->Text().toStdString(),
                  r.value)
            << "row " << n;
        EXPECT_EQ(ShownCaption(FindControl<QLabel>(*dump, ("lblStatus" + n).c_str())),
                  r.caption)
            << "row " << n;
    }
    EXPECT_EQ(dump->TextField4()->displayText(), QStringLiteral("000201234567"));
    // The record's own CRC, as received.
    const zuv::Bytes answer = t.Meter().Exchanges().back().answer;
    ASSERT_EQ(answer.size(), 255u);
    EXPECT_EQ(dump->TextField61()->Text().toStdString(),
              Digits(zuv::Bytes(answer.end() - 2, answer.end())));
    EXPECT_EQ(dump->lblStatus61()->text(), QStringLiteral("CRC"));
    EXPECT_EQ(dump->lblStatus62()->text(), QStringLiteral("62"));  // as designed
}

const QString kPulseRatioHint = QStringLiteral("Please enter a pulse ratio between 1 and 9999");

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        // Energy, power, current, voltage, power factor, frequency, VARs: single reads.
        {"", In(0), Read("05 04 04 B5 00 02"), "12345.60"},
        {"", In(1), Read("05 04 05 15 00 02"), "4120.00"},
        {"", In(2), Read("05 04 05 17 00 02"), "4095.00"},
        {"", In(3), Read("05 04 05 19 00 02"), "4130.60"},
        {"", In(4), Read("05 04 03 F1 00 02"), "11146"},
        {"", In(5), Read("05 04 03 F3 00 02"), "3690"},
        {"", In(6), Read("05 04 03 F5 00 02"), "3522"},
        {"", In(7), Read("05 04 03 F7 00 02"), "3934"},
        {"", In(8), Read("05 04 04 8B 00 02"), "16.3"},
        {"", In(9), Read("05 04 04 8D 00 02"), "15.8"},
        {"", In(10), Read("05 04 04 8F 00 02"), "17.1"},
        {"", In(11), Read("05 04 04 BE 00 01"), "231"},
        {"", In(12), Read("05 04 04 BF 00 01"), "229.8"},
        {"", In(13), Read("05 04 04 C0 00 01"), "232.4"},
        {"", In(14), Read("05 04 05 23 00 02"), "3.60"},
        {"", In(15), Read("05 04 05 25 00 02"), "1.20"},
        {"", In(16), Read("05 04 05 27 00 02"), "1.10"},
        {"", In(17), Read("05 04 05 29 00 02"), "1.30"},
        {"", In(18), Read("05 04 05 3C 00 01"), "0.98"},
        {"", In(19), Read("05 04 05 3D 00 01"), "0.97"},
        {"", In(20), Read("05 04 05 3E 00 01"), "0.99"},
        {"", In(21), Read("05 04 04 09 00 01"), "50.02"},
        {"", In(22), Read("05 04 04 7B 00 02"), "2192"},
        {"", In(23), Read("05 04 04 7D 00 02"), "749"},
        {"", In(24), Read("05 04 04 7F 00 02"), "883"},
        {"", In(25), Read("05 04 04 81 00 02"), "560"},
        {"", In(26), Read("05 04 05 2B 00 02"), "1543.20"},
        {"", In(27), Read("05 03 04 95 00 02"), "14.2"},
        // The starred commands with "Multi Register Reads*" ticked: one reply, every line.
        {"Multi", In(1).Multi(), Read("05 04 05 15 00 06"), "4120  4095  4130.6  "},
        {"Multi", In(4).Multi(), Read("05 04 03 F1 00 08"), "11146  3690  3522  3934  "},
        {"Multi", In(5).Multi(), Read("05 04 03 F3 00 06"), "3690  3522  3934  "},
        {"Multi", In(8).Multi(), Read("05 04 04 8B 00 06"), "16.3  15.8  17.1  "},
        {"Multi", In(11).Multi(), Read("05 04 04 BE 00 03"), "231  229.8  232.4  "},
        {"Multi", In(14).Multi(), Read("05 04 05 23 00 08"), "3.6  1.2  1.1  1.3  "},
        {"Multi", In(15).Multi(), Read("05 04 05 25 00 06"), "1.2  1.1  1.3  "},
        {"Multi", In(18).Multi(), Read("05 04 05 3C 00 03"), "0.98  0.97  0.99  "},
        {"Multi", In(22).Multi(), Read("05 04 04 7B 00 08"), "2192  749  883  560  "},
        {"Multi", In(23).Multi(), Read("05 04 04 7D 00 06"), "749  883  560  "},
        {"Multi", In(33).Multi(), Read("05 04 05 E0 00 06"), "1520  0  38811  "},
        // A line read of a starred quantity goes out in its single form, box ticked or not.
        {"Multi", In(2).Multi(), Read("05 04 05 17 00 02"), "4095.00"},
        // Resettable energies, pulse inputs, CT ratio.
        {"", In(28), Write("05 10 04 95 00 02 04 00 00 00 00"), "Success!"},
        {"", In(29), Read("05 03 04 B1 00 02"), "2345.6789"},
        {"", In(30), Write("05 10 04 B1 00 02 04 00 00 00 00"), "Success!"},
        {"", In(31), Read("05 03 05 21 00 02"), "0.80"},
        {"", In(32), Write("05 10 05 21 00 02 04 00 00 00 00"), "Success!"},
        {"", In(33), Read("05 04 05 E0 00 02"), "1520"},
        {"", In(34), Read("05 04 05 E2 00 02"), "0"},
        {"", In(35), Read("05 04 05 E4 00 02"), "38811"},
        {"", In(36), Read("05 04 05 DC 00 01"), "2"},
        {"", In(37), Read("05 03 06 43 00 01"), "600"},
        {"",
         In(38).Row4(6),
         Write("05 10 06 43 00 01 02 05 DC"),
         "Success!",
         {QStringLiteral("Please choose a CT Ratio")},
         "",
         [](const EndToEnd& t) { EXPECT_EQ(t.Meter().HoldingRegister(1603), 1500); }},
        {"", In(72), Read("05 03 06 0E 00 02"), "789.1234"},
        {"", In(73), Read("05 03 06 10 00 02"), "776.5432"},
        {"", In(74), Read("05 03 06 12 00 02"), "780.0123"},
        {"", In(75), Write("05 10 06 0E 00 02 04 00 00 00 00"), "Success!"},
        {"", In(76), Write("05 10 06 10 00 02 04 00 00 00 00"), "Success!"},
        {"", In(77), Write("05 10 06 12 00 02 04 00 00 00 00"), "Success!"},
        // Meter settings: demand period, pulse ratios, relays, meter number, address.
        {"", In(39), Read("05 03 06 4A 00 01"), "2"},
        {"",
         In(40).Typed("4"),
         Write("05 10 06 4A 00 01 02 00 04"),
         "Success!",
         {QStringLiteral("Please enter \"1\" for 15 min, \"2\" for 30 min, \"4\" for 60 minute")}},
        {"Refused",
         In(40).Typed("3"),
         {},
         "",
         {QStringLiteral("Please enter \"1\" for 15 min, \"2\" for 30 min, \"4\" for 60 minute"),
          QStringLiteral("Only values of 1, 2 or 4 are acceptable")}},
        {"", In(41), Read("05 03 05 DD 00 01"), "1000"},
        {"",
         In(42).Typed("100"),
         Write("05 10 05 DD 00 01 02 00 64"),
         "Success!",
         {kPulseRatioHint}},
        {"", In(43), Read("05 03 05 DE 00 01"), "100"},
        {"",
         In(44).Typed("250"),
         Write("05 10 05 DE 00 01 02 00 FA"),
         "Success!",
         {kPulseRatioHint}},
        {"", In(45), Read("05 03 05 DF 00 01"), "1"},
        {"", In(46).Typed("1"), Write("05 10 05 DF 00 01 02 00 01"), "Success!", {kPulseRatioHint}},
        {"", In(47), Read("05 03 05 EC 00 01"), "0"},
        {"",
         In(48).Typed("10"),
         Write("05 10 05 EC 00 02 04 00 01 00 0A"),
         "Success!",
         {QStringLiteral("Please enter the number of seconds (1 to 9999) for Relay 1 to remain "
                         "ON\r\nLeave blank or use ZERO for Relay 1 to stay ON indefinitely")}},
        {"",
         In(49),
         Write("05 10 05 EC 00 02 04 00 00 00 00"),
         "Success!",
         {QStringLiteral("Please enter the number of seconds (1 to 9999) for Relay 1 to remain "
                         "OFF\r\nLeave blank or use ZERO for Relay 1 to stay OFF indefinitely")}},
        {"", In(50), Read("05 03 05 EE 00 01"), "1"},
        {"", In(51).Typed("5"), Write("05 10 05 EE 00 02 04 00 01 00 05"), "Success!"},
        {"", In(52).Typed("60"), Write("05 10 05 EE 00 02 04 00 00 00 3C"), "Success!"},
        {"", In(53), Read("05 04 05 FA 00 03"), "201234567"},
        {"",
         In(54).Typed("7"),
         Write("05 10 06 74 00 01 02 00 07"),
         "Success!",
         {QStringLiteral("Please enter a ModBus Address between 1 and 247")},
         "",
         [](const EndToEnd& t) { EXPECT_EQ(t.Meter().CurrentConfig().address, 7); }},
        // The custom call: the setup written in box order, read back into the boxes, its
        // groups read in one reply and the setup read again after the decode.
        {"",
         In(55).Groups({6, 3}),
         Write("05 10 06 08 00 05 0A 00 02 04 BE 00 03 05 3C 00 03"),
         "Success!",
         {},
         "",
         [](const EndToEnd& t) {
             EXPECT_EQ(t.Meter().CustomSetup(),
                       (std::vector<meter::CustomItem>{{1214, 3}, {1340, 3}}));
         }},
        {"NoGroup", In(55), {}, "", {QStringLiteral("Please check at least 1 value")}},
        {"",
         In(56),
         Read("05 03 06 08 00 0C"),
         "",
         {},
         "",
         [](const EndToEnd& t) {
             for (int box = 1; box <= 8; ++box) {
                 EXPECT_EQ(t.Window().CheckBoxValues(box)->isChecked(), box == 1 || box == 4)
                     << box;
             }
             EXPECT_TRUE(t.Window().kWh && t.Window().Amps);
             EXPECT_TRUE(t.Window().CheckBoxValues(1)->isVisible());
             EXPECT_EQ(t.Window().width(), 760);
         }},
        {"",
         In(57).After({56}),
         {kCtRatioRead, Frame("05 03 06 08 00 0C"), Frame("05 04 06 08 00 FA"),
          Frame("05 03 06 08 00 0C")},
         "4120 kWh  4095 kWh  4130.6 kWh  16.3 Amps  15.8 Amps  17.1 Amps  "},
        {"NoSetup",
         In(57),
         {},
         "",
         {QStringLiteral("Please use the \"56 Read Custom Setup\" command first")}},
        // The new password, the dump, the Ping-All and the meter's own settings.
        {"",
         In(58).Typed("87654321"),
         Write("05 10 05 F2 00 02 04 05 39 7F B1"),
         "Success!",
         {QStringLiteral("Please enter an 8 digit password"),
          QStringLiteral("IMPORTANT!! Make careful note of this password change. Lost "
                         "passwords can NOT be recovered!!!!"),
          QStringLiteral("Enter the new password again:")},
         "05 10 05 F2 00 02 04 ** ** ** ** ** **",
         [](const EndToEnd& t) {
             EXPECT_EQ(t.Meter().CurrentConfig().password, 87654321u);
             EXPECT_EQ(t.Window().txtValues()->Text(), QStringLiteral("**"));
         }},
        {"",
         In(59),
         Read("05 04 07 08 00 7D"),
         "0",
         {},
         "",
         [](const EndToEnd& t) {
             DumpWindowShowsTheRecord(t);
             EXPECT_EQ(t.Window().txtReceivedASCII()->Format(), QStringLiteral("####"));
         }},
        // The Ping-All needs no CT ratio and learns the address of the meter that answers.
        {"",
         In(60).Address("9"),
         {Frame("FE 04 00 01 00 02")},
         "5",
         {},
         "",
         [](const EndToEnd& t) {
             EXPECT_EQ(t.Window().txtDevID()->Text(), QStringLiteral("5"));
             EXPECT_EQ(t.Window().q, 0);
         }},
        {"", In(61), Write("05 10 05 F9 00 01 02 00 00"), "Success!"},
        {"",
         In(62).Row5(5),
         Write("05 10 05 F6 00 01 02 00 05"),
         "Success!",
         {QStringLiteral("Please Choose a New Baud Rate")}},
        {"NoRow",
         In(62),
         {},
         "",
         {QStringLiteral("Please Choose a New Baud Rate"),
          QStringLiteral("Please Choose a New Baud Rate")}},
        {"", In(63), Write("05 10 05 FE 00 01 02 00 00"), "Success!"},
        {"", In(64), Read("05 03 05 F8 00 01"), "0"},
        {"",
         In(65).Row5(1),
         Write("05 10 05 F8 00 01 02 00 01"),
         "Success!",
         {QStringLiteral("Please Choose to Enable or Disable the ModBus Password")},
         "",
         [](const EndToEnd& t) { EXPECT_EQ(t.Meter().HoldingRegister(1528), 1); }},
        {"", In(66), Read("05 04 06 AC 00 01"), "0105"},
        {"", In(67), Read("05 03 06 04 00 02"), "1001"},
        {"",
         In(68).Typed("100"),
         Write("05 10 06 04 00 02 04 00 00 00 64"),
         "Success!",
         {QStringLiteral("Please enter up to 8 digits of user data")}},
        {"", In(69), Read("05 03 05 F7 00 01"), "0"},
        {"",
         In(70).Typed("150"),
         Write("05 10 05 F7 00 01 02 00 96"),
         "Success!",
         {QStringLiteral("Please enter delay in miliseconds, from 0 to 999")}},
        // Display items go out in item order, whatever the order of the ticks.
        {"",
         In(71).Lcd({12, 2, 1}),
         Write("05 10 06 0A 00 18 30 01 02 0C" + Zeros(45)),
         "Success!",
         {QStringLiteral("Please check up to 40 items")},
         "",
         [](const EndToEnd& t) {
             EXPECT_EQ(t.Meter().LcdItems(), (std::vector<int>{1, 2, 12}));
         }},
        {"TooMany",
         In(71).Lcd({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                     29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}),
         {},
         "",
         {QStringLiteral("Please check up to 40 items"),
          QStringLiteral("Please check up to 40 items")}},
        {"", In(78), Read("05 03 06 14 00 04"), "Date/Time:  12/12/26----14:30:00"},
        // The clock is pinned at Thursday 10 December 2026, 20:10:35.
        {"",
         In(79),
         Write("05 10 06 14 00 04 08 00 1A 0C 0A 05 14 0A 23"),
         "Success!",
         {},
         "",
         [](const EndToEnd& t) {
             EXPECT_EQ(t.Meter().HoldingRegister(1557), 0x0C0A);
             EXPECT_EQ(t.Meter().HoldingRegister(1559), 0x0A23);
         }},
        {"", In(80), Read("05 04 06 0C 00 01"), "31.2C / 88.16F"},
    };
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    const int command = info.param.input.command;
    return "Command" + std::string(command < 10 ? "0" : "") + std::to_string(command) +
           info.param.variant;
}

INSTANTIATE_TEST_SUITE_P(Send, EndToEnd, ::testing::ValuesIn(Rows()), RowName);

TEST(EndToEndTable, HoldsEveryCommand)
{
    std::set<int> commands;
    for (const Row& row : Rows())
        commands.insert(row.input.command);
    for (int command = 0; command < 81; ++command)
        EXPECT_EQ(commands.count(command), 1u) << "no row for command " << command;
}

}  // namespace
