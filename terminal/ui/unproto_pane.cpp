// The pane keeps no chat state of its own: the boxes hand their texts to the
// station as the operator leaves them, and the lines come from the logic
// through the output operations.
#include "terminal/ui/unproto_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/qt/bgr_color.h"
#include "platform/qt/text_codec.h"
#include "setup/converse_settings.h"
#include "setup/user_setting_keys.h"
#include "setup/yes_no_setting.h"
#include "station/station.h"
#include "terminal/unproto_chat.h"

namespace {
// setMaximumBlockCount drops the oldest chat lines once the box holds this many.
constexpr int kMaxLines = 2000;
}  // namespace

// The destination box starts as "CQ" until Load puts the stored destination in; the pane starts
// hidden and Load decides whether it shows.
UnprotoPane::UnprotoPane(Station& s, QWidget* parent) : QWidget(parent), m_s(s) {
    setObjectName(QStringLiteral("UnprotoPane"));
    TxtUnprotoDestination = new QLineEdit(QStringLiteral("CQ"));
    TxtUnprotoPath = new QLineEdit;
    TxtUnprotoChat = new QPlainTextEdit;
    TxtUnprotoLine = new QLineEdit;
    TxtUnprotoDestination->setObjectName(QStringLiteral("TxtUnprotoDestination"));
    TxtUnprotoPath->setObjectName(QStringLiteral("TxtUnprotoPath"));
    TxtUnprotoChat->setObjectName(QStringLiteral("TxtUnprotoChat"));
    TxtUnprotoLine->setObjectName(QStringLiteral("TxtUnprotoLine"));
    TxtUnprotoDestination->setAccessibleName(QStringLiteral("Unproto destination"));
    TxtUnprotoPath->setAccessibleName(QStringLiteral("Unproto path"));
    TxtUnprotoChat->setAccessibleName(QStringLiteral("Unproto chat"));
    TxtUnprotoLine->setAccessibleName(QStringLiteral("Unproto line"));
    TxtUnprotoPath->setPlaceholderText(QStringLiteral("digipeaters, e.g. WIDE1-1"));
    TxtUnprotoLine->setPlaceholderText(QStringLiteral("Type a line to send unproto, Enter"));
    TxtUnprotoDestination->setMaximumWidth(110);
    TxtUnprotoChat->setReadOnly(true);
    // Read by the keyboard too, as a screen reader's user reads it.
    TxtUnprotoChat->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    TxtUnprotoChat->setMaximumBlockCount(kMaxLines);
    TxtUnprotoChat->setMinimumHeight(40);
    // Tab moves on to the next control instead of being typed into the box.
    TxtUnprotoChat->setTabChangesFocus(true);

    auto* to = new QLabel(QStringLiteral("Unproto to"));
    auto* via = new QLabel(QStringLiteral("via"));
    to->setBuddy(TxtUnprotoDestination);
    via->setBuddy(TxtUnprotoPath);
    auto* address = new QHBoxLayout;
    address->addWidget(to);
    address->addWidget(TxtUnprotoDestination);
    address->addWidget(via);
    // The path box takes the width the row has spare.
    address->addWidget(TxtUnprotoPath, 1);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->addLayout(address);
    box->addWidget(TxtUnprotoChat, 1);
    box->addWidget(TxtUnprotoLine);

    // Leaving either box sends both texts together, so the station always holds the pair as the
    // boxes show it.
    connect(TxtUnprotoDestination, &QLineEdit::editingFinished, this, &UnprotoPane::TakeAddress);
    connect(TxtUnprotoPath, &QLineEdit::editingFinished, this, &UnprotoPane::TakeAddress);
    connect(TxtUnprotoLine, &QLineEdit::returnPressed, this, &UnprotoPane::TxtUnprotoLine_Enter);
    hide();
}

// LoadUnprotoChat runs first because the boxes show the station fields it fills from the settings.
void UnprotoPane::Load() {
    LoadUnprotoChat(m_s);
    TxtUnprotoDestination->setText(FromCp1252(m_s.unproto.destination));
    TxtUnprotoPath->setText(FromCp1252(m_s.unproto.path));
    setVisible(ReadYesNo(m_s.userSettings(), user_keys::kUnproto, user_keys::kUnprotoShown));
}

void UnprotoPane::Toggle() {
    // Read before the change, so show is the new state, which is also what gets saved.
    const bool show = isHidden();
    setVisible(show);
    SaveYesNo(m_s.userSettings(), user_keys::kUnproto, user_keys::kUnprotoShown, show);
    if (show) TxtUnprotoLine->setFocus();
}

// Own lines take the transmit colour, heard lines the receive colour, and every other kind the
// plain text colour.
void UnprotoPane::AppendLine(ChatLine kind, const std::string& line) {
    const DisplayState& d = m_s.display;
    QTextCharFormat format;
    format.setForeground(FromBgr(kind == ChatLine::Own     ? d.ConverseTransmitColor
                                 : kind == ChatLine::Heard ? d.ConverseReceiveColor
                                                           : d.ConverseTextColor));
    QTextCursor end(TxtUnprotoChat->document());
    end.movePosition(QTextCursor::End);
    // A new block only after existing text, so the first line has no empty line above it.
    if (!TxtUnprotoChat->document()->isEmpty()) end.insertBlock();
    // The converse encoding is read again for each line, so a change to it applies from the next
    // line on.
    const TextEncoding encoding = ReadConverseSettings(m_s.userSettings()).encoding;
    end.insertText(FromSessionText(line, encoding), format);
    TxtUnprotoChat->verticalScrollBar()->setValue(TxtUnprotoChat->verticalScrollBar()->maximum());
}

// Both boxes are converted to CP1252, whatever encoding the converse settings name.
void UnprotoPane::TakeAddress() {
    SetUnprotoAddress(m_s, ToCp1252(TxtUnprotoDestination->text()),
                      ToCp1252(TxtUnprotoPath->text()));
}

// An empty line sends nothing; a refused one stays to be sent again.
void UnprotoPane::TxtUnprotoLine_Enter() {
    const QString line = TxtUnprotoLine->text();
    if (line.isEmpty()) return;
    // An address typed but not yet left counts for this line.
    TakeAddress();
    const TextEncoding encoding = ReadConverseSettings(m_s.userSettings()).encoding;
    // The line is cleared only when SendUnprotoLine returns true; a refusal leaves its notice in
    // the chat and the text in the box.
    if (SendUnprotoLine(m_s, ToSessionText(line, encoding))) TxtUnprotoLine->clear();
}
