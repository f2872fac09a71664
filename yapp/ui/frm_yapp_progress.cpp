// The progress window. It works out rate and time left itself from the time
// of day at StartTransfer; the bar keeps its range when a size of 0 cannot set one.
#include "yapp/ui/frm_yapp_progress.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "link/service_tick.h"
#include "platform/qt/screen_fit.h"
#include "platform/qt/text_codec.h"
#include "station/station.h"
#include "yapp/progress_texts.h"
#include "yapp/yapp_cancel.h"

namespace {
QLabel* Label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
}  // namespace

frmYappProgress::frmYappProgress(Station& s, int channel, QWidget* parent)
    : QWidget(parent, Qt::Window), m_s(s), m_channel(channel) {
    setObjectName("frmYappProgress");
    setWindowTitle(s.links.Count == 1 ? QStringLiteral("Form1")
                                      : QStringLiteral("Form1 - Channel %1").arg(channel + 1));
    lblTitle = Label(this, "lblTitle", "Progress Of Packet Mail");
    Label1 = Label(this, "Label1", "Transfer in Progress");
    Label5 = Label(this, "Label5", "Sending or Receiving");
    Label6 = Label(this, "Label6", "Name of File");
    Label4 = Label(this, "Label4", "Progress of Transfer");
    Label3 = Label(this, "Label3", "Transfer Rate ");
    Label2 = Label(this, "Label2", "Time left");
    lblDirection = Label(this, "lblDirection");
    lblFileName = Label(this, "lblFileName");
    lblProgress = Label(this, "lblProgress");
    // A remote station's file name is shown as it is, never read as markup.
    lblFileName->setTextFormat(Qt::PlainText);
    lblProgress->setTextFormat(Qt::PlainText);
    lblRate = Label(this, "lblRate");
    lblTimeLeft = Label(this, "lblTimeLeft");
    lblStatus = Label(this, "lblStatus");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    cmdCancel = new QPushButton("Cancel Transfer", this);
    cmdCancel->setObjectName("cmdCancel");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    LayOut();
    connect(cmdCancel, &QPushButton::clicked, this, &frmYappProgress::cmdCancel_Click);
    connect(Timer1, &QTimer::timeout, this, &frmYappProgress::Timer1_Timer);
}

void frmYappProgress::LayOut() {
    auto* grid = new QGridLayout;
    const std::pair<QLabel*, QLabel*> rows[] = {{Label5, lblDirection},
                                                {Label6, lblFileName},
                                                {Label4, lblProgress},
                                                {Label3, lblRate},
                                                {Label2, lblTimeLeft}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1);
    }
    auto* column = new QVBoxLayout(ScrollingPage(*this));
    FitToScreen(*this);
    column->addWidget(lblTitle);
    column->addWidget(Label1);
    column->addLayout(grid);
    column->addWidget(ProgressBar1);
    column->addWidget(lblStatus);
    column->addWidget(cmdCancel);
}

void frmYappProgress::StartTransfer(const std::string& dir, const std::string& fileName,
                                    std::int32_t fileSize) {
    Timer1->stop();
    cmdCancel->setText("Cancel");
    m_StartTime = m_s.clock().Seconds();
    lblDirection->setText(FromCp1252(dir));
    lblFileName->setText(FromCp1252(fileName));
    lblProgress->setText(QString("0 of %1 bytes").arg(fileSize));
    lblRate->setText("Rate: calculating...");
    lblTimeLeft->setText("Time remaining: --:--");
    lblStatus->setText("Transferring...");
    ProgressBar1->setMinimum(0);
    // A maximum of 0 is refused; the bar keeps its range.
    if (fileSize > 0) ProgressBar1->setMaximum(fileSize);
    ProgressBar1->setValue(0);
    Timer1->start(1000);
    show();
}

void frmYappProgress::UpdateProgress(std::int32_t bytesReceived, std::int32_t total) {
    if (total <= 0) return;
    const float elapsed = ElapsedSeconds(m_StartTime, m_s.clock().Seconds());
    const ProgressTexts texts = ProgressTextsFor(bytesReceived, total, elapsed);
    lblProgress->setText(FromCp1252(texts.progress));
    // A value above the maximum is refused and the bar stays where it was.
    if (bytesReceived <= ProgressBar1->maximum()) ProgressBar1->setValue(bytesReceived);
    if (texts.rate) lblRate->setText(FromCp1252(*texts.rate));
    if (texts.timeLeft) lblTimeLeft->setText(FromCp1252(*texts.timeLeft));
}

void frmYappProgress::TransferComplete(const std::string& fileName) {
    Timer1->stop();
    lblStatus->setText("Transfer Complete!");
    lblTimeLeft->setText("Done");
    lblProgress->setText("Complete: " + FromCp1252(fileName));
    ProgressBar1->setValue(ProgressBar1->maximum());
    cmdCancel->setText("Close");
    show();
}

void frmYappProgress::StopTimer() { Timer1->stop(); }

void frmYappProgress::cmdCancel_Click() {
    Timer1->stop();
    hide();
    CancelYappTransfer(m_s, m_channel);
}

void frmYappProgress::Timer1_Timer() { Timer1->stop(); }
