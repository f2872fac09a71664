// frmYappProgress: the small modeless window that shows one YAPP transfer:
// direction, file name, bytes done, a bar, rate and time left, and a button
// that cancels by dropping the link (or closes it once the transfer is done).
// Each channel's transfer has a window of its own.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>

class Station;

class frmYappProgress : public QWidget {
    Q_OBJECT

  public:
    explicit frmYappProgress(Station& s, int channel = 0, QWidget* parent = nullptr);

    void StartTransfer(const std::string& dir, const std::string& fileName, std::int32_t fileSize);
    void UpdateProgress(std::int32_t bytesReceived, std::int32_t total);
    void TransferComplete(const std::string& fileName);
    void StopTimer();

    QLabel* lblTitle;
    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* lblDirection;
    QLabel* lblFileName;
    QLabel* lblProgress;
    QLabel* lblRate;
    QLabel* lblTimeLeft;
    QLabel* lblStatus;
    QProgressBar* ProgressBar1;
    QPushButton* cmdCancel;
    QTimer* Timer1;

  private:
    void cmdCancel_Click();
    void Timer1_Timer();
    void LayOut();

    Station& m_s;
    int m_channel;
    float m_StartTime = 0;
};
