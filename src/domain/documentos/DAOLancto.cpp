// The column maps of Lancto and IteLcto and their writes: one INSERT text per table, built from
// the columns each path names.
#include "domain/documentos/DAOLancto.h"

#include "domain/documentos/ColunasDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"

#include <vector>

using zv::dominio::documentos::MapaColunas;
using zv::dominio::documentos::executaPorChave;
using zv::dominio::documentos::PorChave;

namespace {

#define ZV_COLUNA(membro) ZV_COLUNA_DOCUMENTO(TLinhaLancto, membro)

const MapaColunas<TLinhaLancto>& mapaLancto()
{
    static const MapaColunas<TLinhaLancto> mapa(
        QStringLiteral("Lancto"),
        {ZV_COLUNA(dsLancamento), ZV_COLUNA(cdPessoa), ZV_COLUNA(dsStatus), ZV_COLUNA(cdComissao), ZV_COLUNA(dtEmissao),
         ZV_COLUNA(Dt_Efefiva_E_S), ZV_COLUNA(dtDataHora), ZV_COLUNA(nrParcelas), ZV_COLUNA(vlValor), ZV_COLUNA(dsUf),
         ZV_COLUNA(cdTipo), ZV_COLUNA(vlDesconto), ZV_COLUNA(vlAcrescimo), ZV_COLUNA(vlComissao), ZV_COLUNA(cdConvenio),
         ZV_COLUNA(dsFlag), ZV_COLUNA(cdCobranca), ZV_COLUNA(dsObs), ZV_COLUNA(cdTipoCartao), ZV_COLUNA(IND_PGTO),
         ZV_COLUNA(dsCFOP), ZV_COLUNA(NotaDePedido), ZV_COLUNA(dsLancamento_1), ZV_COLUNA(nrChvAcesso),
         ZV_COLUNA(nrProtocolo), ZV_COLUNA(vlFreteConhecimento), ZV_COLUNA(cdPaciente), ZV_COLUNA(cdMedico),
         ZV_COLUNA(cdConvenio_H), ZV_COLUNA(dtMaterial), ZV_COLUNA(nrBaseCalculoIcms), ZV_COLUNA(nrValorIcms),
         ZV_COLUNA(vlIcmsDesonerado), ZV_COLUNA(nrBaseIcmsSub), ZV_COLUNA(nrIcmsSub), ZV_COLUNA(nrAliquotaIcms),
         ZV_COLUNA(vlFrete), ZV_COLUNA(nrFrete), ZV_COLUNA(vlvalorProd), ZV_COLUNA(CFOP_Estendido), ZV_COLUNA(AIDF),
         ZV_COLUNA(dsSerie), ZV_COLUNA(dsModelo), ZV_COLUNA(vlIpi_Nota), ZV_COLUNA(vlDesPAcessorias), ZV_COLUNA(vlSeguro),
         ZV_COLUNA(vlPIS), ZV_COLUNA(vlCOFINS), ZV_COLUNA(Codigo_Municipio), ZV_COLUNA(dsDocContabil),
         ZV_COLUNA(dsEmitente), ZV_COLUNA(NrCod_Sit), ZV_COLUNA(nrPedidoCompra), ZV_COLUNA(dsCancelado),
         ZV_COLUNA(dtCancelamento), ZV_COLUNA(cdImpresso), ZV_COLUNA(dsUsuario), ZV_COLUNA(dtAlteracao),
         ZV_COLUNA(nrReciboCredito)},
        3);
    return mapa;
}

#undef ZV_COLUNA
#define ZV_COLUNA(membro) ZV_COLUNA_DOCUMENTO(TLinhaIteLcto, membro)

const MapaColunas<TLinhaIteLcto>& mapaIteLcto()
{
    static const MapaColunas<TLinhaIteLcto> mapa(
        QStringLiteral("IteLcto"),
        {ZV_COLUNA(dsLancamento), ZV_COLUNA(cdPessoa), ZV_COLUNA(dsStatus), ZV_COLUNA(cdIteLcto), ZV_COLUNA(cdProduto),
         ZV_COLUNA(nrQtd), ZV_COLUNA(vlUnitario), ZV_COLUNA(vlUnitario_Desc), ZV_COLUNA(vlUnitario_Bruto), ZV_COLUNA(nrLote),
         ZV_COLUNA(dsValidade), ZV_COLUNA(dsCFOP), ZV_COLUNA(CFOP_Estendido), ZV_COLUNA(vlCompra),
         ZV_COLUNA(nrCustoAquisicao), ZV_COLUNA(nrCustoVenda), ZV_COLUNA(nrvalorDesconto), ZV_COLUNA(fl_Estoque),
         ZV_COLUNA(dsCancelado), ZV_COLUNA(dsServico), ZV_COLUNA(dsnumserie), ZV_COLUNA(id_Entrega),
         ZV_COLUNA(nrQtdReal_Anterior), ZV_COLUNA(nrSaldoConsignado), ZV_COLUNA(dsNotaConsignado),
         ZV_COLUNA(nrNumeroItem), ZV_COLUNA(nrBaseCalculoIcms), ZV_COLUNA(VLICMS), ZV_COLUNA(nrBaseIcmsSub),
         ZV_COLUNA(nrValorIpi), ZV_COLUNA(nrAliquotaIcms), ZV_COLUNA(nrAliquotaIpi), ZV_COLUNA(vlFrete),
         ZV_COLUNA(vlMargem_Varejo), ZV_COLUNA(vlAtacado), ZV_COLUNA(vlMargem_Atacado), ZV_COLUNA(vlVarejo),
         ZV_COLUNA(nrAliquota_ICMS_SUB), ZV_COLUNA(VlICMS_ST), ZV_COLUNA(MVAST), ZV_COLUNA(CONV_QTD),
         ZV_COLUNA(CONV_CADA_EMBALAGEM), ZV_COLUNA(CONV_UND), ZV_COLUNA(CONV_PRECO_EMB), ZV_COLUNA(nrAliq_Pis),
         ZV_COLUNA(nrAliq_Cofins), ZV_COLUNA(dsPis_CST), ZV_COLUNA(dsCofins_CST), ZV_COLUNA(vlPis), ZV_COLUNA(vlCofins),
         ZV_COLUNA(dsCST), ZV_COLUNA(RED_BC), ZV_COLUNA(dsIPI_CST), ZV_COLUNA(nrBase_IPI), ZV_COLUNA(RED_BCST),
         ZV_COLUNA(vlDespAcessorias), ZV_COLUNA(vlUnitarioSintegra), ZV_COLUNA(vlSeguro), ZV_COLUNA(BCpis),
         ZV_COLUNA(BCCOFINS), ZV_COLUNA(vlIcmsDesonerado), ZV_COLUNA(vlFCP_OP), ZV_COLUNA(vlFCP_ST), ZV_COLUNA(vlFCP_RET),
         ZV_COLUNA(vlSimplesNacional)},
        4);
    return mapa;
}

#undef ZV_COLUNA

const QString kOndeLancto = QStringLiteral(" WHERE dsLancamento = :dsLancamento AND cdPessoa = :cdPessoa AND dsStatus = :dsStatus");

} // namespace

