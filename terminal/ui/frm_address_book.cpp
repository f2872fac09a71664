/*
 * Shows the station's address book in a read-only table, fills the fields below from the current
 * row, and writes those fields back as an entry. Save and Delete change the book and write it out;
 * the listener set in the constructor redraws the table through ShowBook whenever the book reports
 * a change, and the destructor clears it again. All text passes between the widgets and the
 * entries through CP1252 conversion. Connect and Ping only hand the current row's name to the
 * actions given at construction, and do nothing without a current row.
 */
#include "terminal/ui/frm_address_book.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "setup/link_settings.h"
#include "station/station.h"
#include "terminal/address_book_store.h"

namespace {

// Spin boxes and the version list show the operator's own setting at their first item.
const QString kOperators = QStringLiteral("Operator's");

// Sets the object name and the name a screen reader speaks, and returns the widget so that
// creating and naming fit in one expression.
template <typename Widget>
Widget* Named(Widget* w, const char* name, const char* spoken) {
    w->setObjectName(QString::fromLatin1(name));
    w->setAccessibleName(QString::fromLatin1(spoken));
    return w;
}

// Value 0 shows as "Operator's" through the special value text, and Save reads 0 as no value, so
// the entry leaves that setting to the operator's own; real values run from 1 to high.
QSpinBox* OptionalNumber(const char* name, const char* spoken, int high) {
    auto* box = Named(new QSpinBox, name, spoken);
    box->setRange(0, high);
    box->setSpecialValueText(kOperators);
    return box;
}

// The flags leave out ItemIsEditable, so cells are changed only through the fields below the
// table.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(FromCp1252(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Controls are created and laid out before any signal is connected, and the table is filled before
// the listener is set; currentCellChanged passes the new row first, the only argument the lambda
// takes.
FrmAddressBook::FrmAddressBook(Station& s, Action call, Action ping, QWidget* parent)
    : QWidget(parent, Qt::Window), m_s(s), m_call(std::move(call)), m_ping(std::move(ping)) {
    setObjectName(QStringLiteral("frmAddressBook"));
    setWindowTitle(QStringLiteral("Address Book"));
    CreateControls();
    LayOut();
    connect(GrdEntries, &QTableWidget::currentCellChanged, this,
            [this](int row) { ShowEntry(row); });
    connect(GrdEntries, &QTableWidget::cellDoubleClicked, this, [this] { CmdCallEntry_Click(); });
    connect(CmdNewEntry, &QPushButton::clicked, this, &FrmAddressBook::CmdNewEntry_Click);
    connect(CmdSaveEntry, &QPushButton::clicked, this, &FrmAddressBook::CmdSaveEntry_Click);
    connect(CmdDeleteEntry, &QPushButton::clicked, this, &FrmAddressBook::CmdDeleteEntry_Click);
    connect(CmdCallEntry, &QPushButton::clicked, this, &FrmAddressBook::CmdCallEntry_Click);
    connect(CmdPingEntry, &QPushButton::clicked, this, &FrmAddressBook::CmdPingEntry_Click);
    // Lets eventFilter catch Return and Enter in the table before the table handles them.
    GrdEntries->installEventFilter(this);
    ShowBook();
    m_s.addressBook.SetListener([this] { ShowBook(); });
}

// Cleared so that the book cannot call ShowBook on a window that no longer exists.
FrmAddressBook::~FrmAddressBook() { m_s.addressBook.SetListener({}); }

void FrmAddressBook::CreateControls() {
    GrdEntries = Named(new QTableWidget(0, ColumnCount, this), "GrdEntries", "Entries");
    GrdEntries->setHorizontalHeaderLabels(
        {"Name", "Callsign", "Path", "Last Connected", "Last Result", "Note"});
    GrdEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdEntries->setTabKeyNavigation(false);
    GrdEntries->verticalHeader()->hide();
    GrdEntries->horizontalHeader()->setStretchLastSection(true);
    TxtName = Named(new QLineEdit, "TxtName", "Name");
    TxtEntryCallsign = Named(new QLineEdit, "TxtEntryCallsign", "Callsign");
    TxtPath = Named(new QLineEdit, "TxtPath", "Digipeater path");
    TxtScript = Named(new QPlainTextEdit, "TxtScript", "Connect script");
    TxtScript->setTabChangesFocus(true);
    // Room for a script of a few steps; the table of entries takes the rest.
    TxtScript->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Six line spacings, both frame edges and 8 pixels of padding: with a spacing of 16 and a
    // frame of 1 that is 96 + 2 + 8 = 106 pixels.
    TxtScript->setFixedHeight(TxtScript->fontMetrics().lineSpacing() * 6 +
                              2 * TxtScript->frameWidth() + 8);
    TxtScript->setPlaceholderText(QStringLiteral("send C BBS\nwait for Connected to BBS (30)"));
    SpnWindow = OptionalNumber("SpnWindow", "Window k", link_limits::kMaxExtendedWindow);
    SpnField = OptionalNumber("SpnField", "Field length",
                              static_cast<int>(link_limits::kMaxExtendedField));
    CboVersion = Named(new QComboBox, "CboVersion", "AX.25 version");
    CboVersion->addItem(kOperators);
    // Item 0 is the operator's own setting and item i + 1 is version i; ShowEntry and
    // CmdSaveEntry_Click both rely on these three values being 0, 1 and 2 in this order.
    for (const auto v : {Ax25Version::V20Only, Ax25Version::V22WhenCalled, Ax25Version::V22First})
        CboVersion->addItem(FromCp1252(std::string(Ax25VersionText(v))));
    TxtNote = Named(new QLineEdit, "TxtNote", "Note");
    CmdNewEntry = Named(new QPushButton(QStringLiteral("&New")), "CmdNewEntry", "New entry");
    CmdSaveEntry = Named(new QPushButton(QStringLiteral("&Save")), "CmdSaveEntry", "Save entry");
    CmdDeleteEntry =
        Named(new QPushButton(QStringLiteral("&Delete")), "CmdDeleteEntry", "Delete entry");
    CmdCallEntry =
        Named(new QPushButton(QStringLiteral("C&onnect")), "CmdCallEntry", "Connect to entry");
    CmdPingEntry = Named(new QPushButton(QStringLiteral("P&ing")), "CmdPingEntry",
                         "Ping the entry's station");
    lblProblem = Named(new QLabel, "lblProblem", "Entry problem");
}

void FrmAddressBook::LayOut() {
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Na&me"), TxtName);
    fields->addRow(QStringLiteral("&Callsign"), TxtEntryCallsign);
    fields->addRow(QStringLiteral("&Path"), TxtPath);
    fields->addRow(QStringLiteral("Sc&ript"), TxtScript);
    fields->addRow(QStringLiteral("&Window (k)"), SpnWindow);
    fields->addRow(QStringLiteral("&Field length"), SpnField);
    fields->addRow(QStringLiteral("AX.25 &version"), CboVersion);
    fields->addRow(QStringLiteral("No&te"), TxtNote);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdCallEntry, CmdPingEntry, CmdNewEntry, CmdSaveEntry, CmdDeleteEntry})
        buttons->addWidget(b);
    auto* entries = new QLabel(QStringLiteral("&Entries"));
    entries->setBuddy(GrdEntries);
    auto* column = new QVBoxLayout(ScrollingPage(*this));
    column->addWidget(entries);
    column->addWidget(GrdEntries, 1);
    column->addLayout(fields);
    column->addWidget(lblProblem);
    column->addLayout(buttons);
    FitToScreen(*this, QSize(720, 560));
}

