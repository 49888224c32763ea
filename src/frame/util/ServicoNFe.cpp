#include "frame/util/ServicoNFe.h"

QString RetornaWS(const QString& uf)
{
    bool ok = false;
    const int codigo = uf.trimmed().toInt(&ok);
    if (!ok)
        return {};
    // The authorisers as the NF-e portal lists them today: ten states run their own, Maranhão is
    // served by the national virtual one (SVAN), every other state by Rio Grande do Sul's (SVRS).
    switch (codigo) {
    case 11: case 12: case 14: case 15: case 16: case 17: case 22: case 23: case 24: case 25: case 27: case 28:
    case 32: case 33: case 42: case 53:
        return QStringLiteral("SVRS");
    case 21: return QStringLiteral("SVAN");
    case 13: return QStringLiteral("AM");
    case 26: return QStringLiteral("PE");
    case 29: return QStringLiteral("BA");
    case 31: return QStringLiteral("MG");
    case 35: return QStringLiteral("SP");
    case 41: return QStringLiteral("PR");
    case 43: return QStringLiteral("RS");
    case 50: return QStringLiteral("MS");
    case 51: return QStringLiteral("MT");
    case 52: return QStringLiteral("GO");
    default: return {};
    }
}
