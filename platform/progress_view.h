// The transfer progress windows as the YAPP logic drives them, one per channel:
// one transfer at a time on each, opened by StartTransfer and closed (unloaded)
// by its caller right after TransferComplete. A window works out rate and time
// left itself.
#pragma once

#include <cstdint>
#include <string>

class ProgressView {
  public:
    virtual ~ProgressView() = default;
    // dir is "Sending" or "Receiving"; fileSize 0 when it is not known.
    virtual void StartTransfer(int channel, const std::string& dir, const std::string& fileName,
                               std::int32_t fileSize) = 0;
    virtual void UpdateProgress(int channel, std::int32_t bytesDone, std::int32_t total) = 0;
    virtual void TransferComplete(int channel, const std::string& fileName) = 0;
    // Unloads the window; the next StartTransfer loads a fresh one.
    virtual void Close(int channel) = 0;
    // Stops the window's one-second timer; harmless when no window is open.
    virtual void StopTimer(int channel) = 0;
};

class NullProgressView final : public ProgressView {
  public:
    void StartTransfer(int, const std::string&, const std::string&, std::int32_t) override {}
    void UpdateProgress(int, std::int32_t, std::int32_t) override {}
    void TransferComplete(int, const std::string&) override {}
    void Close(int) override {}
    void StopTimer(int) override {}
};

// The progress window of one channel.
class ChannelProgress {
  public:
    ChannelProgress(ProgressView& view, int channel) : view_(view), channel_(channel) {}
    void StartTransfer(const std::string& dir, const std::string& fileName, std::int32_t fileSize) {
        view_.StartTransfer(channel_, dir, fileName, fileSize);
    }
    void UpdateProgress(std::int32_t bytesDone, std::int32_t total) {
        view_.UpdateProgress(channel_, bytesDone, total);
    }
    void TransferComplete(const std::string& fileName) {
        view_.TransferComplete(channel_, fileName);
    }
    void Close() { view_.Close(channel_); }
    void StopTimer() { view_.StopTimer(channel_); }

  private:
    ProgressView& view_;
    int channel_;
};
