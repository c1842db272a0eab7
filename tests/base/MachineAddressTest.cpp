#include "base/TraceLog.h"

#include <regex>

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace kelo {
namespace {

const std::regex kUuidNode("[0-9A-F]{2}(-[0-9A-F]{2}){5}");
const std::regex kHardware("[0-9A-F]{2}(:[0-9A-F]{2}){5}");

const std::vector<unsigned char> kFirst = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const std::vector<unsigned char> kSecond = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};

TEST(MachineAddress, PicksTheLastAdapterOnA192Network) {
    const struct {
        const char* name;
        std::vector<NetworkAdapter> adapters;
        const char* expected;
    } cases[] = {
        {"one", {{"192.168.1.10", kFirst}}, "00:1A:2B:3C:4D:5E"},
        {"last wins", {{"192.168.1.10", kFirst}, {"192.168.2.20", kSecond}}, "A0:B1:C2:D3:E4:F5"},
        {"later other network", {{"192.168.1.10", kFirst}, {"10.0.0.5", kSecond}}, "00:1A:2B:3C:4D:5E"},
        {"short address", {{"192.0.2.1", {0xAB, 0xCD}}}, "AB:CD:00:00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MachineAddress(c.adapters), c.expected) << c.name;
}

TEST(MachineAddress, FallsBackOnAUuidNodeWithDashes) {
    const struct {
        const char* name;
        std::vector<NetworkAdapter> adapters;
    } cases[] = {
        {"only 10.0.0.5", {{"10.0.0.5", kFirst}}},
        {"none", {}},
        {"193 and no address", {{"193.1.1.1", kFirst}, {"", kSecond}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(std::regex_match(MachineAddress(c.adapters), kUuidNode)) << c.name;
}

TEST(MachineAddress, ThisMachineGivesOneOfTheTwoForms) {
    for (const NetworkAdapter& adapter : ListNetworkAdapters()) {
        in_addr parsed{};
        EXPECT_TRUE(adapter.firstAddress.empty() || inet_pton(AF_INET, adapter.firstAddress.c_str(), &parsed) == 1)
            << adapter.firstAddress;
    }
    const std::string address = MachineAddress();
    EXPECT_TRUE(std::regex_match(address, kHardware) || std::regex_match(address, kUuidNode)) << address;
}

} // namespace
} // namespace kelo
