// The YAPP receiver fed I-frame by I-frame through the link's hooks, and the
// packets a sender builds, for the receiver's tests.
#pragma once

#include "link/retransmission.h"
#include "yapp/yapp_link.h"
#include "yapp_fixture.h"

inline Bytes Header(const std::string& fields) {
    return Concat({{0x01, static_cast<std::uint8_t>(fields.size())}, ToBytes(fields)});
}
inline Bytes Block(const Bytes& data) {
    return Concat({{0x02, static_cast<std::uint8_t>(data.size() & 0xFF)}, data});
}
inline Bytes FinalBlock(const Bytes& data) { return Concat({Block(data), {0x03, 0x01}}); }
// The header fields of a name and a size, each closed by 00.
inline std::string NameAndSize(const std::string& name, const std::string& size) {
    return name + '\0' + size + '\0';
}

class YappReceiver : public YappFixture {
  protected:
    // The send-init as the link hands it over, taken in sequence under N(S) ns.
    void TakeSendInit(int ns) {
        s.link(0).RecvSeq = ns + 1;
        YappReceiveStart(s, 0);
    }
    // One I-frame of the remote; like any, its N(R) acknowledges what we sent.
    void Receive(const Bytes& info) {
        AcknowledgeUpTo(s.links, s.link(0), s.link(0).SendSeq);
        YappReceiveData(s, 0, info);
    }
    void ReceiveSendInit() {
        AcknowledgeUpTo(s.links, s.link(0), s.link(0).SendSeq);
        TakeSendInit(0);
    }
    // The remote's RR, acknowledging what we sent.
    void ReceiveRR(bool pollCommand) {
        AcknowledgeUpTo(s.links, s.link(0), s.link(0).SendSeq);
        YappRxHandleRR(s, 0, pollCommand);
    }
    // The receive started and the header taken.
    void Start(const std::string& headerFields) {
        ReceiveSendInit();
        Receive(Header(headerFields));
        Sent();
    }
    // Each I-frame in turn; what was answered to each one.
    std::vector<std::vector<std::string>> Feed(const Bytes& bytes, std::size_t frameSize) {
        std::vector<std::vector<std::string>> answers;
        for (std::size_t at = 0; at < bytes.size(); at += frameSize) {
            Receive(Slice(bytes, at, std::min(frameSize, bytes.size() - at)));
            answers.push_back(SentSpelled());
        }
        return answers;
    }
};
