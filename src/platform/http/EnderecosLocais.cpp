/*
 * Walks the system's interface list and keeps the IPv4 addresses of those that are up; a failed
 * query gives an empty list.
 */
#include "platform/http/EnderecosLocais.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace zv::rede {

std::vector<EnderecoLocal> enderecosIPv4()
{
    std::vector<EnderecoLocal> r;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0)
        return r;
    for (const ifaddrs* i = lista; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test comes first.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP))
            continue;
        const in_addr a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
        char texto[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &a, texto, sizeof texto))
            continue;
        r.push_back({QString::fromLatin1(texto), (ntohl(a.s_addr) >> 24) == 127});
    }
    freeifaddrs(lista);
    return r;
}

} // namespace zv::rede
