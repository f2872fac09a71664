/*
 * Shows the heard list in a read-only table, redrawn from the HeardList whenever its listener
 * fires, but at most once a second. The constructor draws once before setting the listener, and
 * the destructor clears it. "Add to Address Book" looks up the current row's station and hands it
 * to the callback given through SetAddToAddressBook; "Ping" emits the current row's callsign as
 * the cell shows it.
 */
#include "terminal/ui/frm_heard_list.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "terminal/heard_list.h"
#include "terminal/time_text.h"
#include "terminal/ui/visible_controls.h"

namespace {
// Least time between two draws of the table, in milliseconds.
constexpr qint64 kShortestRedrawMs = 1000;

// A frame's addresses may hold control bytes: each shows as its mark.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(WithVisibleControls(FromCp1252(text), KeptControls::None));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}
}  // namespace

FrmHeardList::FrmHeardList(HeardList& list, QWidget* parent)
    : QWidget(parent, Qt::Window), m_list(list) {
    setObjectName(QStringLiteral("frmHeardList"));
    setWindowTitle(QStringLiteral("Heard List"));
    GrdHeard = new QTableWidget(0, ColumnCount, this);
    GrdHeard->setObjectName(QStringLiteral("GrdHeard"));
    GrdHeard->setAccessibleName(QStringLiteral("Stations heard"));
    GrdHeard->setHorizontalHeaderLabels(
        {QStringLiteral("Station"), QStringLiteral("Frames"), QStringLiteral("Last Heard"),
         QStringLiteral("Last Destination"), QStringLiteral("Path")});
    GrdHeard->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdHeard->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdHeard->setTabKeyNavigation(false);
    GrdHeard->verticalHeader()->hide();
    GrdHeard->horizontalHeader()->setStretchLastSection(true);
    CmdAddToAddressBook = new QPushButton(QStringLiteral("&Add to Address Book"), this);
    CmdAddToAddressBook->setObjectName(QStringLiteral("CmdAddToAddressBook"));
    connect(CmdAddToAddressBook, &QPushButton::clicked, this,
            &FrmHeardList::CmdAddToAddressBook_Click);
    CmdPing = new QPushButton(QStringLiteral("Ping"));
    CmdPing->setObjectName(QStringLiteral("CmdPing"));
    CmdPing->setAccessibleName(QStringLiteral("Ping the station"));
    connect(CmdPing, &QPushButton::clicked, this, [this] {
        // With no current row, currentRow is -1 and no item is found, so nothing is emitted.
        if (const QTableWidgetItem* row = GrdHeard->item(GrdHeard->currentRow(), Station))
            emit PingChosen(row->text());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAddToAddressBook);
    buttons->addWidget(CmdPing);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(ScrollingPage(*this));
    column->addWidget(GrdHeard);
    column->addLayout(buttons);
    FitToScreen(*this, QSize(640, 360));
    ShowList();
    m_list.SetListener([this] { ShowListSoon(); });
}

FrmHeardList::~FrmHeardList() { m_list.SetListener({}); }

// A busy channel changes the list once a frame; the table is drawn at most
// once a second, with the list as it stands then.
void FrmHeardList::ShowListSoon() {
    // A draw already waiting takes in every later change, since it reads the list only when it
    // runs.
    if (m_showDue) return;
    m_showDue = true;
    // Drawn 300 ms ago, the wait is 700 ms; drawn more than a second ago, the wait is negative and
    // becomes 0, so the draw runs on the next pass of the event loop.
    const qint64 wait = kShortestRedrawMs - m_shownAt.elapsed();
    QTimer::singleShot(std::max<qint64>(wait, 0), this, [this] {
        m_showDue = false;
        ShowList();
    });
}

// The row the operator stands on stays with its station as rows move down.
void FrmHeardList::ShowList() {
    // The timer restarts at every draw, so ShowListSoon measures from the latest one, and it is
    // already running before the listener can fire.
    m_shownAt.start();
    const QTableWidgetItem* current = GrdHeard->item(GrdHeard->currentRow(), Station);
    const QString standing = current ? current->text() : QString();
    const auto& stations = m_list.Stations();
    GrdHeard->setRowCount(static_cast<int>(stations.size()));
    for (int row = 0; row < GrdHeard->rowCount(); ++row) {
        const HeardStation& h = stations[static_cast<std::size_t>(row)];
        GrdHeard->setItem(row, Station, Cell(h.callsign));
        GrdHeard->setItem(row, Frames, Cell(std::to_string(h.frames)));
        GrdHeard->setItem(row, LastHeard, Cell(DateTimeText(h.lastHeard)));
        GrdHeard->setItem(row, LastDestination, Cell(h.lastDestination));
        GrdHeard->setItem(row, Path, Cell(h.path));
        // An empty standing text means no row was current, and no row is made current.
        if (!standing.isEmpty() && GrdHeard->item(row, Station)->text() == standing)
            GrdHeard->setCurrentCell(row, Station);
    }
    GrdHeard->resizeColumnsToContents();
}

void FrmHeardList::CmdAddToAddressBook_Click() {
    const QTableWidgetItem* current = GrdHeard->item(GrdHeard->currentRow(), Station);
    // Nothing happens without a current row or without a callback.
    if (!current || !m_add) return;
    // The first station whose converted callsign equals the cell's text is handed over, and the
    // loop stops there.
    for (const HeardStation& h : m_list.Stations())
        if (FromCp1252(h.callsign) == current->text()) return m_add(h);
}