// The row the operator stands on stays with its entry as the book changes.
void FrmAddressBook::ShowBook() {
    // Read before any row is rewritten, since setRowCount and setItem replace the item CurrentName
    // reads.
    const std::string standing = CurrentName();
    const auto& entries = m_s.addressBook.Entries();
    // While rows are rebuilt, no currentCellChanged reaches ShowEntry, so fields the operator is
    // editing are not overwritten, not even by the setCurrentCell below; the blocker ends with the
    // function.
    const QSignalBlocker quiet(GrdEntries);
    GrdEntries->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < GrdEntries->rowCount(); ++row) {
        const AddressEntry& e = entries[static_cast<std::size_t>(row)];
        const std::string cells[ColumnCount] = {e.name,          e.callsign,   PathField(e.path),
                                                e.lastConnected, e.lastResult, e.note};
        for (int c = 0; c < ColumnCount; ++c) GrdEntries->setItem(row, c, Cell(cells[c]));
        // Names are compared as bytes; if two entries shared a name, the later row would end up
        // current.
        if (e.name == standing) GrdEntries->setCurrentCell(row, Name);
    }
    GrdEntries->resizeColumnsToContents();
}

// With no current row, currentRow is -1 and item returns null, so the result is empty; every
// handler treats an empty name as no entry chosen.
std::string FrmAddressBook::CurrentName() const {
    const QTableWidgetItem* item = GrdEntries->item(GrdEntries->currentRow(), Name);
    return item ? ToCp1252(item->text()) : std::string();
}

