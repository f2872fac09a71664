// A session in the main window with UTF-8 chosen, against a local server
// standing in for the sound modem: an "é" the remote sends in two frames shows
// as one character, and an "é" the operator types goes out as C3 A9.
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <optional>
#include <vector>

#include "link/kiss_framing.h"
#include "setup/converse_settings.h"
#include "setup/modem_settings.h"
#include "support/ax25_frames.h"
#include "support/row_name.h"
#include "support/ui/terminal_fixture.h"
#include "terminal/ui/converse_pane.h"

namespace {

class ConverseEncodingTest : public TerminalFixture {
  protected:
    ConverseEncodingTest() {
        Load();
        frm->TxtCallsign->setText(QStringLiteral("Q1AB"));
        modem.listen(QHostAddress::LocalHost);
        SaveModemSettings(settings, {.port = modem.serverPort()});
    }

    // The carrier switched on and a session opened by Q2AB.
    QTcpSocket* Connected() {
        frm->CmdConnectTCP->click();
        if (!modem.waitForNewConnection(5000)) return nullptr;
        QTcpSocket* peer = modem.nextPendingConnection();
        Send(peer, Ax25("Q1AB", "Q2AB", Marking::Command, kSABM | kPollFinal));
        return QTest::qWaitFor([&] { return s->link(0).SessionActive; }) ? peer : nullptr;
    }

    static void Send(QTcpSocket* peer, const Bytes& ax25) {
        const Bytes kiss = WrapKissFrame(ax25);
        peer->write(reinterpret_cast<const char*>(kiss.data()), qsizetype(kiss.size()));
    }

    static Bytes IFrame(int ns, const std::string& text) {
        return Ax25("Q1AB", "Q2AB", Marking::Command, IControl(0, ns), kPidNoLayer3, text);
    }

    QString Shown() const { return frm->TxtConverse->toPlainText(); }

    QTcpServer modem;
};

struct EncodingRow {
    std::string name;
    std::optional<TextEncoding> stored;
    std::vector<std::string> frames;
    const char* shown;  // in UTF-8
    QByteArray sentForTypedEAcute;
};

class ConverseEncoding : public ConverseEncodingTest,
                         public testing::WithParamInterface<EncodingRow> {};

TEST_P(ConverseEncoding, ShowsTheRemotesTextAndSendsTheTypedLine) {
    const EncodingRow& row = GetParam();
    if (row.stored) SaveConverseSettings(settings, {.encoding = *row.stored});
    QTcpSocket* peer = Connected();
    ASSERT_NE(peer, nullptr);
    for (std::size_t n = 0; n < row.frames.size(); ++n) Send(peer, IFrame(int(n), row.frames[n]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown().contains(QStringLiteral("end")); }));
    const QString received = Shown().mid(Shown().indexOf(QStringLiteral("caf")));
    EXPECT_EQ(received, QString::fromUtf8(row.shown)) << received.toStdString();

    QByteArray wire;
    QTest::sendKeyEvent(QTest::Click, frm->TxtConverse, Qt::Key_Eacute, QString::fromUtf8("é"),
                        Qt::NoModifier);
    QTest::keyClick(frm->TxtConverse, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        wire += peer->readAll();
        return wire.contains(QByteArray(1, char(kPidNoLayer3)) + row.sentForTypedEAcute + '\r');
    }));
}

const EncodingRow kEncodingRows[] = {
    {"Windows-1252 by default", {}, {"caf\xE9 \xC3\xA9 end\r"}, "café Ã© end\n", "\xE9"},
    {"UTF-8 with a character split between frames",
     TextEncoding::Utf8,
     {"caf\xC3", "\xA9 end\r"},
     "café end\n",
     "\xC3\xA9"},
    {"UTF-8 reading a Windows-1252 line",
     TextEncoding::Utf8,
     {"caf\xC3\xA9\r", "caf\xE9 end\r"},
     "café\ncafé end\n",
     "\xC3\xA9"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ConverseEncoding, testing::ValuesIn(kEncodingRows),
                         RowName<testing::TestParamInfo<EncodingRow>>);
}  // namespace
