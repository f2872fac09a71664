// The start window. Its picture is drawn rather than shipped: a mast radiating
// waves, so the program needs no image file beside it.
#include "setup/ui/frm_terminal_start.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "setup/program_switching.h"
#include "station/station.h"
#include "terminal/ui/frm_terminal.h"

namespace {
QPixmap MastPicture() {
    QPixmap picture(220, 160);
    picture.fill(QColor(16, 32, 64));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 220, 220), 4));
    p.drawLine(110, 150, 110, 70);
    p.drawLine(110, 150, 80, 150);
    p.drawLine(110, 150, 140, 150);
    p.setPen(QPen(QColor(255, 200, 60), 3));
    for (int r = 20; r <= 60; r += 20)
        p.drawArc(QRect(110 - r, 70 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    return picture;
}
}  // namespace

FrmTerminalStart::FrmTerminalStart(Station& station, FrmTerminal& terminal,
                                   std::function<void()> endProgram, QWidget* parent)
    : QWidget(parent), m_s(station), m_terminal(terminal), m_endProgram(std::move(endProgram)) {
    setWindowTitle(QStringLiteral("Form1"));
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(MastPicture());
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("QD4KZB PACKET TERMINAL"));
    QFont title = Label1->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    CmdEnter = new QPushButton(QStringLiteral("ENTER"));
    CmdEnter->setObjectName(QStringLiteral("CmdEnter"));
    CmdExit = new QPushButton(QStringLiteral("EXIT"));
    CmdExit->setObjectName(QStringLiteral("CmdExit"));

    auto* layout = new QVBoxLayout(ScrollingPage(*this));
    FitToScreen(*this);
    layout->addWidget(Image1);
    layout->addWidget(Label1);
    layout->addWidget(CmdEnter);
    layout->addWidget(CmdExit);
    connect(CmdEnter, &QPushButton::clicked, this, &FrmTerminalStart::CmdEnter_Click);
    connect(CmdExit, &QPushButton::clicked, this, &FrmTerminalStart::CmdExit_Click);
}

void FrmTerminalStart::CmdEnter_Click() {
    m_terminal.EnsureLoaded();
    m_terminal.Text2->setText(FromCp1252(StartWindowPortText(m_s)));
    m_terminal.show();
    m_terminal.raise();
    m_terminal.activateWindow();
}

void FrmTerminalStart::CmdExit_Click() { m_endProgram(); }