void FrmAddressBook::ShowEntry(int row) {
    // The entry is looked up by the current row's name, not by the row number; row only tells
    // whether there is a current row, and an unknown name leaves the fields as they were.
    const AddressEntry* e = row < 0 ? nullptr : m_s.addressBook.Find(CurrentName());
    if (!e) return;
    TxtName->setText(FromCp1252(e->name));
    TxtEntryCallsign->setText(FromCp1252(e->callsign));
    TxtPath->setText(FromCp1252(PathField(e->path)));
    TxtScript->setPlainText(FromCp1252(e->script));
    // A missing window or field length shows as 0, the "Operator's" value; a missing version shows
    // item 0, and version v shows item v + 1.
    SpnWindow->setValue(e->window.value_or(0));
    SpnField->setValue(static_cast<int>(e->textField.value_or(0)));
    CboVersion->setCurrentIndex(e->version ? static_cast<int>(*e->version) + 1 : 0);
    TxtNote->setText(FromCp1252(e->note));
    lblProblem->clear();
}

// Clearing first removes whatever entry was shown, then the heard callsign and path go in; the
// name stays empty, with the focus on it.
void FrmAddressBook::NewEntryFor(const std::string& callsign, const std::string& path) {
    CmdNewEntry_Click();
    TxtEntryCallsign->setText(FromCp1252(callsign));
    TxtPath->setText(FromCp1252(path));
}

void FrmAddressBook::CmdNewEntry_Click() {
    // Leaves no current row, so ShowEntry returns at once and Delete, Connect and Ping do nothing
    // until a row is chosen again.
    GrdEntries->setCurrentCell(-1, -1);
    for (QLineEdit* box : {TxtName, TxtEntryCallsign, TxtPath, TxtNote}) box->clear();
    TxtScript->clear();
    SpnWindow->setValue(0);
    SpnField->setValue(0);
    CboVersion->setCurrentIndex(0);
    lblProblem->clear();
    TxtName->setFocus();
}

void FrmAddressBook::CmdSaveEntry_Click() {
    AddressEntry e;
    e.name = ToCp1252(TxtName->text());
    e.callsign = ToCp1252(TxtEntryCallsign->text());
    e.path = ParsePath(ToCp1252(TxtPath->text()));
    e.script = ToCp1252(TxtScript->toPlainText());
    // Zero in a spin box and item 0 in the version list mean no value, so the optional stays
    // empty.
    if (SpnWindow->value() > 0) e.window = SpnWindow->value();
    if (SpnField->value() > 0) e.textField = static_cast<std::size_t>(SpnField->value());
    if (CboVersion->currentIndex() > 0)
        e.version = static_cast<Ax25Version>(CboVersion->currentIndex() - 1);
    e.note = ToCp1252(TxtNote->text());
    // A non-empty problem is shown and nothing is stored or written; setText returns void, so
    // returning it simply ends the handler.
    if (const std::string problem = EntryProblem(e); !problem.empty())
        return lblProblem->setText(FromCp1252(problem));
    // Saving over an entry of the same name keeps its last connection and result, which no field
    // shows and the new entry would otherwise lose.
    if (const AddressEntry* before = m_s.addressBook.Find(e.name)) {
        e.lastConnected = before->lastConnected;
        e.lastResult = before->lastResult;
    }
    // The name is copied before e is moved into the book, after which e is not read again.
    const std::string name = e.name;
    m_s.addressBook.Put(std::move(e));
    SaveAddressBook(m_s);
    lblProblem->setText(QStringLiteral("Saved ") + FromCp1252(name));
    // The saved row is found only if the table already holds the entry; setCurrentCell is not
    // blocked here, so ShowEntry then fills the fields from the stored entry.
    for (int row = 0; row < GrdEntries->rowCount(); ++row)
        if (GrdEntries->item(row, Name)->text() == FromCp1252(name))
            GrdEntries->setCurrentCell(row, Name);
}

void FrmAddressBook::CmdDeleteEntry_Click() {
    const std::string name = CurrentName();
    if (name.empty()) return;
    // The fields are not cleared, so the deleted entry can be saved back from them.
    m_s.addressBook.Remove(name);
    SaveAddressBook(m_s);
    lblProblem->setText(QStringLiteral("Deleted ") + FromCp1252(name));
}

void FrmAddressBook::CmdCallEntry_Click() {
    const std::string name = CurrentName();
    // The action is checked because an empty std::function throws when called.
    if (!name.empty() && m_call) m_call(name);
}

void FrmAddressBook::CmdPingEntry_Click() {
    const std::string name = CurrentName();
    if (!name.empty() && m_ping) m_ping(name);
}

// Return and keypad Enter in the table connect to the current entry; returning true keeps the
// table from also handling the key, and every other event goes on to the base class.
bool FrmAddressBook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GrdEntries && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdCallEntry_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
