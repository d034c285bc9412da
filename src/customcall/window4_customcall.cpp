#include "app/window4.h"

#include "customcall/custom_data.h"
#include "customcall/register_list.h"
#include "customcall/setup_readback.h"
#include "customcall/setup_reread.h"
#include "platform/text_field.h"
#include "link/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int kCustomCallWindowWidth = 760;
constexpr int kCustomCallEchoWidth = 720;

}  // namespace

std::array<bool, 8> Window4::GroupFlagValues() const
{
    return {kWh, RevKWh, Voltage, Amps, Watts, PwrFactor, VARs, PulseCnt};
}

std::array<bool, 8> Window4::GroupTickValues() const
{
    std::array<bool, 8> ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = CheckBoxValues(static_cast<int>(i) + 1)->isChecked();
    return ticks;
}

void Window4::ApplyCustomCall(const zuv::Outcome& outcome)
{
    if (outcome.groupFlags) {
        const std::array<bool, 8>& f = *outcome.groupFlags;
        kWh = f[0], RevKWh = f[1], Voltage = f[2], Amps = f[3];
        Watts = f[4], PwrFactor = f[5], VARs = f[6], PulseCnt = f[7];
    }
    if (outcome.showCustomCallControls) {
        for (int box = 1; box <= 8; ++box)
            CheckBoxValues(box)->setVisible(true);
        lblStatus20()->setVisible(true);
        resize(kCustomCallWindowWidth, height());
        txtToSend()->resize(kCustomCallEchoWidth, txtToSend()->height());
    }
    if (outcome.groupTicks) {
        for (std::size_t i = 0; i < outcome.groupTicks->size(); ++i)
            CheckBoxValues(static_cast<int>(i) + 1)->setChecked((*outcome.groupTicks)[i]);
    }
    if (outcome.startTimer4Ms) {
        rereadAddress_ = outcome.rereadAddress.value_or(rereadAddress_);
        Timer4()->start(static_cast<int>(*outcome.startTimer4Ms));
    }
}

void Window4::CustomCommand()
{
    txtToSend()->SetText(QString());
    Transmit(exchange_.plan.command.request, txtToSend());
}

void Window4::GetCustomSettings()
{
    if (!Sent())
        return;
    ApplyChanges(
        zuv::ReadBackCustomSetup(txtReceived()->Text().toStdString(), *Sent(), SecondPass));
}

void Window4::ReadCustomData()
{
    if (!Sent())
        return;
    ApplyChanges(
        zuv::DecodeCustomData(txtReceived()->Text().toStdString(), *Sent(), GroupFlagValues(), q));
}

void Window4::Timer4_Action(QTimer*)
{
    // An exchange under way is not interrupted: the re-read waits another period.
    if (ExchangeRunning()) {
        Timer4()->start(static_cast<int>(zuv::kSetupRereadDelayMs));
        return;
    }
    zuv::SendInputs inputs;
    inputs.command = zuv::kReadCustomSetupCommand;
    RecordChosenPort(inputs);
    if (!BeginExchange(inputs, true))
        return;
    SecondPass = true;
    if (!OpenExchangePort())
        return;
    const zuv::CustomSetupReread reread = zuv::RereadCustomSetup(rereadAddress_);
    CommandType = reread.sent.kind;
    txtFunction()->SetText(QString::fromStdString(reread.function));
    txtMsg1stAddr()->SetText(QString::fromStdString(reread.firstRegister));
    txtNumReg()->SetText(QString::fromStdString(reread.registerCount));
    Transmit(reread, txtToSend());
}

void Window4::PushButton1_Action(QPushButton*)
{
    ShowMessage(QString::fromStdString(zuv::RegisterListMessage(GroupTickValues())));
}
