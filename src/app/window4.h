#pragma once

#include "commands/command_request.h"
#include "commands/exchange_plan.h"
#include "commands/send_inputs.h"
#include "link/ctratio.h"
#include "link/outcome.h"
#include "link/sent_request.h"
#include "text/bytes.h"
#include "platform/control_lookup.h"
#include "platform/deadline_timer.h"
#include "platform/handler_gate.h"
#include "platform/serial_control.h"
#include "app/window4_controls.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TextArea;
class TextField;

namespace zuv {
struct CustomCallChanges;
struct ReplyOutcome;
}  // namespace zuv

// The main window "ZUV ModBus Master". It owns every control, the serial control, the five
// timers and the protocol state shared by all of its handlers.
class Window4 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window: layout, controls, then the Open event (unless runOpenEvent is false,
    // which only tests ask for). `ports` lists the serial ports the Open event offers.
    explicit Window4(PortSource ports = SystemPortSource(), bool runOpenEvent = true);
    ~Window4() override;

    // The one main window: the open one (also while it is being built), or a new one.
    static Window4* Instance();

    // --- Protocol state ---------------------------------------------------------------------
    bool BaudOK = false;
    bool COMOK = false;
    std::uint64_t MyCounter = 0;
    std::uint8_t FunctionCode = 4;
    // Kind of the pending request: 1 read, 2 one-register write, 3 two-register write,
    // 4 relay write, 5 complete data dump, 6 LCD display items, 7 date and time.
    std::int64_t CommandType = 0;
    QString WriteBuffer;
    std::int64_t Count = 0;
    // Energy divisor from the meter's CT ratio; 0 until it has been read.
    std::int64_t q = 0;
    // 1 from sending the password frame until the next Send reaches its password step.
    std::int64_t Pass = 0;
    std::int64_t WordCount = 0;
    bool kWh = false;
    bool RevKWh = false;
    bool Voltage = false;
    bool Amps = false;
    bool Watts = false;
    bool PwrFactor = false;
    bool VARs = false;
    bool PulseCnt = false;
    bool SecondPass = false;

    // --- Construction steps -----------------------------------------------------------------
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateControls1();
    void CreateControls2();

// --- Control accessors: each looks its control up by name on its first use ---------------
#define ZUV_DECLARE_ACCESSOR(Type, name) Type* name() const;
    ZUV_WINDOW4_CONTROLS(ZUV_DECLARE_ACCESSOR)
#undef ZUV_DECLARE_ACCESSOR
    QCheckBox* CheckBoxValues(int index) const;

    // --- Control event handlers ------------------------------------------------------------
    void rbParityNone_Action(QRadioButton* sender);
    void rbParityOdd_Action(QRadioButton* sender);
    void rbParityEven_Action(QRadioButton* sender);
    void rbStopBit2_Action(QRadioButton* sender);
    void rbStopBit15_Action(QRadioButton* sender);
    void rbStopBits1_Action(QRadioButton* sender);
    void rb5Bits_Action(QRadioButton* sender);
    void rb6Bits_Action(QRadioButton* sender);
    void rb7Bits_Action(QRadioButton* sender);
    void rb8Bits_Action(QRadioButton* sender);
    void Serial1_DataAvailable(SerialControl* sender);
    void Timer1_Action(QTimer* sender);
    void TimerTimeout_Action(QTimer* sender);
    void PopupMenu3_Change(QComboBox* sender);
    void Timer2_Action(QTimer* sender);
    void Timer3_Action(QTimer* sender);
    void PushButton1_Action(QPushButton* sender);
    void PopupMenu4_Change(QComboBox* sender);
    void pbSend_Action(QPushButton* sender);
    void PopupMenu1_Change(QComboBox* sender);
    void PopupMenu2_Change(QComboBox* sender);
    void PopupMenu5_Change(QComboBox* sender);
    void Timer4_Action(QTimer* sender);

// --- Menu-item accessors: each finds its item in the window's menu bar by name, once ---
#define ZUV_DECLARE_MENU_ITEM(name, role) QAction* name() const;
    ZUV_WINDOW4_MENU_ITEMS(ZUV_DECLARE_MENU_ITEM)
#undef ZUV_DECLARE_MENU_ITEM

    // --- Other operations -------------------------------------------------------------------
    void Event_Open();
    void SendPass();
    // Waits ms milliseconds; the window keeps painting and the port keeps receiving, but none
    // of this window's handlers runs until the wait is over.
    void Sleep(std::int64_t ms);
    void GetCTRatio();
    void CustomCommand();
    // The custom call's readers of a reply to its read-back (56, the automatic re-read) and to
    // its combined data (57): what the reply changes, given the window's SecondPass, group
    // flags and CT divisor.
    zuv::CustomCallChanges GetCustomSettings(const zuv::Bytes& reply, const zuv::SentRequest& sent);
    zuv::CustomCallChanges ReadCustomData(const zuv::Bytes& reply, const zuv::SentRequest& sent);
    void CheckPassword();

    // The gate through which every handler of this window runs, one at a time.
    HandlerGate& Gate() { return gate_; }
    const HandlerGate& Gate() const { return gate_; }

    // --- The exchange: one at a time, from a Send to its end --------------------------------
    // An exchange runs from the operator's Send (or an automatic re-read) until its reply is
    // handled, it times out, the port is lost or closed, or a step refuses; the CT-ratio and
    // password steps belong to the exchange of the command they lead to.

    // The next step of the exchange's plan: clear the fields, open the port, then (at the first
    // step) the refusal, the value asked for again and the divisor, and the step's frame: the
    // CT-ratio read, the password or the command. A good CT-ratio or password reply runs it
    // again for the step that follows.
    void RunSend();
    // Where command 79 takes the date and time from, read once for the Send that sends it;
    // the computer's local clock unless a test pins it.
    using Clock = std::function<zuv::LocalDateTime()>;
    void SetClock(Clock clock);
    // Applies what the core decided about a reply or a time-out: its changes, then its end.
    // Outside an exchange (the window closed meanwhile) it changes nothing.
    void Apply(const zuv::Outcome& outcome);
    // The same for a command's reply, in this order: masks and texts, property changes, the
    // dump window's rows, the custom call's changes, then the end.
    void ApplyReply(const zuv::ReplyOutcome& outcome);
    // The changes of an outcome: masks, texts, q and Pass.
    void ApplyChanges(const zuv::Outcome& outcome);
    // The end of an outcome: the message, the port closed after its wait, then the Send
    // continued or the exchange ended.
    void ApplyEnd(const zuv::Outcome& outcome);
    // The reply to the request awaited: stops the time-out, waits minimumWaitMs, reads what
    // came, and while that is the start of a frame of known length keeps reading until it is
    // whole or one time-out period of the rate has passed since the reply began. A reply given
    // up unfinished is treated like a time-out: the next request waits for its rest to pass.
    zuv::Bytes TakeReply(std::int64_t minimumWaitMs);
    // Starts an exchange from `inputs`; false, changing nothing, while another one runs. An
    // automatic exchange (the setup re-read) is one the operator did not start.
    bool BeginExchange(const zuv::SendInputs& inputs, bool automatic = false);
    // Ends the exchange: nothing more is awaited, the time-out stops, and a password the
    // meter never confirmed unlocks nothing (Pass 0). A press kept meanwhile runs next.
    void EndExchange();

    bool ExchangeRunning() const { return exchange_.running; }
    // The request last written in the exchange; replies are routed and read by it.
    const std::optional<zuv::SentRequest>& Sent() const { return exchange_.sent; }
    // True from writing a request until its reply is taken or it times out.
    bool AwaitingReply() const { return exchange_.awaitingReply; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::uint16_t AddCrc(zuv::Bytes& frame);
    std::int64_t crc16(const zuv::Bytes& bytes);
    bool IsValidCrc(const zuv::Bytes& reply);
    void GetData();
    void ReadData();

    // The controls that a Send reads, read once at the operator's press.
    zuv::SendInputs ReadSendInputs() const;
    // The port chosen now, recorded for an exchange that starts now.
    void RecordChosenPort(zuv::SendInputs& inputs) const;
    // The port the exchange was started on; all of its steps use it.
    PortInfo ExchangePort() const;
    // Opens the exchange's port; when it does not open, tells the operator (or, in an exchange
    // the operator did not start, says so in txtReceived) and ends the exchange.
    bool OpenExchangePort();
    // A value that goes out only when typed twice alike: asked for again, masked. False, with
    // the exchange ended, when the operator cancels or the two differ.
    bool ConfirmValue();
    // Ends the exchange at a refusal: the window it names, then its message.
    void Refuse(const zuv::SendRefusal& refusal);
    // Begins the exchange of a press, plans it from what the press read, and takes its first
    // step; nothing while another exchange runs.
    void BeginSend(const zuv::SendInputs& inputs);
    // Runs the press kept during an automatic exchange, once no exchange runs.
    void RunKeptPress();
    // The end of every request: echo, one write, the request recorded as awaiting its reply,
    // and the reply time-out started once. After a time-out it first waits for a late reply to
    // the timed-out request; what came in before is dropped. Outside an exchange, or once the
    // window is closed, nothing is written.
    // The reply time-out stopped, its wake with it.
    void StopTimeOut();
    // True when the frame was written.
    bool Transmit(const zuv::StepRequest& request, TextField* echoField);
    // The CT-ratio and password readers and their timer-bound twins.
    void ReadCtRatioReply(std::int64_t minimumWaitMs);
    void ReadPasswordReply(std::int64_t minimumWaitMs);
    bool AwaitingReplyTo(zuv::RequestStep step) const;
    // Waits until `deadline` for more received bytes; like Sleep, it enters none of our
    // handlers. False once the application is quitting: no wait lasts any more.
    bool WaitForBytes(DeadlineTimer::Clock::time_point deadline);
    // The serial control lost its port (the far end hung up); it is closed already.
    void Serial1_PortLost();
    // A handler threw: the gate stopped it; the exchange ends and the window stays usable.
    void HandlerFailed(const std::string& detail);
    // The last step of Send: the chosen command's own request, as planned at the press.
    void SendCommand();
    // Binds the Send button: a press while an exchange runs is dropped, not queued. Hands the
    // exchange's continuation and end over to the Send.
    void BindSend(QPushButton* button);
    // A modal message that holds the calling handler until the operator closes it.
    void ShowMessage(const QString& text);
    // The custom call's part of a reply's outcome, in the order CustomCallChanges gives.
    void ApplyCustomCall(const zuv::CustomCallChanges& changes);
    // The quantity-group flags kWh .. PulseCnt, in box order.
    std::array<bool, 8> GroupFlagValues() const;
    std::array<bool, 8> GroupTickValues() const;

    // Runs `handler` through the gate when `signal` of `control` fires.
    template <typename Control, typename Signal, typename Handler>
    void Bind(Control* control, Signal signal, Handler handler);

    PortSource ports_;
    HandlerGate gate_{[this](const std::string& detail) { HandlerFailed(detail); }};

    struct Exchange {
        bool running = false;
        // Changes whenever an exchange begins or ends, so that a wait can tell that its
        // exchange was ended under it.
        std::uint64_t generation = 0;
        zuv::SendInputs inputs;
        bool automatic = false;
        // What the press decided (none for the setup re-read), and how many of its steps have
        // gone out.
        zuv::ExchangePlan plan;
        std::size_t stepsTaken = 0;
        std::optional<zuv::SentRequest> sent;
        bool awaitingReply = false;
    };
    Exchange exchange_;
    // Set by the Send (commands/) at construction and run by the link, which knows nothing
    // above itself: the next step after a reply that lets the exchange go on, and what follows
    // the end of an exchange. Plain calls, not signals: a step that throws must reach the gate.
    std::function<void()> continueExchange_;
    std::function<void()> exchangeEnded_;
    // The operator's first press during an automatic exchange, with what it read; it runs when
    // that exchange ends.
    std::optional<zuv::SendInputs> keptPress_;
    // The meter `q` was read from; nothing while `q` was never read.
    std::optional<zuv::CtRatioSource> ctRatioSource_;
    // Set once the operator closed the window: nothing more goes out.
    bool closed_ = false;
    // Running from the last time-out (or a reply given up unfinished) until the next request
    // goes out.
    QElapsedTimer sinceTimeOut_;
    // Wakes the event loop when the reply time-out is due, so that Qt fires it then and not up
    // to a millisecond later. A wake left by a time-out stopped early finds nothing due.
    DeadlineTimer timeOutWake_;
    // Wakes the wait on top (a wait inside a wait makes its own timer); made once, as the
    // waits of every exchange would otherwise make and unmake one each.
    DeadlineTimer waitWake_;
    int waitDepth_ = 0;
    // The timer a wait sleeps on, let go when the wait is over.
    class WaitTimer {
    public:
        explicit WaitTimer(Window4& window);
        ~WaitTimer();
        WaitTimer(const WaitTimer&) = delete;
        WaitTimer& operator=(const WaitTimer&) = delete;
        DeadlineTimer& Timer() { return own_ ? *own_ : window_.waitWake_; }

    private:
        Window4& window_;
        std::unique_ptr<DeadlineTimer> own_;
    };
    // What the accessors have found.
    struct Found {
#define ZUV_DECLARE_FOUND(Type, name) FoundControl<Type> name;
        ZUV_WINDOW4_CONTROLS(ZUV_DECLARE_FOUND)
#undef ZUV_DECLARE_FOUND
#define ZUV_DECLARE_FOUND_ITEM(name, role) FoundControl<QAction> name;
        ZUV_WINDOW4_MENU_ITEMS(ZUV_DECLARE_FOUND_ITEM)
#undef ZUV_DECLARE_FOUND_ITEM
        FoundElements<QCheckBox, 8> CheckBoxValues;
    };
    mutable Found found_;
    // The meter whose combined custom data started the pending setup re-read.
    std::uint8_t rereadAddress_ = 0;
    Clock clock_;
};
