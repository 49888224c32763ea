#include "fiscal/nfe/DistribuicaoNfe.h"

#include "fiscal/nfe/ConfiguracaoNfe.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "platform/nfe/NfeUtil.h"

#include <QDir>

namespace zv::fiscal {

ResultadoDistribuicao geraXmlDistribuicao(const QByteArray& xmlPedido, const QString& nome, const QDate& data)
{
    ResultadoDistribuicao r;
    const QByteArray xml = zv::nfe::criaNfeUtil()->GerarXmlDistribuicao(contextoNfe(), xmlPedido, r.mensagem);
    if (!xml.isEmpty())
        r.arquivo = gravaXml(QDir(raizXmlNfe()).filePath(QStringLiteral("Distribuição/") + pastaMes(data)), nome, xml);
    return r;
}

} // namespace zv::fiscal
