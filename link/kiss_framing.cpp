// KISS framing (KISS, Chepponis and Karn 1987). A FEND that closes one frame
// also opens the next, as KISS receivers do, so the last FEND of the buffer
// stays in it as the start of the next frame. Each pass consumes the bytes of a
// frame before handing it on, so a frame whose handling fails is never handled
// twice; a partial frame is searched only from where the last pass stopped.
#include "link/kiss_framing.h"

#include <algorithm>
#include <cstring>

#include "link/frame_dispatcher.h"
#include "link/link_layer.h"

namespace {

constexpr std::size_t kInitialSlots = 8193;
constexpr std::size_t kGrowthSlots = 4096;
// The sending work array holds 4097 slots: FEND, command byte, frame, FEND.
constexpr std::size_t kMaxEscapedFrame = 4094;

std::int32_t FindFend(const KissBuffer& k, std::int32_t from) {
    if (from >= k.KissRxCount) return -1;
    const auto* base = k.KissRxBuffer.data();
    if (base[from] == FEND) return from;  // the FEND that closed the last frame opens this one
    const void* hit = std::memchr(base + from, FEND, k.KissRxCount - from);
    return hit ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - base) : -1;
}

// Gives up the unclosed frame: its bytes go, its opening FEND stays (it may
// close the frame before it), and bytes are dropped up to the next FEND.
void DropOpenFrame(KissBuffer& k) {
    const bool opensWithFend =
        k.OpenFrameStart < k.KissRxCount && k.KissRxBuffer[k.OpenFrameStart] == FEND;
    k.KissRxCount = opensWithFend ? k.OpenFrameStart + 1 : 0;
    if (!opensWithFend) k.OpenFrameStart = 0;
    k.DiscardUntilFend = true;
    k.ScannedTo = std::min(k.ScannedTo, k.KissRxCount);
}

// Stores bytes holding at most one FEND, their last, keeping the unclosed
// frame and the whole buffer within their bounds.
void StoreRun(KissBuffer& k, const std::uint8_t* from, const std::uint8_t* to) {
    const bool closes = to[-1] == FEND;
    const auto length = static_cast<std::int32_t>(to - from);
    const std::int32_t data = length - (closes ? 1 : 0);
    if (k.KissRxCount + data - k.OpenFrameStart > kMaxKissFrameBytes + 1 ||
        k.KissRxCount + length > kMaxKissHeldBytes) {
        DropOpenFrame(k);
        if (!closes) return;
        k.DiscardUntilFend = false;
        if (k.KissRxCount > 0) return;  // the kept opening FEND opens the next frame
        from = to - 1;
    }
    const auto n = static_cast<std::int32_t>(to - from);
    while (k.KissRxCount + n >= static_cast<std::int32_t>(k.KissRxBuffer.size()))
        k.KissRxBuffer.resize(k.KissRxBuffer.size() + kGrowthSlots);
    std::memcpy(k.KissRxBuffer.data() + k.KissRxCount, from, n);
    k.KissRxCount += n;
    if (closes) k.OpenFrameStart = k.KissRxCount - 1;
}

// The runs between escapes are copied whole.
void Unescape(const std::uint8_t* from, const std::uint8_t* to, Bytes& out) {
    out.clear();
    while (from < to) {
        const auto* escape = static_cast<const std::uint8_t*>(std::memchr(from, FESC, to - from));
        out.insert(out.end(), from, escape ? escape : to);
        if (!escape || escape + 1 == to) return;  // a FESC at the end marks nothing
        const std::uint8_t marked = escape[1];
        out.push_back(marked == TFEND ? FEND : marked == TFESC ? FESC : marked);
        from = escape + 2;
    }
}

// Removes the bytes a pass has consumed from the front when the pass ends,
// however it ends.
class PassConsumption {
  public:
    explicit PassConsumption(KissBuffer& k) : k_(k) {}
    ~PassConsumption() {
        const std::int32_t n = std::min(consumed, k_.KissRxCount);
        if (n <= 0) return;
        auto* base = k_.KissRxBuffer.data();
        std::memmove(base, base + n, k_.KissRxCount - n);
        k_.KissRxCount -= n;
        k_.OpenFrameStart = std::max(0, k_.OpenFrameStart - n);
    }
    PassConsumption(const PassConsumption&) = delete;
    PassConsumption& operator=(const PassConsumption&) = delete;
    std::int32_t consumed = 0;

