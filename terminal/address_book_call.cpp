#include "terminal/address_book_call.h"

#include "link/connection.h"
#include "platform/text.h"
#include "station/station.h"
#include "terminal/address_book_store.h"
#include "terminal/converse_input.h"
#include "terminal/time_text.h"

namespace {

AddressBookCall& CallOn(Station& s, int ch) { return s.channels.Records[ch].addressCall; }

class ChannelScriptSink final : public ScriptSink {
  public:
    ChannelScriptSink(Station& s, int ch) : m_s(s), m_ch(ch) {}
    void Show(const std::string& line) override { m_s.out(m_ch).AppendConverseText(line + "\r\n"); }
    void Send(const std::string& text) override { SendConverseLine(m_s, m_ch, text); }

  private:
    Station& m_s;
    int m_ch;
};

// The entry keeps when it was called and how it went; the call is over.
void Finish(Station& s, int ch, const std::string& result) {
    AddressBookCall& call = CallOn(s, ch);
    if (call.entry.empty()) return;
    if (const AddressEntry* found = s.addressBook.Find(call.entry)) {
        AddressEntry entry = *found;
        entry.lastConnected = DateTimeText(s.clock().Now());
        entry.lastResult = result;
        s.addressBook.Put(std::move(entry));
        SaveAddressBook(s);
    }
    call.entry.clear();
    call.connected = call.scriptDue = false;
}

std::string StepResult(const std::string& word, const ConnectScriptRunner& script) {
    return "Script " + word + " at step " + std::to_string(script.StepNumber());
}

void StartScript(Station& s, int ch) {
    AddressBookCall& call = CallOn(s, ch);
    call.scriptDue = false;
    const AddressEntry* entry = s.addressBook.Find(call.entry);
    ConnectScript script = ParseConnectScript(entry ? entry->script : "");
    ChannelScriptSink sink(s, ch);
    if (!script.fault.empty()) {
        sink.Show("*** Script not run: " + script.fault);
        return Finish(s, ch, "Script not run");
    }
    call.script.Start(std::move(script), s.clock().Seconds(), sink);
}

// A script that came to its end leaves its result on the entry.
void FinishEndedScript(Station& s, int ch) {
    const ConnectScriptRunner& script = CallOn(s, ch).script;
    if (script.state() == ConnectScriptRunner::State::Done) Finish(s, ch, "Connected");
    if (script.state() == ConnectScriptRunner::State::Failed)
        Finish(s, ch, StepResult("stopped", script));
}

}  // namespace

void CallAddressEntry(Station& s, int ch, const std::string& name) {
    if (s.link(ch).SessionActive)
        return s.out(ch).AppendConverseText("\r\n*** Already connected\r\n");
    HandleLocalCommand(s, ch, "C " + name);
    AppendPrompt(s.links, s.link(ch));
}

std::string AddressBookTarget(const Station& s, std::string_view text) {
    const AddressEntry* entry = s.addressBook.Find(text);
    return entry ? ConnectText(*entry) : std::string(text);
}

void PrepareAddressCall(Station& s, int ch, std::string_view text) {
    AddressBookCall& call = CallOn(s, ch);
    call = {};
    const AddressEntry* entry = s.addressBook.Find(text);
    Link& link = s.link(ch);
    link.CallParameters.reset();
    if (!entry) return;
    call.entry = entry->name;
    if (entry->window || entry->textField || entry->version)
        link.CallParameters = EntryParameters(*entry, s.links.parameters);
}

void AddressCallStarted(Station& s, int ch) {
    if (!s.link(ch).ConnectPending) Finish(s, ch, "Not connected");
}

void AddressCallConnected(Station& s, int ch) {
    AddressBookCall& call = CallOn(s, ch);
    if (call.entry.empty() || call.connected) return;
    call.connected = true;
    const AddressEntry* entry = s.addressBook.Find(call.entry);
    if (!entry || TrimSpaces(entry->script).empty()) return Finish(s, ch, "Connected");
    call.scriptDue = true;
}

void AddressCallReceived(Station& s, int ch, const std::string& text) {
    ChannelScriptSink sink(s, ch);
    CallOn(s, ch).script.Received(text, s.clock().Seconds(), sink);
    FinishEndedScript(s, ch);
}

void AddressCallEnded(Station& s, int ch) {
    AddressBookCall& call = CallOn(s, ch);
    ChannelScriptSink sink(s, ch);
    call.script.Stop("the link ended", sink);
    FinishEndedScript(s, ch);
    Finish(s, ch, call.connected ? "Disconnected" : "Not connected");
}

void AddressCallTick(Station& s, int ch) {
    AddressBookCall& call = CallOn(s, ch);
    if (call.entry.empty()) return;
    const Link& link = s.link(ch);
    if (!call.connected && !link.ConnectPending && !link.SessionActive)
        return Finish(s, ch, "Not connected");
    if (call.scriptDue && link.SessionActive) return StartScript(s, ch);
    ChannelScriptSink sink(s, ch);
    call.script.Tick(s.clock().Seconds(), sink);
    FinishEndedScript(s, ch);
}

bool CancelAddressCall(Station& s, int ch, std::string_view reason) {
    AddressBookCall& call = CallOn(s, ch);
    if (call.entry.empty()) return false;
    const bool running = call.script.Running();
    ChannelScriptSink sink(s, ch);
    call.script.Cancel(reason, sink);
    Finish(s, ch, running ? StepResult("cancelled", call.script) : "Cancelled");
    return running;
}

bool TypedLineCancelsScript(Station& s, int ch, std::string_view line) {
    if (!CallOn(s, ch).script.Running() || !EqualsIgnoreCase(TrimSpaces(line), "B")) return false;
    return CancelAddressCall(s, ch, "B");
}
