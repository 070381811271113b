// This machine's address on the local network, as the lobby shows it to
// the players who would join: dotted IPv4.
#pragma once
#include <string>
#include <vector>

// One IPv4 address of a network interface, as the system lists them.
struct InterfaceAddress {
  std::string dotted;  // "192.168.1.20"
  bool up = false;
  bool loopback = false;
};

// Shown when the machine has no address another machine could reach.
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

// Of the addresses of interfaces that are up and not loopback, the last
// one listed; kLoopbackAddress when there is none.
std::string fChooseLocalAddress(const std::vector<InterfaceAddress>& addresses);
// The choice made from the system's interfaces.
std::string fLocalAddress();
