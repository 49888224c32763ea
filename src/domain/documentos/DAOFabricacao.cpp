#include "domain/documentos/DAOFabricacao.h"

#include "domain/documentos/DAOLancto.h"

void TDAOFabricacao::insereLancto(const QSqlDatabase& db, const TLanctoFabricacao& l)
{
    static const QStringList colunas = {QStringLiteral("dtEmissao"), QStringLiteral("vlValor"),
                                        QStringLiteral("dsUf"),      QStringLiteral("cdTipo"),
                                        QStringLiteral("nrParcelas"), QStringLiteral("vlvalorProd")};
    TLinhaLancto r = TDAOLancto::comChave(l.chave);
    r.dtEmissao = l.dtEmissao;
    r.vlValor = l.vlValor;
    r.dsUf = QStringLiteral("SE");
    r.cdTipo = 22;
    r.nrParcelas = 0;
    r.vlvalorProd = l.vlValorProd;
    TDAOLancto::insere(db, r, colunas);
}

void TDAOFabricacao::insereItens(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TItemFabricacao>& itens)
{
    // Both rows move stock (fl_Estoque 1: the made product in, each component out) and keep the
    // stock they found, as the stock statement and the stock by period read them.
    static const QStringList produto = {QStringLiteral("cdProduto"), QStringLiteral("vlUnitario"), QStringLiteral("nrQtd"),
                                        QStringLiteral("nrCustoAquisicao"), QStringLiteral("CONV_QTD"),
                                        QStringLiteral("fl_Estoque"), QStringLiteral("nrQtdReal_Anterior")};
    static const QStringList item = {QStringLiteral("cdProduto"), QStringLiteral("vlUnitario"), QStringLiteral("nrQtd"),
                                     QStringLiteral("dsnumserie"), QStringLiteral("fl_Estoque"),
                                     QStringLiteral("nrQtdReal_Anterior")};
    // One item per statement: a failure names the item it stopped at, and nothing before it stays
    // once the caller's transaction rolls back.
    for (const TItemFabricacao& i : itens) {
        TLinhaIteLcto r;
        r.dsLancamento = chave.dsLancamento;
        r.cdPessoa = chave.cdPessoa;
        r.dsStatus = chave.dsStatus;
        r.cdIteLcto = QString::number(i.cdIteLcto);
        r.cdProduto = i.cdProduto;
        r.vlUnitario = i.vlUnitario;
        r.nrQtd = i.nrQtd;
        r.fl_Estoque = 1;
        r.nrQtdReal_Anterior = i.nrQtdReal_Anterior;
        if (i.cdIteLcto == 0) {
            r.nrCustoAquisicao = i.nrCustoAquisicao;
            r.CONV_QTD = i.rendimento;
        } else {
            r.dsnumserie = QStringLiteral("1");
        }
        TDAOIteLcto::insere(db, {r}, i.cdIteLcto == 0 ? produto : item);
    }
}
