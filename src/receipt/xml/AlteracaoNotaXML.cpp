/*
 * Turns receipt items into change records and writes them as a text file of JSON objects. doItem
 * copies the values out of an item, json serialises one record, and gravaAlteracoesNota writes the
 * whole list in a single replacement of the file.
 */
#include "receipt/xml/AlteracaoNotaXML.h"

#include "domain/filiais/EscritorJson.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"

#include <QSaveFile>

namespace zv::recebimento {

TAlteracaoNotaXML TAlteracaoNotaXML::doItem(const TItensEntrada& it)
{
    TAlteracaoNotaXML a;
    // An item without a product is still recorded, with product code 0.
    a.setcdProduto(it.produto() ? it.produto()->cdProduto() : 0);
    a.setmvast(it.percMVAST().paraDouble());
    a.setcfop(it.cfop());
    a.setprecoVarejo(it.vlVarejo().paraDouble());
    a.setprecoAtacado(it.vlAtacado().paraDouble());
    a.setmarkupVarejo(it.markupV());
    a.setmarkupAtacado(it.markupA());
    a.setfatorConversao(it.fatorConversao());
    return a;
}

QByteArray TAlteracaoNotaXML::json() const
{
    zv::filiais::EscritorJson e;
    e.iniciaObjeto();
    // Each membro is followed at once by its valor; the order of these pairs is the order in the
    // file.
    e.membro("mvast");
    e.valor(m_mvast);
    e.membro("fatorConversao");
    e.valor(m_fatorConversao);
    e.membro("markupVarejo");
    e.valor(m_markupVarejo);
    e.membro("cfop");
    e.valor(m_cfop);
    e.membro("markupAtacado");
    e.valor(m_markupAtacado);
    e.membro("cdProduto");
    e.valor(m_cdProduto);
    e.membro("precoVarejo");
    e.valor(m_precoVarejo);
    e.membro("precoAtacado");
    e.valor(m_precoAtacado);
    e.terminaObjeto();
    return e.texto();
}

QString arquivoAlteracaoNota() { return zv::pastas::arquivo(QStringLiteral("AlteracaoNotaEntrada.txt")); }

void gravaAlteracoesNota(const QList<TAlteracaoNotaXML>& registros, const QString& arquivo)
{
    // QSaveFile writes to a temporary file and puts it in place only at commit, so leaving by an
    // exception before that keeps the old file.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
    for (const TAlteracaoNotaXML& r : registros) {
        // The results of the writes need no check here: QSaveFile remembers a write error and
        // commit then returns false. An empty list gives an empty file.
        f.write(r.json());
        f.write("\r\n");
    }
    if (!f.commit())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString());
}

} // namespace zv::recebimento
