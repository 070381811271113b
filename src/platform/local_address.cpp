// This machine's local IPv4 address, from the system's interface list.
#include "platform/local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::string fChooseLocalAddress(const std::vector<InterfaceAddress>& addresses) {
  std::string chosen = kLoopbackAddress;
  for (const InterfaceAddress& a : addresses)
    if (a.up && !a.loopback && !a.dotted.empty()) chosen = a.dotted;
  return chosen;
}

std::string fLocalAddress() {
  std::vector<InterfaceAddress> addresses;
  ifaddrs* list = nullptr;
  // If the interfaces cannot be listed, the loopback address is used.
  if (getifaddrs(&list) != 0) return kLoopbackAddress;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // Entries with no address or a non-IPv4 one are skipped.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* inet = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (!inet_ntop(AF_INET, &inet->sin_addr, text, sizeof text)) continue;
    addresses.push_back({text, (i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0});
  }
  freeifaddrs(list);
  return fChooseLocalAddress(addresses);
}
