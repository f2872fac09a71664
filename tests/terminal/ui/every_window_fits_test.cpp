// Every window of the program on a 7-inch 800x480 screen and on a 1280x1024
// one: the window lies on the screen, and each control it shows lies on the
// screen too (at once, or once its scroll area has scrolled it into view),
// keeps the room it needs and can be reached with Tab. On the large screen
// the windows keep their full size and nothing of theirs scrolls.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <functional>

#include "platform/qt/qt_file_chooser.h"
#include "platform/qt/screen_fit.h"
#include "setup/ui/frm_directory.h"
#include "setup/ui/frm_kzb_serial_config.h"
#include "setup/ui/frm_terminal_start.h"
#include "support/ui/terminal_fixture.h"
#include "yapp/ui/frm_yapp_progress.h"

namespace {
const QSize kSmall(800, 480);
const QSize kLarge(1280, 1024);

template <typename Window>
Window* OpenWindowOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) return window;
    return nullptr;
}

QWidget* ByTitle(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

bool IsControl(const QWidget* w) {
    // The parts of a spin box or combo box go with it; a table's header is no stop for Tab.
    if (w->parentWidget() && (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
                              qobject_cast<const QComboBox*>(w->parentWidget())))
        return false;
    if (qobject_cast<const QHeaderView*>(w)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w);
}

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

struct WindowCase {
    const char* name;
    std::function<QWidget*(FrmTerminal&, Station&)> open;
    // A stock dialog of the toolkit: its place on the screen is the program's, its controls
    // and their keys are the toolkit's.
    bool stock = false;
};

class EveryWindowFits : public TerminalFixture,
                        public testing::WithParamInterface<std::tuple<WindowCase, QSize>> {
  protected:
    void SetUp() override {
        Load();
        frm->show();
    }
    void TearDown() override {
        // Deleting one window may delete another in the list with it.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frm.get() && w->parent() == nullptr) windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }

    // Scrolls the control into view in every scroll area around it, innermost first, and
    // returns the part of the window's area it is shown in.
    static QRect ShownArea(QWidget* window, QWidget* control) {
        QRect area = GlobalRect(window);
        // Scrolling may bring on a scroll bar, which narrows the view: scroll again.
        for (int pass = 0; pass < 2; ++pass) {
            for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                    const QRect r(control->mapTo(scroll->widget(), QPoint(0, 0)), control->size());
                    scroll->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1,
                                          r.height() / 2 + 1);
                }
            Settle();
        }
        for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p))
                area &= GlobalRect(scroll->viewport());
        return area;
    }
};

const WindowCase kWindows[] = {
    {"MainWindow", [](FrmTerminal& frm, Station&) -> QWidget* { return &frm; }},
    {"StartWindow",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         auto* start = new FrmTerminalStart(s, frm, [] {});
         start->show();
         return start;
     }},
    {"SetupWindow",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         frm.CmdReturntoDirectory->click();
         return OpenWindowOf<frmDirectory>();
     }},
    {"SerialConfiguration",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         frm.Cmdserialport->click();
         return OpenWindowOf<frmKZBserialconfig>();
     }},
    {"HeardList",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         frm.CmdHeardList->click();
         return ByTitle("Heard List");
     }},
    {"AddressBook",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         frm.CmdAddressBook->click();
         return ByTitle("Address Book");
     }},
    {"Macros",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         frm.CmdMacros->click();
         return ByTitle("Macros");
     }},
    {"ProgressWindow",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         auto* progress = new frmYappProgress(s, 0);
         progress->StartTransfer("Receiving", "A-LONG-FILE-NAME-OF-A-REMOTE-STATION.TXT", 40000);
         return progress;
     }},
    {"MessageBox",
     [](FrmTerminal&, Station&) -> QWidget* {
         auto* box = new QMessageBox(
             QMessageBox::Information, "Terminal Settings",
             "Your settings have been saved.\r\n\r\nPlease close and restart the program for the "
             "new settings to take effect.",
             QMessageBox::Yes | QMessageBox::No);
         box->show();
         return box;
     },
     true},
    {"FileDialog",
     [](FrmTerminal& frm, Station& s) -> QWidget* {
         QFileDialog* dialog =
             MakeOpenFileDialog(nullptr, QDir::tempPath().toStdString(), "All Files (*.*)|*.*")
                 .release();
         dialog->setOption(QFileDialog::DontUseNativeDialog);
         dialog->show();
         return dialog;
     },
     true},
    {"ColourDialog",
     [](FrmTerminal&, Station&) -> QWidget* {
         auto* dialog = new QColorDialog(Qt::blue);
         dialog->setOption(QColorDialog::DontUseNativeDialog);
         dialog->show();
         return dialog;
     },
     true},
};

