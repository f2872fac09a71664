// Fakes of the platform services for tests: an output that records every call,
// a clock the test steps, a carrier that keeps what was written, and a TCP
// client that keeps what it was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/attention.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/disk_space.h"
#include "platform/file_chooser.h"
#include "platform/kiss_carrier.h"
#include "platform/output.h"
#include "platform/progress_view.h"
#include "platform/tcp_client.h"
#include "platform/user_settings.h"

class RecordingOutput : public Output {
  public:
    struct Call {
        // "status", "converse", "line", "received", "routed", "monitor", "port",
        // and for the unproto chat "chat own", "chat heard", "chat notice"
        std::string op;
        std::string text;
        int channel = -1;  // the channel written to; -1 for output of no channel
    };
    std::vector<Call> calls;

    void ShowStatus(int c, const std::string& t) override { Record("status", t, c); }
    void AppendConverseText(int c, const std::string& t) override { Record("converse", t, c); }
    void AppendConverseLine(int c, const std::string& t) override { Record("line", t, c); }
    void AppendReceivedText(int c, const std::string& t) override { Record("received", t, c); }
    void AppendRoutedText(const std::string& t) override { Record("routed", t); }
    void AppendMonitorLine(const std::string& t) override { Record("monitor", t); }
    void AppendChatLine(ChatLine kind, const std::string& t) override {
        Record(kind == ChatLine::Own     ? "chat own"
               : kind == ChatLine::Heard ? "chat heard"
                                         : "chat notice",
               t);
    }
    void ShowPortText(const std::string& t) override { Record("port", t); }

    // Every text of one kind, joined in order.
    std::string All(const std::string& op) const;
    // Every text of one kind written to the channel.
    std::string AllOn(const std::string& op, int channel) const;
    std::vector<std::string> Of(const std::string& op) const;
    std::string LastStatus() const;
    void Clear() { calls.clear(); }

  private:
    void Record(const char* op, const std::string& t, int channel = -1) {
        calls.push_back({op, t, channel});
    }
};

class FakeClock : public Clock {
  public:
    float now = 0;
    LocalDateTime date{2024, 5, 1, 18, 2, 9, 3};
    int reads = 0;  // of either kind
    float Seconds() override {
        ++reads;
        return now;
    }
    LocalDateTime Now() override {
        ++reads;
        return date;
    }
    void Advance(float seconds);  // wraps at midnight
};

class FakeCarrier : public KissCarrier {
  public:
    bool tcp = true;
    bool serial = false;
    std::vector<Bytes> written;
    Bytes serialInput;
    std::vector<std::string> serialText;

    bool IsTcpConnected() const override { return tcp; }
    bool IsSerialOpen() const override { return serial; }
    void KISS_SendBytes(const Bytes& b) override { written.push_back(b); }
    int SerialBytesWaiting() const override { return static_cast<int>(serialInput.size()); }
    Bytes ReadSerialBytes() override;
    void WriteSerialText(const std::string& t) override { serialText.push_back(t); }
};

// Keeps every request, in order: "connect host:port", "close", "retry".
class FakeTcpClient : public TcpClient {
  public:
    std::vector<std::string> calls;

    void ConnectTcp(const std::string& host, std::uint16_t port) override {
        calls.push_back("connect " + host + ":" + std::to_string(port));
    }
    void CloseTcp() override { calls.push_back("close"); }
    void ScheduleTcpRetry() override { calls.push_back("retry"); }
};

// Keeps the window's last texts as the operations set them, and every call.
class FakeProgressView : public ProgressView {
  public:
    int stops = 0;
    int channel = -1;  // of the latest call
    bool open = false;
    std::string direction, fileName, completed;
    std::int32_t size = 0, done = 0, total = 0;
    std::vector<std::string> calls;  // "start", "update", "complete", "close"

    void StartTransfer(int c, const std::string& dir, const std::string& name,
                       std::int32_t fileSize) override {
        calls.push_back("start");
        channel = c;
        open = true;
        direction = dir;
        fileName = name;
        size = fileSize;
    }
    void UpdateProgress(int c, std::int32_t bytesDone, std::int32_t totalBytes) override {
        calls.push_back("update");
        channel = c;
        done = bytesDone;
        total = totalBytes;
    }
    void TransferComplete(int c, const std::string& name) override {
        calls.push_back("complete");
        channel = c;
        completed = name;
    }
    void Close(int c) override {
        calls.push_back("close");
        channel = c;
        open = false;
    }
    void StopTimer(int) override { ++stops; }
};

// Records every box; questions are answered from a queue (No when it runs out).
class RecordingDialogs : public Dialogs {
  public:
    struct Box {
        std::string text;
        MessageIcon icon;
        std::string title;
        bool question;
    };
    std::vector<Box> boxes;
    std::vector<bool> answers;
    std::function<void()> onShow;  // runs as each box comes up, to see what stood before it

    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow();
        boxes.push_back({text, icon, title, false});
    }
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override {
        if (onShow) onShow();
        boxes.push_back({text, icon, title, true});
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// Answers every file-open dialog with `choice` and keeps what it was asked.
class FakeFileChooser : public FileChooser {
  public:
    std::string choice;
    std::vector<std::pair<std::string, std::string>> asked;  // start folder, filter
    // What happens while the dialog is open (frames arriving, say).
    std::function<void()> whileOpen;

    std::string ChooseFileToOpen(const std::string& startFolder,
                                 const std::string& filter) override {
        asked.emplace_back(startFolder, filter);
        if (whileOpen) whileOpen();
        return choice;
    }
};

// A per-user store held in memory: what was saved is read back.
class InMemoryUserSettings : public UserSettings {
  public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    int reads = 0;

    std::string Get(std::string_view section, std::string_view key,
                    std::string_view defaultValue) override;
    void Save(std::string_view section, std::string_view key, std::string_view value) override {
        values[{std::string(section), std::string(key)}] = value;
    }
};

// Keeps every request for the operator's attention, with what it asked for.
class RecordingAttention : public Attention {
  public:
    std::vector<CallNotice> calls;
    void StationCalled(CallNotice notice) override { calls.push_back(notice); }
};

// A disk with as much room as the test says, wherever it is asked.
class FakeDiskSpace : public DiskSpace {
  public:
    std::optional<std::uintmax_t> available = std::uintmax_t{1} << 40;
    std::optional<std::uintmax_t> Available(const std::filesystem::path&) override {
        return available;
    }
};
