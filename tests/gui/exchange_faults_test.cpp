// Faults during an exchange, survived: the port pulled, a port that does not open, a reply after
// its time-out, garbage before a reply, the operator closing a window during a wait. Each ends
// with a failure text where a reply was spoiled, no reply shown as another request's answer,
// and the window ready for the next Send, which works.
#include "support/dump_view.h"
#include "support/window_fixture.h"

#include "dumpwindow/window5.h"
#include "lcdwindow/window9.h"
#include "text/numtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using support::MessageCatcher;
using support::WaitUntil;

constexpr std::uint32_t kPassword = 4321;
constexpr int kReadTotalKwh = 0;    // 123456 kWh on the stand-in
constexpr int kReadTotalKwhL1 = 1;  // 41200 kWh: a reply of the same shape
constexpr int kReadFrequency = 21;  // 50.02 Hz
constexpr int kZeroMaxDemand = 28;  // protected
constexpr int kReadDataDump = 59;
constexpr int kChangeProtocol = 61;  // protected, waits before its request
constexpr int kSetLcdItems = 71;     // protected, items ticked in their own window
constexpr int kSparePort = 1;        // row of the second meter in the port list

// Waiting for a reply, no handler of ours runs; a reader's wait holds the gate.
bool ReplyWait(const Window4& w)
{
    return w.AwaitingReply() && !w.Gate().Busy();
}
bool ReaderWait(const Window4& w)
{
    return w.ExchangeRunning() && !w.AwaitingReply() && w.Gate().Busy();
}

meter::Config Unlockable()
{
    meter::Config config;
    config.password = kPassword;
    return config;
}