  private:
    KissBuffer& k_;
};

}  // namespace

bool KissFrameWaiting(const KissBuffer& k) {
    return k.OpenFrameStart > 0 && k.OpenFrameStart < k.KissRxCount;
}

void InitKissBuffer(LinkLayer& layer) { layer.kiss = KissBuffer{Bytes(kInitialSlots), 0}; }

void AppendKissBytes(LinkLayer& layer, const Bytes& bytes) {
    AppendKissBytes(layer, bytes.data(), bytes.size());
}

void AppendKissBytes(LinkLayer& layer, const std::uint8_t* bytes, std::size_t count) {
    auto& k = layer.kiss;
    const std::uint8_t* p = bytes;
    const std::uint8_t* const end = p + count;
    while (p < end) {
        if (k.DiscardUntilFend) {
            p = static_cast<const std::uint8_t*>(std::memchr(p, FEND, end - p));
            if (!p) return;
            k.DiscardUntilFend = false;
        }
        const auto* fend = static_cast<const std::uint8_t*>(std::memchr(p, FEND, end - p));
        const std::uint8_t* const runEnd = fend ? fend + 1 : end;
        StoreRun(k, p, runEnd);
        p = runEnd;
    }
}

void ProcessKissBuffer(LinkLayer& layer) {
    auto& k = layer.kiss;
    if (k.KissRxCount <= 0) return;
    // The frames of one pass arrived together: they share one reading of the time.
    const ClockHold oneReading(layer.clock());
    const std::int32_t resume = k.ScannedTo;
    k.ScannedTo = 0;
    PassConsumption pass(k);
    Bytes frame;
    std::int32_t pos = 0;
    for (;;) {
        const std::int32_t start = FindFend(k, pos);
        if (start < 0) {
            pass.consumed = k.KissRxCount;
            return;
        }
        const std::int32_t end = FindFend(k, start == 0 ? std::max(1, resume) : start + 1);
        if (end < 0) {
            pass.consumed = start;
            k.ScannedTo = k.KissRxCount - start;
            return;
        }
        pass.consumed = end;
        const auto* base = k.KissRxBuffer.data();
        HandleKissFrame(layer, base + start + 1, base + end, frame);
        pos = end;
    }
}

// The command byte is read where it stands unless it was escaped, so a frame
// costs the pass neither a new array nor a shift of its bytes.
void HandleKissFrame(LinkLayer& layer, const std::uint8_t* from, const std::uint8_t* to,
                     Bytes& frame) {
    if (to - from < 2) return;
    std::uint8_t command = from[0];
    if (command == FESC) {
        Unescape(from, to, frame);
        if (frame.size() < 2) return;
        command = frame[0];
        frame.erase(frame.begin());
    } else {
        Unescape(from + 1, to, frame);
    }
    if ((command & 0x0F) == 0) ProcessAx25Frame(layer, frame, command >> 4);
}

// The runs between bytes that need escaping are copied whole.
Bytes WrapKissFrame(const Bytes& ax25) {
    Bytes out;
    out.reserve(ax25.size() * 2 + 3);
    out.push_back(FEND);
    out.push_back(0x00);
    const auto needsEscape = [](std::uint8_t b) { return b == FEND || b == FESC; };
    for (auto from = ax25.begin();;) {
        const auto special = std::find_if(from, ax25.end(), needsEscape);
        out.insert(out.end(), from, special);
        if (special == ax25.end()) break;
        out.push_back(FESC);
        out.push_back(*special == FEND ? TFEND : TFESC);
        from = special + 1;
    }
    out.push_back(FEND);
    return out;
}

void SendKissAx25(LinkLayer& layer, const Bytes& ax25) {
    const Bytes out = WrapKissFrame(ax25);
    if (out.size() - 3 > kMaxEscapedFrame) return;
    const Transport transport = layer.transport;
    const bool ready = (transport == Transport::Serial && layer.carrier().IsSerialOpen()) ||
                       (transport == Transport::Tcp && layer.carrier().IsTcpConnected());
    if (!ready) return;
    try {
        layer.carrier().KISS_SendBytes(out);
        CountFrameSent(layer, ax25);
    } catch (...) {
        // A failing carrier write loses the frame; the link layer never raises.
    }
}
