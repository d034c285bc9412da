// The stand-in tool as a person runs it: it prints the path to open, then each exchange.
#include "core/reference_crc.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

using zuv::Bytes;
using zuv::test::HexBytes;

TEST(MeterStandInTool, PrintsThePathThenEachExchange)
{
    QProcess tool;
    tool.start(QStringLiteral(METER_STANDIN_TOOL),
               {QStringLiteral("--address"), QStringLiteral("17"), QStringLiteral("--ct-ratio"),
                QStringLiteral("400")});
    // The tool's first line on standard output is the pseudo-terminal path to open, so nothing can
    // be sent until it arrives; the test allows up to 5 s.
    ASSERT_TRUE(tool.waitForReadyRead(5000));
    const QByteArray path = tool.readLine().trimmed();
    ASSERT_TRUE(path.startsWith("/dev/pts/")) << path.toStdString();

    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int fd = open(path.constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    tcgetattr(fd, &settings);
    // Raw mode stops the line discipline from echoing or translating bytes, so the binary frame
    // reaches the tool unchanged.
    cfmakeraw(&settings);
    tcsetattr(fd, TCSANOW, &settings);
    const Bytes request = HexBytes("11 03 06 43 00 01 77 C6");
    ASSERT_EQ(write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    pollfd pending{fd, POLLIN, 0};
    // The reply must be readable within 2 s; only then is the tool's log read, so both lines are
    // due.
    ASSERT_EQ(poll(&pending, 1, 2000), 1);

    QByteArray shown;
    // Reads in 100 ms slices, at most 20 of them, until two newline-ended lines arrive: the
    // request and then the reply.
    for (int i = 0; i < 20 && shown.count('\n') < 2; ++i) {
        tool.waitForReadyRead(100);
        shown += tool.readAll();
    }
    close(fd);
    EXPECT_EQ(shown.toStdString(), "-> 11 03 06 43 00 01 77 C6\n<- 11 03 02 01 90 78 7B\n");

    // The tool is expected to end on terminate() as a normal exit with code 0.
    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
}

TEST(MeterStandInTool, RefusesWhatItDoesNotKnow)
{
    // Four malformed command lines: an unknown option, an option missing its value, a delay that
    // is not a number, and a stray bare argument.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("--address")},
          QStringList{QStringLiteral("--delay"), QStringLiteral("soon")},
          QStringList{QStringLiteral("5")}}) {
        QProcess tool;
        tool.start(QStringLiteral(METER_STANDIN_TOOL), arguments);
        // The tool must exit by itself within 5 s, with code 2 and its usage text on standard
        // error, rather than start serving.
        ASSERT_TRUE(tool.waitForFinished(5000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(tool.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(tool.readAllStandardError().contains("Usage: meter_standin_tool"));
    }
}

}  // namespace
