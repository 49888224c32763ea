#pragma once
// The machine's own network addresses.
#include <QString>
#include <vector>

namespace zv::rede {

struct EnderecoLocal {
    QString ip;            // dotted form, "192.168.0.10"
    bool loopback = false; // 127.0.0.0/8
};

// The IPv4 addresses of the interfaces that are up, in the system's order (getifaddrs).
std::vector<EnderecoLocal> enderecosIPv4();

} // namespace zv::rede
