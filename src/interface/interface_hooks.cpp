// The hooks and their safe callers.
#include "interface/interface_hooks.h"

// Every hook starts as nullptr until the application assigns it, so the callers below then do
// nothing.
InterfaceHooks gInterfaceHooks;

void fInterfaceSound(int sound, int x, int y) {
  if (gInterfaceHooks.playSound) gInterfaceHooks.playSound(sound, x, y);
}

void fSendToHost(int code, const std::string& body, bool direct) {
  if (gInterfaceHooks.sendGameMessage) gInterfaceHooks.sendGameMessage(code, body, direct);
}
