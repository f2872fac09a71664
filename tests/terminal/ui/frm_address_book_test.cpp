// The address book window on the real main window, driven by the keyboard
// alone: opened with Ctrl+B, an entry typed in and saved, a faulty one
// refused, the entry called with Enter on the channel shown and pinged, and a station
// from the heard list added with its way back filled in.
#include "terminal/ui/frm_address_book.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "station/station.h"
#include "support/ui/tcp_modem_fixture.h"
#include "terminal/ui/frm_heard_list.h"
#include "terminal/ui/frm_terminal.h"

namespace {

class AddressBookWindowTest : public TcpModemFixture {
  protected:
    // Ctrl+B on the main window.
    FrmAddressBook* OpenBook() {
        frm->show();
        QApplication::setActiveWindow(frm.get());
        QTest::keyClick(frm.get(), Qt::Key_B, Qt::ControlModifier);
        auto* book = frm->findChild<FrmAddressBook*>();
        if (!book) return nullptr;
        QApplication::setActiveWindow(book);
        return book;
    }

    // The focused control takes the keys.
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

TEST_F(AddressBookWindowTest, KeyboardAloneKeepsAndCallsAnEntry) {
    QTcpSocket* peer = Open();
    ASSERT_NE(peer, nullptr);
    FrmAddressBook* book = OpenBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->isVisible());
    const QList<QWidget*> controls = {
        book->GrdEntries,   book->TxtName,     book->TxtEntryCallsign, book->TxtPath,
        book->TxtScript,    book->SpnWindow,   book->SpnField,         book->CboVersion,
        book->TxtNote,      book->CmdNewEntry, book->CmdSaveEntry,     book->CmdDeleteEntry,
        book->CmdCallEntry, book->CmdPingEntry, book->lblProblem};
    for (QWidget* w : controls)
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();

    Key(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == book->TxtName; }));
    Type("BBS");
    Key(Qt::Key_Tab);
    Type("q1bbs-99");
    Key(Qt::Key_Tab);
    Type("digi1");
    Key(Qt::Key_Tab);
    Type("send L");
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !book->lblProblem->text().isEmpty(); }));
    EXPECT_EQ(book->lblProblem->text(),
              "Invalid callsign Q1BBS-99: the SSID after - must be 0 to 15");
    EXPECT_EQ(book->GrdEntries->rowCount(), 0);

    Key(Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), book->TxtEntryCallsign);
    book->TxtEntryCallsign->selectAll();
    Type("q1bbs-1");
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return book->GrdEntries->rowCount() == 1; }));
    EXPECT_EQ(book->GrdEntries->item(0, FrmAddressBook::Callsign)->text(), "Q1BBS-1");
    EXPECT_EQ(book->GrdEntries->item(0, FrmAddressBook::Path)->text(), "DIGI1");
    const std::string saved = settings.values[{"AddressBook", "Entries"}];
    EXPECT_NE(saved.find("BBS\tQ1BBS-1\tDIGI1\tsend L"), std::string::npos) << saved;

    Key(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), book->GrdEntries);
    Key(Qt::Key_Return);
    EXPECT_EQ(s->link(0).RemoteCallsign, "Q1BBS-1");
    EXPECT_EQ(s->link(0).DigipeaterPath, std::vector<std::string>{"DIGI1"});
    EXPECT_TRUE(s->link(0).ConnectPending);
    Key(Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return frm->TxtConverse->Text().find("*** Ping Q1BBS-1 via DIGI1...") != std::string::npos;
    })) << frm->TxtConverse->Text();

    Key(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return book->GrdEntries->rowCount() == 0; }));
    EXPECT_EQ(s->addressBook.Find("BBS"), nullptr);
}

TEST_F(AddressBookWindowTest, HeardStationComesWithItsWayBack) {
    s->heard.list.Record({.source = "Q2CD",
                          .destination = "CQ",
                          .path = {{"DIGI1", true}, {"DIGI2", true}, {"WIDE2-1", false}},
                          .kind = FrameClass::U,
                          .monitorLine = "",
                          .uiText = ""},
                         clock.Now());
    frm->CmdHeardList->click();
    auto* heard = frm->findChild<FrmHeardList*>();
    ASSERT_NE(heard, nullptr);
    heard->GrdHeard->setCurrentCell(0, 0);
    QApplication::setActiveWindow(heard);
    heard->GrdHeard->setFocus();
    Key(Qt::Key_A, Qt::AltModifier);
    FrmAddressBook* book = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        book = frm->findChild<FrmAddressBook*>();
        return book && book->isVisible();
    }));
    EXPECT_EQ(book->TxtEntryCallsign->text(), "Q2CD");
    EXPECT_EQ(book->TxtPath->text(), "DIGI2,DIGI1");
    // The window's focus, whenever the window manager makes it active.
    EXPECT_EQ(book->focusWidget(), book->TxtName);
}

}  // namespace
