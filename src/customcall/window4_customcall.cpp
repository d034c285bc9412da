/*
 * Window4's custom-call handlers: replies are decoded by pure functions into CustomCallChanges,
 * and ApplyCustomCall copies those into the window's flags, check boxes, received text and Timer4.
 * The group flags (kWh to PulseCnt) hold what the meter is set up to send and steer the decode of
 * combined data. The check-box ticks hold the operator's choice for the next setup write. A decode
 * that asks for the re-read starts Timer4, whose handler sends the re-read to the remembered
 * address with SecondPass set; the read-back of that reply clears it again.
 */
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
    // Order must follow kQuantityGroups' box order, since the decode picks groups by index.
    return {kWh, RevKWh, Voltage, Amps, Watts, PwrFactor, VARs, PulseCnt};
}

std::array<bool, 8> Window4::GroupTickValues() const
{
    std::array<bool, 8> ticks{};
    // Boxes are numbered from 1, so index i reads box i + 1.
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = CheckBoxValues(static_cast<int>(i) + 1)->isChecked();
    return ticks;
}

void Window4::ApplyCustomCall(const zuv::CustomCallChanges& changes)
{
    if (changes.text)
        txtReceivedASCII()->SetText(QString::fromStdString(*changes.text));
    if (changes.endsSecondPass)
        SecondPass = false;
    if (changes.groupFlags) {
        const std::array<bool, 8>& f = *changes.groupFlags;
        kWh = f[0], RevKWh = f[1], Voltage = f[2], Amps = f[3];
        Watts = f[4], PwrFactor = f[5], VARs = f[6], PulseCnt = f[7];
    }
    // Widening the window and the echo field makes room for the eight boxes and the status label
    // shown here.
    if (changes.showControls) {
        for (int box = 1; box <= 8; ++box)
            CheckBoxValues(box)->setVisible(true);
        lblStatus20()->setVisible(true);
        resize(kCustomCallWindowWidth, height());
        txtToSend()->resize(kCustomCallEchoWidth, txtToSend()->height());
    }
    if (changes.groupTicks) {
        for (std::size_t i = 0; i < changes.groupTicks->size(); ++i)
            CheckBoxValues(static_cast<int>(i) + 1)->setChecked((*changes.groupTicks)[i]);
    }
    if (changes.startTimer4Ms) {
        // A change without an address keeps the one remembered before, so the re-read still has a
        // meter to go to.
        rereadAddress_ = changes.rereadAddress.value_or(rereadAddress_);
        Timer4()->start(static_cast<int>(*changes.startTimer4Ms));
    }
}

void Window4::CustomCommand()
{
    // The echo field is emptied before the stored command request is sent into it.
    txtToSend()->SetText(QString());
    Transmit(exchange_.plan.command.request, txtToSend());
}

zuv::CustomCallChanges Window4::GetCustomSettings(const zuv::Bytes& reply,
                                                  const zuv::SentRequest& sent)
{
    return zuv::ReadBackCustomSetup(reply, sent, SecondPass);
}

zuv::CustomCallChanges Window4::ReadCustomData(const zuv::Bytes& reply,
                                               const zuv::SentRequest& sent)
{
    return zuv::DecodeCustomData(reply, sent, GroupFlagValues(), q);
}

void Window4::Timer4_Action(QTimer*)
{
    // An exchange under way is not interrupted: the re-read waits another period.
    if (ExchangeRunning()) {
        Timer4()->start(static_cast<int>(zuv::kSetupRereadDelayMs));
        return;
    }
    zuv::SendInputs inputs;
    RecordChosenPort(inputs);
    // When the exchange cannot begin, the timer is not restarted, so no further re-read is tried.
    if (!BeginExchange(inputs, true))
        return;
    // SecondPass tells the read-back that the reply belongs to this re-read.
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
    // Uses the ticks rather than the flags, so it lists what a setup write would send.
    ShowMessage(QString::fromStdString(zuv::RegisterListMessage(GroupTickValues())));
}
