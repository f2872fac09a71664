#include "terminal/ui/compose_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Lines of text the editor shows: enough to edit a few lines, small enough for
// a 480-line screen.
constexpr int kEditorLines = 4;

bool IsSendKey(const QKeyEvent& key) {
    const bool control = (key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    return control && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}
}  // namespace

ComposeBox::ComposeBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ComposeBox"));
    CmdCompose = new QPushButton(QStringLiteral("Compose"));
    CmdCompose->setObjectName(QStringLiteral("CmdCompose"));
    CmdCompose->setCheckable(true);
    CmdCompose->setToolTip(QStringLiteral("Show or hide the compose box (Ctrl+L)"));
    CmdCompose->setAccessibleName(QStringLiteral("Compose box"));
    lblBacklog = new QLabel;
    lblBacklog->setObjectName(QStringLiteral("lblBacklog"));
    lblBacklog->setAccessibleName(QStringLiteral("Bytes queued and unacknowledged"));
    TxtCompose = new QPlainTextEdit;
    TxtCompose->setObjectName(QStringLiteral("TxtCompose"));
    TxtCompose->setAccessibleName(QStringLiteral("Compose"));
    TxtCompose->setAccessibleDescription(
        QStringLiteral("Ctrl+Enter sends every line on the channel shown"));
    TxtCompose->setTabChangesFocus(true);
    TxtCompose->setFixedHeight(TxtCompose->fontMetrics().lineSpacing() * kEditorLines +
                               2 * TxtCompose->frameWidth() + 8);
    TxtCompose->installEventFilter(this);
    TxtCompose->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CmdCompose);
    row->addWidget(lblBacklog, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(TxtCompose);

    connect(CmdCompose, &QPushButton::clicked, this, &ComposeBox::CmdCompose_Click);
    // A key no text box takes for itself (Ctrl+K deletes to the line's end on
    // X11), so it works from the converse pane and the box alike.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated,
            CmdCompose, &QPushButton::click);
    ShowBacklog({});
}

void ComposeBox::SetEditorShown(bool shown) {
    CmdCompose->setChecked(shown);
    TxtCompose->setVisible(shown);
}

bool ComposeBox::EditorShown() const { return !TxtCompose->isHidden(); }

void ComposeBox::ShowBacklog(const SendBacklog& backlog) {
    if (backlog == m_backlog) return;
    m_backlog = backlog;
    lblBacklog->setText(
        QStringLiteral("Queued %1  Unacked %2").arg(backlog.queued).arg(backlog.unacknowledged));
}

void ComposeBox::CmdCompose_Click() {
    SetEditorShown(!EditorShown());
    if (EditorShown()) TxtCompose->setFocus();
    emit EditorToggled(EditorShown());
}

bool ComposeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != TxtCompose || event->type() != QEvent::KeyPress ||
        !IsSendKey(*static_cast<QKeyEvent*>(event)))
        return QWidget::eventFilter(watched, event);
    const QString text = TxtCompose->toPlainText();
    TxtCompose->clear();
    emit TextSent(text);
    return true;
}
