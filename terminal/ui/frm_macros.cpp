/*
 * Edits the macro settings read from the user settings when the window is built: one text for each
 * function key, shown one key at a time, plus the greeting and whether callers get it. Each change
 * updates the copy the window holds and saves that whole copy at once. The key's box is filled
 * before the signals are connected, and m_showing keeps a text being loaded from being saved as if
 * typed.
 */
#include "terminal/ui/frm_macros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"

namespace {
// Tab moves the focus on instead of inserting a tab character.
QPlainTextEdit* TextBox(const char* name, const QString& accessibleName) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setTabChangesFocus(true);
    return box;
}
}  // namespace

FrmMacros::FrmMacros(UserSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_macros(ReadMacroSettings(settings)) {
    setObjectName(QStringLiteral("frmMacros"));
    setWindowTitle(QStringLiteral("Macros"));
    CboKey = new QComboBox;
    CboKey->setObjectName(QStringLiteral("CboKey"));
    CboKey->setAccessibleName(QStringLiteral("Function key"));
    // Item i is key i and indexes m_macros.texts, for 0 up to kMacroKeys - 1.
    for (int key = 0; key < kMacroKeys; ++key)
        CboKey->addItem(QString::fromStdString(MacroKeyName(key)));
    TxtMacro = TextBox("TxtMacro", QStringLiteral("Text the key sends"));
    chkGreetCallers = new QCheckBox(QStringLiteral("Greet a station that calls me"));
    chkGreetCallers->setObjectName(QStringLiteral("chkGreetCallers"));
    chkGreetCallers->setAccessibleName(chkGreetCallers->text());
    chkGreetCallers->setChecked(m_macros.greetCallers);
    TxtGreeting = TextBox("TxtGreeting", QStringLiteral("Greeting"));
    TxtGreeting->setPlainText(FromCp1252(m_macros.greeting));
    CmdClose = new QPushButton(QStringLiteral("Close"));
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setAccessibleName(QStringLiteral("Close"));

    auto* form = new QFormLayout(ScrollingPage(*this));
    form->addRow(QStringLiteral("Function key"), CboKey);
    form->addRow(QStringLiteral("Text ($CALL, $MYCALL, $DATE, $TIME, $CHANNEL)"), TxtMacro);
    form->addRow(chkGreetCallers);
    form->addRow(QStringLiteral("Greeting"), TxtGreeting);
    form->addRow(CmdClose);
    // The first key's text is shown before textChanged is connected, so this load saves nothing.
    CboKey_Changed(0);

    connect(CboKey, &QComboBox::currentIndexChanged, this, &FrmMacros::CboKey_Changed);
    connect(TxtMacro, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in CboKey_Changed also emits textChanged; without this check the text just
        // loaded would be saved back as if the operator had typed it.
        if (m_showing) return;
        m_macros.texts[static_cast<std::size_t>(CboKey->currentIndex())] =
            ToCp1252(TxtMacro->toPlainText());
        Save();
    });
    connect(chkGreetCallers, &QCheckBox::toggled, this, [this](bool on) {
        m_macros.greetCallers = on;
        Save();
    });
    connect(TxtGreeting, &QPlainTextEdit::textChanged, this, [this] {
        m_macros.greeting = ToCp1252(TxtGreeting->toPlainText());
        Save();
    });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window the same way as the Close button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    FitToScreen(*this, QSize(520, 420));
}

void FrmMacros::CboKey_Changed(int key) {
    m_showing = true;
    TxtMacro->setPlainText(FromCp1252(m_macros.texts[static_cast<std::size_t>(key)]));
    m_showing = false;
}

void FrmMacros::Save() { SaveMacroSettings(m_settings, m_macros); }
