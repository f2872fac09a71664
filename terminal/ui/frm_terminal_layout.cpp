// The main window's layout: the converse pane large on the left with the
// monitor pane below it, the status line and session buttons under them, and a
// column on the right with the carrier, TNC, sound-modem, beacon and program
// groups, each headed by its label.
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "terminal/ui/converse_channels.h"
#include "terminal/ui/converse_pane.h"
#include "terminal/ui/frm_terminal.h"
#include "terminal/ui/monitor_pane.h"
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

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    return row;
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

    auto* header = Row({Label4});
    header->addStretch(1);
    header->addWidget(TxtCallsign);
    header->addSpacing(16);
    header->addWidget(Label3);
    header->addWidget(txtClock);
    header->addWidget(txtDate);

    auto* panes = new QSplitter(Qt::Vertical);
    panes->addWidget(m_channels);
    panes->addWidget(TxtMonitor);
    panes->setStretchFactor(0, 3);
    panes->setStretchFactor(1, 2);
    panes->addWidget(Unproto);  // the unproto chat, when the operator shows it
    panes->setStretchFactor(2, 2);
    panes->setChildrenCollapsible(false);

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
    left->addWidget(panes, 1);
    left->addLayout(Row({Command3, CmdClearConverse, CmdSendYapp, cmdLocalMailbox, CmdHeardList,
                         CmdAddressBook, CmdMacros, CmdUnproto}));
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
    sideColumn->setFixedWidth(kSideColumnWidth);

    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addWidget(sideColumn);
    resize(1180, 760);
}