TEST_P(EveryWindowFits, OnTheScreenWithEveryControlInReachOfTheKeyboard) {
    const auto& [window, screenSize] = GetParam();
    const QRect screen(QPoint(0, 0), screenSize);
    QPointer<QWidget> w = window.open(*frm, *s);
    ASSERT_TRUE(w);
    FitInto(*w, screen);
    Settle();
    EXPECT_TRUE(screen.contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();

    int controls = 0;
    for (QWidget* control : w->findChildren<QWidget*>()) {
        if (!IsControl(control) || !control->isVisibleTo(w)) continue;
        ++controls;
        const QString name = control->objectName() + " " + control->metaObject()->className() +
                             " " + control->accessibleName();
        const QRect area = ShownArea(w, control);
        const QRect shown = area & GlobalRect(control);
        EXPECT_TRUE(screen.contains(shown) && !shown.isEmpty()) << qPrintable(name);
        // Shown whole, or as much of it as its scroll area can show.
        EXPECT_GE(shown.width(), std::min(control->width(), area.width())) << qPrintable(name);
        EXPECT_GE(shown.height(), std::min(control->height(), area.height())) << qPrintable(name);
        if (window.stock) continue;
        EXPECT_GE(control->width(), control->minimumSizeHint().width()) << qPrintable(name);
        EXPECT_GE(control->height(), control->minimumSizeHint().height()) << qPrintable(name);
        const QWidget* takesFocus = control->focusProxy() ? control->focusProxy() : control;
        EXPECT_EQ(takesFocus->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << qPrintable(name);
    }
    EXPECT_GT(controls, 0);

    if (screenSize == kLarge) {
        // Today's window: its whole size, and its page needs no scrolling.
        for (auto* page : w->findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
            EXPECT_FALSE(page->verticalScrollBar()->isVisible());
            EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndScreens, EveryWindowFits,
                         testing::Combine(testing::ValuesIn(kWindows),
                                          testing::Values(kSmall, kLarge)),
                         [](const testing::TestParamInfo<EveryWindowFits::ParamType>& info) {
                             const QSize size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(size.width()) + "x" +
                                    std::to_string(size.height());
                         });

using MainWindowOnALargeScreen = TerminalFixture;

TEST_F(MainWindowOnALargeScreen, KeepsItsSizeAndItsRows) {
    Load();
    frm->show();
    FitInto(*frm, QRect(0, 0, 1280, 1024));
    Settle();
    EXPECT_EQ(frm->size(), QSize(1180, 760));
    const int row = frm->Command3->y();
    for (QPushButton* b : {frm->CmdClearConverse, frm->CmdSendYapp, frm->cmdLocalMailbox,
                           frm->CmdHeardList, frm->CmdAddressBook, frm->CmdMacros})
        EXPECT_EQ(b->y(), row) << qPrintable(b->text());
    const auto middle = [this](QWidget* w) { return w->mapTo(frm.get(), w->rect().center()).y(); };
    for (QWidget* w :
         {static_cast<QWidget*>(frm->TxtCallsign), static_cast<QWidget*>(frm->txtDate)})
        EXPECT_NEAR(middle(w), middle(frm->Label4), frm->Label4->height() / 2);
}
}  // namespace
