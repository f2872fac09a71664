// The main window's layout: the converse pane large on the left with the
// monitor pane below it, the status line and session buttons under them, and a
// column on the right with the carrier, TNC, sound-modem, beacon and program
// groups, each headed by its label. On a small screen the header and the
// button row wrap, the column scrolls, and the panes give up height first.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/qt/flow_layout.h"
#include "platform/qt/screen_fit.h"
#include "station/station.h"
#include "terminal/ui/compose_box.h"
#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
#include "terminal/ui/pane_splitter.h"
#include "terminal/ui/unproto_pane.h"

namespace {
constexpr int kSideColumnWidth = 300;

// One entry of a group: a widget, or several side by side. Labels and the boxes
// they name stay children of one frame, where a screen reader looks for them.
using Entry = std::initializer_list<QWidget*>;

QFrame* Group(QLabel* heading, std::initializer_list<Entry> entries) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* box = new QVBoxLayout(frame);
    box->setSpacing(4);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    box->addWidget(heading);
    for (const Entry& entry : entries) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : entry) row->addWidget(w);
        box->addLayout(row);
    }
    return frame;
}

// Widgets side by side that wrap as a whole.
QWidget* Together(std::initializer_list<QWidget*> widgets) {
    auto* together = new QWidget;
    auto* row = new QHBoxLayout(together);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) row->addWidget(w);
    return together;
}

FlowLayout* Wrapping(std::initializer_list<QWidget*> widgets) {
    auto* row = new FlowLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
}

// The side column keeps its width and scrolls when the screen is not tall enough for it;
// its scroll bar then takes a little of the width.
QScrollArea* ScrollingColumn(QWidget* column) {
    auto* area = new QScrollArea;
    area->setWidget(column);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFixedWidth(kSideColumnWidth);
    return area;
}
}  // namespace

void FrmTerminal::LayOut() {
    QFont title = Label4->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label4->setFont(title);
    txtClock->setReadOnly(true);
    txtDate->setReadOnly(true);
    TxtStatus->setReadOnly(true);
    txtCarrierTraffic->setReadOnly(true);
    txtshowmodem->setReadOnly(true);
    txtClock->setFixedWidth(90);
    txtDate->setMinimumWidth(230);
    TxtCallsign->setMinimumWidth(160);
    TxtBeaconInterval->setFixedWidth(60);

    auto* header = Wrapping({Label4});
    header->addStretch();
    header->addWidget(TxtCallsign);
    header->addWidget(Together({Label3, txtClock, txtDate}));

    m_panes = new PaneSplitter(m_s.userSettings());
    m_panes->AddPane(m_channels, 3);
    m_panes->AddPane(TxtMonitor, 2);

    auto* files = new QGridLayout;
    files->addWidget(Label1, 0, 0);
    files->addWidget(TxtStatus, 0, 1);
    files->addWidget(txtCarrierTraffic, 0, 2);
    files->addWidget(Label5, 1, 0);
    files->addWidget(Text1, 1, 1);
    files->addWidget(Label2, 2, 0);
    files->addWidget(Text3, 2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(header);
    left->addWidget(m_panes, 1);
    // Shown or hidden by the operator; the panes above give up the height they take.
    left->addWidget(Unproto);
    left->addWidget(m_compose);
    left->addLayout(Wrapping({Command3, CmdClearConverse, CmdSendYapp, cmdLocalMailbox,
                              CmdHeardList, CmdAddressBook, CmdMacros, CmdUnproto}));
    left->addLayout(files);

    auto* side = new QVBoxLayout;
    side->addWidget(Group(Label7, {{Label14},
                                   {CmdConnectTCP},
                                   {cmdConnectSerial},
                                   {Label6},
                                   {Text2},
                                   {Label12},
                                   {CboTNC},
                                   {Cmdsetkiss}}));
    side->addWidget(Group(Label10, {{Command4, Command8}, {Label11}, {txtshowmodem}}));
    side->addWidget(Group(Label8, {{TxtBeaconInterval, cmdBeaconToggle}}));
    side->addWidget(
        Group(Label9, {{CmdReturntoDirectory, Cmdserialport}, {Cmdrestart, Command2}, {Command1}}));
    side->addStretch(1);
    auto* sideColumn = new QWidget;
    sideColumn->setLayout(side);

    auto* root = new QHBoxLayout(ScrollingPage(*this));
    root->addLayout(left, 1);
    root->addWidget(ScrollingColumn(sideColumn));
    FitToScreen(*this, QSize(1180, 760));
}
