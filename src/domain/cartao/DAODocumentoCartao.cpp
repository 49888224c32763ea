/*
 * Stores a card document as one Lancto row and its Parcela rows, tied together by the same number,
 * person and status. The key test runs its own SQL, while the row writes and the card-type mark go
 * through TDAOLancto and TDAOParcela. The insert does not test the key itself, so existe is the
 * call that tells beforehand whether it is taken.
 */
#include "domain/cartao/DAODocumentoCartao.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "platform/db/Consulta.h"

using zv::dominio::TDocumentoCartao;
using zv::dominio::TParcelaDocumentoCartao;

bool TDAODocumentoCartao::existe(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                 const QString& dsStatus)
{
    // All three parts must match: a launch stored with status "B" does not take the key of an "A"
    // document.
    zv::db::Consulta q(db, QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA"
                                          " AND dsStatus = :STATUS"));
    q.executa({{"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}, {"STATUS", dsStatus}});
    return q.proxima();
}

int TDAODocumentoCartao::marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                         int cdTipoCartao)
{
    return TDAOLancto::marcaTipoCartao(db, dsLancamento, cdPessoa, cdTipoCartao);
}

void TDAODocumentoCartao::insere(const QSqlDatabase& db, const TDocumentoCartao& doc)
{
    // The columns beyond the key, each given a value below; another field set on `l` needs its
    // column here too.
    static const QStringList colunas = {
        QStringLiteral("cdComissao"), QStringLiteral("dtEmissao"),   QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),
        QStringLiteral("dsUf"),       QStringLiteral("cdTipo"),      QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo"),
        QStringLiteral("vlComissao"), QStringLiteral("cdConvenio"),  QStringLiteral("dsFlag"),     QStringLiteral("cdTipoCartao")};
    TLinhaLancto l = TDAOLancto::comChave({doc.dsLancamento, doc.cdCartao, doc.dsStatus});
    l.cdComissao = doc.cdComissao;
    l.dtEmissao = doc.dtEmissao;
    // The header holds the count, whereas nrParcelas in a Parcela row is that instalment's own
    // number.
    l.nrParcelas = int(doc.parcelas.size());
    l.vlValor = doc.vlValor;
    l.dsUf = QStringLiteral("SE");
    l.cdTipo = doc.cdTipo;
    l.vlDesconto = doc.vlDesconto;
    l.vlAcrescimo = l.vlComissao = zv::Currency();
    l.cdConvenio = doc.cdCartao;
    l.dsFlag = QStringLiteral("1");
    l.cdTipoCartao = doc.cdTipoCartao;
    TDAOLancto::insere(db, l, colunas);
    QList<TLinhaParcela> linhas;
    for (const TParcelaDocumentoCartao& p : doc.parcelas) {
        TLinhaParcela l;
        l.dsLancamento = doc.dsLancamento;
        l.cdPessoa = doc.cdCartao;
        l.dsStatus = doc.dsStatus;
        l.nrParcelas = p.nrParcela;
        l.dsDocumento = p.dsDocumento;
        l.vlValor = p.vlValor;
        l.dtVencimento = p.dtVencimento;
        l.vlDesconto = p.vlDesconto;
        l.dsObservacao = p.dsObservacao;
        linhas.append(l);
    }
    // Nothing above sets dtPagamento, so it is kept out of the columns written.
    TDAOParcela::insere(db, linhas, TDAOParcela::ColunasSem({QStringLiteral("dtPagamento")}));
}
