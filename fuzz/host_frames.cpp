// Feeds arbitrary copy-data blocks to the host link's incoming-message handler, as
// if any program had sent them: quit, reply, parameter and other messages, with the
// payload read back as strings and entity records the way handlers read them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostlink/hostlink.h"

namespace {

sumtrace::TkdbDemonClient* Demon() {
  using namespace sumtrace;
  static TkdbDemonClient* D = [] {
    auto* New = new TkdbDemonClient(nullptr);
    New->SetUseTalvoraServer(false);
    New->SetMultiStart(true);
    New->ServerEntity->Handle = 0;  // never send anything anywhere
    New->OnQuitMsgReceived = [](TObject*, bool, bool& AllowQuit) { AllowQuit = false; };
    New->OnParamsChange = [New](TObject*) {
      for (int I = 0; I <= New->ParamCount(); ++I) New->ParamStr(I);
    };
    New->OnGotAMessage = [New](TObject*, TTutorixMessageStream* M) {
      // Read the payload as a handler might: strings, then an entity record.
      try {
        while (M->Position() < M->Size()) M->ReadString();
      } catch (const ETutorix&) {
      }
      M->SetPosition(0);
      try {
        TEntity E(New);
        E.ReadFrom(*M);
        E.MutexName();
      } catch (const ETutorix&) {
      }
    };
    return New;
  }();
  return D;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace sumtrace;
  if (Size < 1) return 0;
  static const uint32_t Ids[] = {TX_QUIT, TX_REPLY, TX_PARAMS, TX_REGISTER, TX_FINDCLIENT, 5000};
  TCopyData Block;
  Block.Sender = 7;
  Block.MsgId = Ids[Data[0] % (sizeof Ids / sizeof Ids[0])];
  Block.Data.assign(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  TkdbDemonClient* D = Demon();
  D->ReceiveCopyData(Block);
  // Replies that nobody asked for are kept only up to a limit.
  if (D->PendingReplies.size() > 64) __builtin_trap();
  // A reply is read back the way requests read theirs.
  if (!D->PendingReplies.empty()) {
    TTutorixMessageStream Reply(D);
    Reply.AssignReply(D->PendingReplies.back().get());
    try {
      ReadByte(Reply);
      Reply.ReadString();
      ReadInt32(Reply);
    } catch (const ETutorix&) {
    }
  }
  return 0;
}
