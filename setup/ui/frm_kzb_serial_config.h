// frmKZBserialconfig, the serial configuration window: the COM port (with the
// device it stands for on this platform, picked from the devices present or
// typed), baud rate, handshake and mode of a hardware TNC, and whether a
// vanished device is opened again when it returns. "Start" stores them and
// shows the port in the main window's port box; the window is loaded afresh
// at each opening.
#pragma once

#include <QString>
#include <QWidget>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class Station;

class frmKZBserialconfig : public QWidget {
    Q_OBJECT
  public:
    // The main window's port box Text2 is reached through the station's output.
    explicit frmKZBserialconfig(Station& s, QWidget* parent = nullptr);

    QComboBox* CboPort;
    QComboBox* Cbobaud;
    QComboBox* cboHandshake;
    QComboBox* cboSerialMode;
    QComboBox* TxtDevice;
    QCheckBox* chkReopen;
    QPushButton* Cmdok;
    QPushButton* CmdCancel;
    QPushButton* cmdreset;

    std::string SelectedPort;
    std::string SelectedBaud;
    // Whether the hint was shown since the baud list last had no selection;
    // kept for the program's life, across openings of the window.
    static bool BaudHintShown;

  private:
    void CreateControls();
    void LayOut(QLabel* labels[5]);
    void ConnectHandlers();
    void Form_Load();
    void SelectionCheck();
    void ShowDevice();
    void NoteDevice(const QString& text);
    void SaveDevices();
    void Cmdok_Click();
    void CmdCancel_Click();
    void cmdreset_Click();

    Station& m_s;
    // Devices typed for COM numbers, stored only by "Start".
    std::map<int, QString> m_editedDevices;
};
