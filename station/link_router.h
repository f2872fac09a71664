// The station's answer to what its links report: each report goes to the
// service that does the work (session log and call notice, monitor and heard
// list, YAPP transfer, personal mailbox), named by the link's channel.
#pragma once

#include "link/link_events.h"

class Station;

class LinkRouter : public LinkEvents {
  public:
    explicit LinkRouter(Station& s) : s_(s) {}

    void FrameHeard(HeardFrame&& frame) override;
    CalledParty Called(int channel, const std::string& destination,
                       const std::string& caller) override;
    int ChannelInView() override;
    void Connected(int channel, LinkOpening opening) override;
    void TextReceived(int channel, const std::string& text) override;
    void TextQueued(int channel, const std::string& text) override;
    bool Acknowledged(int channel) override;
    void Ended(int channel) override;
    void Reset(int channel) override;
    PeerDialect KnownDialect(const std::string& callsign) override;
    void DialectLearned(const std::string& callsign, const PeerDialect& dialect) override;
    void TestAnswered(const std::string& from, const Bytes& info) override;
    bool TransferRunning(int channel) override;
    bool TransferTakesInformation(int channel, const Bytes& info) override;
    void TransferAcknowledged(int channel, bool pollCommand) override;
    bool TransferTakesReject(int channel) override;

  private:
    void EndTransfer(int ch);

    Station& s_;
};