// The main window on two meters: the one under test first, a spare on the second port.
class Faults : public ::testing::Test {
protected:
    Faults()
        : meter_(Unlockable()),
          spare_(Unlockable()),
          window_(std::make_unique<Window4>(Ports({{QStringLiteral("meter"), meter_.PortPath()},
                                                   {QStringLiteral("spare"), spare_.PortPath()}})))
    {
        window_->txtToSend2()->SetText(QString::number(kPassword));
    }
    ~Faults() override
    {
        window_->Serial1()->Close();
        if (Window5* dump = Window5::Existing())
            dump->Close();
        if (Window9* items = Window9::Existing())
            items->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static PortSource Ports(std::vector<std::pair<QString, std::string>> ports)
    {
        return [ports] {
            std::vector<PortInfo> list;
            for (const auto& [name, path] : ports)
                list.push_back({name, QString::fromStdString(path)});
            return list;
        };
    }

    void Choose(int command) { window_->PopupMenu3()->setCurrentIndex(command); }
    void Send(int command)
    {
        Choose(command);
        window_->pbSend()->click();
    }
    bool Over() const { return !window_->ExchangeRunning(); }
    void SendAndWait(int command)
    {
        Send(command);
        ASSERT_TRUE(WaitUntil([&] { return Over(); }, 8000)) << "command " << command;
    }
    // Runs `act` once, at the first moment `now` holds, while the event loop runs.
    void At(std::function<bool()> now, std::function<void()> act)
    {
        auto* watcher = new QTimer(window_.get());
        QObject::connect(watcher, &QTimer::timeout, [watcher, now, act] {
            if (now()) {
                watcher->stop();
                act();
            }
        });
        watcher->start(2);
    }
    void SetSwitches(meter::MeterStandIn& meter, const std::function<void(meter::Config&)>& set)
    {
        meter::Config config = meter.CurrentConfig();
        set(config);
        meter.SetConfig(config);
    }

    QString Received() const { return window_->txtReceived()->Text(); }
    QString Ascii() const { return window_->txtReceivedASCII()->Text(); }
    std::string AnswerDigits(const meter::MeterStandIn& meter) const
    {
        return zuv::ReplyHexText(meter.Exchanges().back().answer);
    }

    // The window is usable: a Send of command 0 on the spare meter shows its total.
    void NextSendWorksOnTheSpare()
    {
        window_->PopupMenu1()->setCurrentIndex(kSparePort);
        const std::size_t before = spare_.Requests().size();
        SendAndWait(kReadTotalKwh);
        EXPECT_GT(spare_.Requests().size(), before);
        EXPECT_EQ(Ascii(), QStringLiteral("123456"));
        EXPECT_EQ(Received().toStdString(), AnswerDigits(spare_));
        EXPECT_FALSE(window_->Serial1()->IsOpen());
    }

    MessageCatcher messages_;
    meter::MeterStandIn meter_;
    meter::MeterStandIn spare_;
    std::unique_ptr<Window4> window_;
};

struct PullMoment {
    const char* name;
    int command;
    std::function<void(meter::Config&)> switches;
    // True at the moment to pull the port, given the requests the meter has seen so far...
    std::function<bool(const Window4&, std::size_t requests)> now;
    int afterMs;  // ...and this long after it
};

void PrintTo(const PullMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class PortPulled : public Faults, public ::testing::WithParamInterface<PullMoment> {};

TEST_P(PortPulled, EndsTheExchangeAndTheNextSendWorks)
{
    const PullMoment& moment = GetParam();
    SetSwitches(meter_, moment.switches);
    bool pulled = false;
    At([&] { return moment.now(*window_, meter_.Requests().size()); },
       [&] {
           QTimer::singleShot(moment.afterMs, [&] {
               meter_.Unplug();
               pulled = true;
           });
       });
    Send(moment.command);
    ASSERT_TRUE(WaitUntil([&] { return pulled && Over() && !window_->Gate().Busy(); }, 8000));

    EXPECT_EQ(Received(), QStringLiteral("Port lost"));
    EXPECT_EQ(Ascii(), QString()) << "no value from a reply cut off";
    EXPECT_FALSE(window_->Serial1()->IsOpen());
    EXPECT_TRUE(messages_.Texts().isEmpty()) << messages_.Texts().join('|').toStdString();

    // The operator picks the other port. (A Send on the pulled one is not tried here: its
    // pseudo-terminal number is free again and may already belong to another test's meter.)
    NextSendWorksOnTheSpare();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PortPulled,
    ::testing::Values(
        PullMoment{"CtRatioReplyWait", kReadTotalKwh, [](meter::Config& c) { c.delayMs = 300; },
                   [](const Window4& w, std::size_t n) { return n == 1 && ReplyWait(w); }, 0},
        PullMoment{"CtRatioReaderWait", kReadTotalKwh, [](meter::Config&) {},
                   [](const Window4& w, std::size_t n) { return n == 1 && ReaderWait(w); }, 0},
        PullMoment{"PasswordReplyWait", kZeroMaxDemand, [](meter::Config& c) { c.delayMs = 300; },
                   [](const Window4& w, std::size_t n) { return n == 2 && ReplyWait(w); }, 0},
        PullMoment{"PasswordReaderWait", kZeroMaxDemand, [](meter::Config&) {},
                   [](const Window4& w, std::size_t n) { return n == 2 && ReaderWait(w); }, 0},
        // The protocol switch pauses before its request goes out.
        PullMoment{"PauseBeforeTheRequest", kChangeProtocol, [](meter::Config&) {},
                   [](const Window4& w, std::size_t n) {
                       // The password reply is shown: the pause has begun.
                       return n == 2 && ReaderWait(w) && !w.txtReceived1()->Text().isEmpty();
                   },
                   200},
        PullMoment{"CommandReaderWait", kReadTotalKwh, [](meter::Config&) {},
                   [](const Window4& w, std::size_t n) { return n == 2 && ReaderWait(w); }, 0},
        // The record comes in pieces 400 ms apart: the port goes while the reader, its fixed
        // 550 ms over, waits for the rest of the frame.
        PullMoment{"BetweenPiecesOfTheReply", kReadDataDump,
                   [](meter::Config& c) {
                       c.onlyRegister = 1800;
                       c.pieces = 3;
                       c.pieceGapMs = 400;
                   },
                   [](const Window4& w, std::size_t n) { return n == 2 && ReaderWait(w); }, 650}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, APortThatDoesNotOpenIsNamedAndTheNextSendWorks)
{
    window_ = std::make_unique<Window4>(Ports({{QStringLiteral("COM9"), "/nonexistent/tty-fault"},
                                               {QStringLiteral("spare"), spare_.PortPath()}}));
    window_->txtToSend2()->SetText(QString::number(kPassword));
    for (int command : {kReadTotalKwh, kZeroMaxDemand}) {
        window_->txtReceived()->SetText(QStringLiteral("an earlier reply"));
        SendAndWait(command);
        EXPECT_EQ(messages_.Texts().value(messages_.Texts().size() - 1),
                  QStringLiteral("Could not open COM9"))
            << command;
        EXPECT_EQ(Received(), QString()) << command;
        EXPECT_EQ(window_->txtToSend()->Text(), QString()) << command;
        EXPECT_EQ(window_->Pass, 0) << command;
    }
    NextSendWorksOnTheSpare();
}

// The meter answers command 0 only after the time-out has run out.
class LateReply : public Faults {
protected:
    LateReply()
    {
        SetSwitches(meter_, [](meter::Config& c) {
            c.onlyRegister = 1205;
            c.late = true;
        });
    }
    // The late answer has gone out on the line.
    bool LateAnswerSent() const
    {
        const std::vector<meter::Exchange> exchanges = meter_.Exchanges();
        return exchanges.size() >= 2 && !exchanges[1].answer.empty();
    }
};

TEST_F(LateReply, ArrivingWhileIdleIsNobodysReply)
{
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Received(), QStringLiteral("Timeout"));
    EXPECT_EQ(Ascii(), QString());
    ASSERT_TRUE(WaitUntil([&] { return LateAnswerSent(); }, 3000));
    QTest::qWait(50);

    SendAndWait(kReadTotalKwhL1);
    EXPECT_EQ(Ascii(), QStringLiteral("41200"));
    EXPECT_EQ(Received().toStdString(), AnswerDigits(meter_));
}

// The operator sends again at once: the late answer to the timed-out request arrives while the
// next request, of the same shape, awaits its own (which the meter sends late too).
TEST_F(LateReply, ArrivingDuringTheNextExchangeIsNotItsAnswer)
{
    window_->q = 1;
    SetSwitches(meter_, [](meter::Config& c) { c.onlyRegister = -1; });
    SendAndWait(kReadTotalKwh);
    ASSERT_EQ(Received(), QStringLiteral("Timeout"));
    ASSERT_EQ(meter_.Exchanges().at(0).answer, zuv::Bytes{}) << "not late enough";

    SendAndWait(kReadTotalKwhL1);
    EXPECT_NE(Ascii(), QStringLiteral("123456")) << "the answer to command 0 shown as command 1's";
    EXPECT_EQ(Received(), QStringLiteral("Timeout"));

    SetSwitches(meter_, [](meter::Config& c) { c.late = false; });
    SendAndWait(kReadFrequency);
    EXPECT_EQ(Ascii(), QStringLiteral("50.02"));
    EXPECT_EQ(Received().toStdString(), AnswerDigits(meter_));
}

struct Garbage {
    const char* name;
    int command;
    int onlyRegister;     // the request whose answer the noise comes before
    const char* failure;  // what the spoiled reply shows
    bool passwordReply;   // the failure shows in the password reply field
};

void PrintTo(const Garbage& g, std::ostream* out)
{
    *out << g.name;
}

class GarbageBeforeAReply : public Faults, public ::testing::WithParamInterface<Garbage> {};

TEST_P(GarbageBeforeAReply, SpoilsItAndTheNextSendWorks)
{
    const Garbage& g = GetParam();
    if (g.onlyRegister != 1603)
        window_->q = 1;
    SetSwitches(meter_, [&](meter::Config& c) {
        c.onlyRegister = g.onlyRegister;
        c.noiseBefore = {0xFF, 0x00, 0x7E, 0x13};
    });
    SendAndWait(g.command);
    const QString shown = g.passwordReply ? window_->txtReceived1()->Text() : Received();
    EXPECT_EQ(shown, QString::fromUtf8(g.failure));
    EXPECT_EQ(Ascii(), QString());
    EXPECT_FALSE(window_->Serial1()->IsOpen());
    EXPECT_EQ(Window5::Existing(), nullptr) << "no dump window from a spoiled record";

    // The meter's line is clean again.
    SetSwitches(meter_, [](meter::Config& c) { c.noiseBefore.clear(); });
    SendAndWait(kReadFrequency);
    EXPECT_EQ(Ascii(), QStringLiteral("50.02"));
    EXPECT_EQ(Received().toStdString(), AnswerDigits(meter_));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, GarbageBeforeAReply,
    ::testing::Values(Garbage{"CtRatioReply", kReadTotalKwh, 1603, "Error in CRC1", false},
                      Garbage{"PasswordReply", kZeroMaxDemand, 1520, "Error in CRC5", true},
                      Garbage{"CommandReply", kReadTotalKwh, 1205, "Error in CRC4", false},
                      Garbage{"DataDump", kReadDataDump, 1800, "Error in CRC2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The operator closes the dump window while the window waits: during another command's reply
// wait, and during the short wait that ends the dump's own exchange.
TEST_F(Faults, DumpWindowClosedDuringAWait)
{
    SendAndWait(kReadDataDump);
    ASSERT_NE(Window5::Existing(), nullptr);

    const std::size_t requests = meter_.Requests().size();
    At([&] { return meter_.Requests().size() == requests + 1 && ReplyWait(*window_); },
       [] { Window5::Existing()->close(); });
    SendAndWait(kReadTotalKwh);
    EXPECT_EQ(Window5::Existing(), nullptr);
    EXPECT_EQ(Ascii(), QStringLiteral("123456"));

    // Closed while the dump's exchange ends, just after its rows were filled.
    At([&] { return Window5::Existing() != nullptr && Window5::Existing()->isVisible(); },
       [] { Window5::Existing()->close(); });
    SendAndWait(kReadDataDump);
    EXPECT_EQ(Window5::Existing(), nullptr);
    EXPECT_EQ(Received().size(), 510);

    SendAndWait(kReadDataDump);
    ASSERT_NE(Window5::Existing(), nullptr);
    EXPECT_EQ(Window5::Existing()->TextField1()->Text(), QStringLiteral("05 (5)"));
}

// Whatever the operator did to the last dump window, and whoever closed it, the next dump
// brings it back exactly as a new window filled by the same reply.
TEST_F(Faults, EveryDumpShowsItsWindowAsNew)
{
    constexpr int kTotalKwhRegister = 1205;
    const struct {
        const char* name;
        bool operatorCloses;
    } ways[] = {{"closed by the Send", false}, {"closed by the operator", true}};
    std::uint32_t totalKwh = 4000;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        SendAndWait(kReadDataDump);
        ASSERT_NE(Window5::Existing(), nullptr);
        support::UseDumpWindow(Window5::Existing());
        if (way.operatorCloses)
            Window5::Existing()->close();
        meter_.SetInput32(kTotalKwhRegister, ++totalKwh);
        SendAndWait(kReadDataDump);
        ASSERT_NE(Window5::Existing(), nullptr);
        const support::DumpView shown = support::ViewOf(Window5::Existing());
        EXPECT_EQ(shown.rows[5].text, QString::number(totalKwh)) << "another record";

        // The same record into a window built anew.
        Window5::Existing()->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SendAndWait(kReadDataDump);
        ASSERT_NE(Window5::Existing(), nullptr);
        support::ExpectSameView(shown, support::ViewOf(Window5::Existing()));
    }
}

// The operator closes the main window while a dump waits: for its reply, or in the reader's
// wait before it is decoded. No dump window comes back, also not the one its Send closed.
struct DumpMoment {
    const char* name;
    bool (*now)(const Window4&);
};

void PrintTo(const DumpMoment& m, std::ostream* out)
{
    *out << m.name;
}

class MainWindowClosedDuringADump : public Faults,
                                    public ::testing::WithParamInterface<DumpMoment> {};

TEST_P(MainWindowClosedDuringADump, BringsNoDumpWindowBack)
{
    SendAndWait(kReadDataDump);
    ASSERT_NE(Window5::Existing(), nullptr);
    const std::size_t requests = meter_.Requests().size();
    At([&] { return meter_.Requests().size() > requests && GetParam().now(*window_); },
       [&] { window_->close(); });
    SendAndWait(kReadDataDump);
    QTest::qWait(200);
    EXPECT_EQ(Window5::Existing(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Window5*>(w) && w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faults, MainWindowClosedDuringADump,
                         ::testing::Values(DumpMoment{"ReplyWait", ReplyWait},
                                           DumpMoment{"ReaderWait", ReaderWait}),
                         [](const auto& info) { return std::string(info.param.name); });

// The display items are those ticked at the press, even when the operator closes their window
// before the request goes out; a new window starts clear.
TEST_F(Faults, LcdWindowClosedDuringThePasswordWait)
{
    window_->q = 1;
    Choose(kSetLcdItems);
    for (int item : {3, 5})
        Window9::Instance()->CheckBox1(item)->click();
    At([&] { return meter_.Requests().size() == 1 && ReaderWait(*window_); },
       [] { Window9::Existing()->close(); });
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return Over(); }, 8000));
    EXPECT_EQ(Window9::Existing(), nullptr);
    EXPECT_EQ(meter_.LcdItems(), (std::vector<int>{3, 5}));
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));

    Choose(kReadTotalKwh);
    Choose(kSetLcdItems);
    ASSERT_NE(Window9::Existing(), nullptr);
    EXPECT_FALSE(Window9::Existing()->CheckBox1(3)->isChecked());
    Window9::Existing()->CheckBox1(7)->click();
    window_->pbSend()->click();
    ASSERT_TRUE(WaitUntil([&] { return Over(); }, 8000));
    EXPECT_EQ(meter_.LcdItems(), (std::vector<int>{7}));
    EXPECT_EQ(Ascii(), QStringLiteral("Success!"));
}

}  // namespace