const QStringList& TDAOLancto::colunas() { return mapaLancto().nomes(); }

QList<std::pair<QString, QVariant>> TDAOLancto::valores(const TLinhaLancto& l, const QStringList& colunas)
{
    return mapaLancto().valores(l, colunas);
}

void TDAOLancto::insere(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas)
{
    const QStringList todas = mapaLancto().comChave(colunas);
    const auto [nomes, marcas] = mapaLancto().insercao(todas);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Lancto (%1) VALUES (%2)").arg(nomes, marcas));
    for (const auto& [nome, valor] : mapaLancto().valores(l, todas))
        q.param(nome, valor);
    q.executa();
}

int TDAOLancto::altera(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas)
{
    return mapaLancto().altera(db, l, colunas);
}

std::optional<TLinhaLancto> TDAOLancto::le(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Lancto").arg(colunas().join(QStringLiteral(", "))) + kOndeLancto);
    q.executa({{"dsLancamento", chave.dsLancamento}, {"cdPessoa", chave.cdPessoa}, {"dsStatus", chave.dsStatus}});
    if (!q.proxima())
        return std::nullopt;
    return mapaLancto().le(q);
}

TLinhaLancto TDAOLancto::comChave(const TChaveDocumento& chave)
{
    TLinhaLancto l;
    l.dsLancamento = chave.dsLancamento;
    l.cdPessoa = chave.cdPessoa;
    l.dsStatus = chave.dsStatus;
    return l;
}

const QStringList& TDAOIteLcto::colunas() { return mapaIteLcto().nomes(); }

QList<std::pair<QString, QVariant>> TDAOIteLcto::valores(const TLinhaIteLcto& l, const QStringList& colunas)
{
    return mapaIteLcto().valores(l, colunas);
}

void TDAOIteLcto::insere(const QSqlDatabase& db, const QList<TLinhaIteLcto>& linhas, const QStringList& colunas)
{
    if (linhas.isEmpty())
        return;
    const QStringList todas = mapaIteLcto().comChave(colunas);
    const auto entradas = mapaIteLcto().entradas(todas);
    std::vector<QVariantList> valores;
    valores.reserve(size_t(linhas.size()));
    for (const TLinhaIteLcto& l : linhas) {
        QVariantList v;
        v.reserve(entradas.size());
        for (const auto* c : entradas)
            v << c->valor(l);
        valores.push_back(std::move(v));
    }
    zv::db::insereEmLote(db, QStringLiteral("IteLcto"), todas, valores);
}

int TDAOIteLcto::altera(const QSqlDatabase& db, const TLinhaIteLcto& l, const QStringList& colunas)
{
    return mapaIteLcto().altera(db, l, colunas);
}

