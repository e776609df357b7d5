#pragma once
// Address conversions, MAC texts, the Internet checksum, the ARP table and
// an ICMP echo test.
//
// On this platform the ARP table is /proc/net/arp, static entries are made
// with the SIOCSARP request, and ping uses a raw ICMP socket, or where that
// is refused an ICMP datagram socket (allowed by net.ipv4.ping_group_range).

#include "toolkit/core/String.h"
#include "toolkit/system/NetworkInterface.h"

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

namespace TkNetwork
{

// Reads a numeric IPv4 address (at most the first 65 characters); out gets
// the four bytes in network order.
bool parseIPv4Address(const char *text, uint32_t *out);
// AF_INET (4 bytes to out) or AF_INET6 (16 bytes); any other family is false.
bool textToAddress(int family, const char *text, void *out);
// Dotted text of an address in network order.
TkCore::String addressToString(const in_addr &address);
TkCore::String addressToString(uint32_t networkOrderAddress);

// "%02X:%02X:%02X:%02X:%02X:%02X".
TkCore::String macAddressToString(const unsigned char *bytes);
// 0 when text is six hex numbers (one or two digits, each one byte) separated
// by ':', bytes in out; otherwise 1 after a debug line ("arp: invalid
// Ethernet address '...'"). Note that 0 is success.
int macAddressFromString(const char *text, unsigned char *out);

// RFC 1071 checksum, words in memory order: store the result as it is.
uint16_t internetChecksum(const void *bytes, size_t length);

// The hardware address of a completed ARP entry for ip, upper-case
// "XX:XX:XX:XX:XX:XX"; a null String when either text is null or there is no
// such entry. The second text has no other part.
TkCore::String arpLookup(const TkCore::String &ip, const TkCore::String &second);
// The same search over the text of an ARP table in the /proc/net/arp layout.
TkCore::String findInArpTable(const char *table, size_t length, const char *ip);

// A permanent ARP entry on the interface (its index text names it); false
// without an interface or when the system refuses (not privileged).
bool addStaticArpEntry(const TkCore::String &ip, const TkCore::String &mac, const NetworkInterface *networkInterface);

// One ICMP echo of size + 4 bytes; true when the matching echo reply of that
// size comes back from ip within a second.
bool ping(const TkCore::String &ip, int size);

// Time the ping waits for its reply.
constexpr int PingReplyTimeoutMs = 1000;

} // namespace TkNetwork
