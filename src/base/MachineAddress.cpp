#include "base/TraceLog.h"

#include <algorithm>
#include <memory>
#include <span>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netpacket/packet.h>
#include <uuid/uuid.h>

#include "model/TextUtil.h"

namespace kelo {
namespace {

// Bytes missing from a short address count as zeros.
std::string SixBytes(std::span<const unsigned char> bytes, char separator) {
    std::string text;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0) text += separator;
        text += Format("%02X", i < bytes.size() ? bytes[i] : 0U);
    }
    return text;
}

NetworkAdapter& AdapterNamed(std::vector<std::string>& names, std::vector<NetworkAdapter>& adapters, const char* name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return adapters[static_cast<std::size_t>(found - names.begin())];
    names.emplace_back(name);
    return adapters.emplace_back();
}

std::vector<unsigned char> HardwareAddress(const sockaddr& address) {
    const auto& link = reinterpret_cast<const sockaddr_ll&>(address);
    const std::size_t length = std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr);
    return {link.sll_addr, link.sll_addr + length};
}

std::string Ipv4Text(const sockaddr& address) {
    const auto& ip = reinterpret_cast<const sockaddr_in&>(address);
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &ip.sin_addr, text, sizeof text) != nullptr ? text : "";
}

} // namespace

std::vector<NetworkAdapter> ListNetworkAdapters() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);
    std::vector<std::string> names;
    std::vector<NetworkAdapter> adapters;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_PACKET && family != AF_INET) continue;
        NetworkAdapter& adapter = AdapterNamed(names, adapters, entry->ifa_name);
        if (family == AF_PACKET)
            adapter.hardware = HardwareAddress(*entry->ifa_addr);
        else if (adapter.firstAddress.empty())
            adapter.firstAddress = Ipv4Text(*entry->ifa_addr);
    }
    return adapters;
}

std::string MachineAddress(const std::vector<NetworkAdapter>& adapters) {
    const auto local = std::find_if(adapters.rbegin(), adapters.rend(), [](const NetworkAdapter& adapter) {
        return adapter.firstAddress.starts_with("192");
    });
    if (local != adapters.rend()) return SixBytes(local->hardware, ':');
    uuid_t uuid;
    uuid_generate_time(uuid);
    return SixBytes(std::span<const unsigned char>(uuid).subspan(10), '-');
}

std::string MachineAddress() { return MachineAddress(ListNetworkAdapters()); }

} // namespace kelo
