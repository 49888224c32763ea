#include "reports/sales/acompanhamento/Aparelhos.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"

namespace zv::relvendas {

ConsultaPreparada consultaAparelhos(bool ativacoes, const QDate& inicio, const QDate& fim)
{
    ConsultaPreparada c;
    if (ativacoes) {
        c << QStringLiteral("SELECT dtData AS dtEmissao, dsLancamento AS cdProduto, vlvalor AS vlUnitario, cdTipo AS dsNumSerie,")
          << QStringLiteral(" cdTipo AS dsReferencia, cdTipo AS nmProduto, vlvalor AS vlCompra")
          << QStringLiteral(" FROM Ativacao WHERE dtData >= :DTE1 AND dtData <= :DTE2")
          // Ties of one day and kind by launch, then by key: one order on both engines.
          << QStringLiteral(" ORDER BY dtData NULLS FIRST, cdTipo NULLS FIRST, dsLancamento NULLS FIRST, cdAtivacao");
    } else {
        c << QStringLiteral("SELECT L.dtEmissao, I.cdProduto, P.cdFabricante, P.nmProduto, L.vlValor, I.vlUnitario, P.vlCompra,")
          << QStringLiteral(" P.dsReferencia, I.dsNumSerie")
          << QStringLiteral(" FROM Lancto L JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa")
          << QStringLiteral("  AND I.dsStatus = L.dsStatus")
          << QStringLiteral(" JOIN Pessoa C ON C.cdPessoa = L.cdPessoa JOIN Produto P ON P.cdProduto = I.cdProduto")
          << QStringLiteral(" JOIN Grupo G ON G.cdGrupo = P.cdGrupo")
          // A device sold is a live line of a live sale: a sale cancelled as a whole marks only its
          // launch.
          << QStringLiteral(" WHERE L.dtEmissao >= :DTE1 AND L.dtEmissao <= :DTE2 AND I.dsCancelado IS NULL AND ")
                 + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal)
          // The group's name in any case and with or without accents, as the store typed it.
          << QStringLiteral("  AND zv_fold(G.nmGrupo) = 'celular' AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I"))
          << QStringLiteral(" ORDER BY L.dtEmissao NULLS FIRST, zv_ordem(P.nmProduto), I.cdProduto NULLS FIRST, L.dsLancamento, L.cdPessoa, ")
                 + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    }
    c.param(QStringLiteral("DTE1"), inicio).param(QStringLiteral("DTE2"), fim);
    return c;
}

QString nomeTipoAtivacao(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Ativação Pré");
    case 2: return QStringLiteral("Troca");
    default: return QStringLiteral("Ativação Pós");
    }
}

} // namespace zv::relvendas