QList<TLinhaIteLcto> TDAOIteLcto::le(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM IteLcto").arg(colunas().join(QStringLiteral(", "))) + kOndeLancto +
                               QStringLiteral(" ORDER BY LENGTH(cdIteLcto), cdIteLcto"));
    q.executa({{"dsLancamento", chave.dsLancamento}, {"cdPessoa", chave.cdPessoa}, {"dsStatus", chave.dsStatus}});
    QList<TLinhaIteLcto> r;
    while (q.proxima())
        r << mapaIteLcto().le(q);
    return r;
}

int TDAOLancto::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                  const QList<std::pair<QString, QVariant>>& valores)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM Lancto") + PorChave + condicao, chave, valores);
}

int TDAOLancto::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    return executaPorChave(db, QStringLiteral("UPDATE Lancto SET cdPessoa = :NOVA") + PorChave, chave,
                           {{QStringLiteral("NOVA"), novaPessoa}});
}

int TDAOLancto::marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                               const QString& justificativa)
{
    // COALESCE: a launch never cancelled has dsCancelado NULL, and NULL <> 'S' is not true.
    return executaPorChave(db,
                           QStringLiteral("UPDATE Lancto SET dsCancelado = 'S', dtCancelamento = :D, dsObs = :OBS") + PorChave
                               + QStringLiteral(" AND COALESCE(dsCancelado, 'N') <> 'S'"),
                           chave, {{QStringLiteral("D"), momento}, {QStringLiteral("OBS"), justificativa}});
}

int TDAOLancto::desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    return zv::db::executa(db, QStringLiteral("UPDATE Lancto SET dsLancamento_1 = NULL, dsCancelado = NULL WHERE dsLancamento = :L "
                                              "AND cdPessoa = :P AND dsStatus IN ('F', 'G', 'K', 'H', 'Q', 'R')"),
                           {{"L", dsLancamento}, {"P", cdPessoa}});
}

int TDAOLancto::excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Lancto WHERE dsLancamento_1 = :L AND cdMedico = :F AND dsStatus = 'A'"),
                           {{"L", dsLancamento}, {"F", cdFornecedor}});
}

int TDAOLancto::mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& chave, int cartaoAtual, int novoCartao,
                             const QDate& emissao)
{
    // The card owes the document instead of the person: the key's person stays, the card is matched.
    QString sql = QStringLiteral("UPDATE Lancto SET cdConvenio = :NOVO WHERE cdConvenio = :ATUAL"
                                 " AND dsLancamento = :LANCAMENTO AND dsStatus = :STATUS");
    if (emissao.isValid())
        sql += QStringLiteral(" AND dtEmissao = :EMISSAO");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("NOVO"), novoCartao)
        .param(QStringLiteral("ATUAL"), cartaoAtual)
        .param(QStringLiteral("LANCAMENTO"), chave.dsLancamento)
        .param(QStringLiteral("STATUS"), chave.dsStatus);
    if (emissao.isValid())
        q.param(QStringLiteral("EMISSAO"), emissao);
    q.executa();
    return q.linhasAfetadas();
}

void TDAOLancto::excluiAjustesAte(const QSqlDatabase& db, const QDate& corte)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Lancto WHERE dsStatus IN ('S', 'T', '6', '7', '+', '-') AND dtEmissao <= :DATA1"),
                    {{"DATA1", corte}});
}

int TDAOLancto::marcaNotaCancelada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QStringList& tipos)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Lancto SET NrCod_Sit = 2 WHERE dsLancamento = :LANCTO AND cdPessoa = :PESSOA "
                                          "AND dsStatus ")
                               + zv::db::marcasIn(QStringLiteral("TIPO"), tipos.size()));
    q.param(QStringLiteral("LANCTO"), dsLancamento).param(QStringLiteral("PESSOA"), cdPessoa).paramLista(QStringLiteral("TIPO"), tipos);
    q.executa();
    return q.linhasAfetadas();
}

int TDAOLancto::marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipoCartao)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Lancto SET cdTipoCartao = :TIPO WHERE dsLancamento = :LANCAMENTO"
                                          " AND cdPessoa = :PESSOA"));
    q.executa({{"TIPO", cdTipoCartao}, {"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}});
    return q.linhasAfetadas();
}

int TDAOIteLcto::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                   const QList<std::pair<QString, QVariant>>& valores)
{
    return executaPorChave(db, QStringLiteral("DELETE FROM IteLcto") + PorChave + condicao, chave, valores);
}

int TDAOIteLcto::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    return executaPorChave(db, QStringLiteral("UPDATE IteLcto SET cdPessoa = :NOVA") + PorChave, chave,
                           {{QStringLiteral("NOVA"), novaPessoa}});
}

QStringList TDAOLancto::textosNumeracao(const QString& chave)
{
    return {QStringLiteral("UPDATE Lancto SET dsLancamento = :valor") + chave,
            QStringLiteral("UPDATE IteLcto SET dsLancamento = :valor") + chave};
}
