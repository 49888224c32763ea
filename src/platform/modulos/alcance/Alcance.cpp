// The module zv_alcance: whether the internet is reachable, from the system's network information
// (Qt Network's backends). Built apart from the program and loaded on first use
// (platform/http/AlcanceInternet.cpp), so the program itself does not link Qt Network and the
// libraries behind it. Links Qt Core and Qt Network only.
#include <QNetworkInformation>
#include <QObject>

namespace {

bool alcancavel(QNetworkInformation::Reachability r)
{
    // Unknown counts as reachable: the look-ups then report their own failures.
    return r != QNetworkInformation::Reachability::Disconnected && r != QNetworkInformation::Reachability::Local
        && r != QNetworkInformation::Reachability::Site;
}

} // namespace

// Starts the watch (once; later calls only read the state): `aviso` hears each change of the
// state, on the event loop of the thread of the first call. Answers the state now (1 reachable,
// 0 not), or -1 where no backend can tell it.
extern "C" __attribute__((visibility("default"))) int zv_acompanha_alcance(void (*aviso)(int alcancavel))
{
    static bool acompanhando = false;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return -1;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!acompanhando && aviso) {
        acompanhando = true;
        QObject::connect(info, &QNetworkInformation::reachabilityChanged, info,
                         [aviso](QNetworkInformation::Reachability r) { aviso(alcancavel(r) ? 1 : 0); });
    }
    return alcancavel(info->reachability()) ? 1 : 0;
}
