#include "domain/cartao/DAODocumentoCartao.h"

#include "domain/documentos/DAOParcela.h"
#include "platform/db/Consulta.h"

using zv::dominio::TDocumentoCartao;
using zv::dominio::TParcelaDocumentoCartao;

bool TDAODocumentoCartao::existe(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                 const QString& dsStatus)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA"
                                          " AND dsStatus = :STATUS"));
    q.executa({{"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}, {"STATUS", dsStatus}});
    return q.proxima();
}

int TDAODocumentoCartao::marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                         int cdTipoCartao)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Lancto SET cdTipoCartao = :TIPO WHERE dsLancamento = :LANCAMENTO"
                                          " AND cdPessoa = :PESSOA"));
    q.executa({{"TIPO", cdTipoCartao}, {"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}});
    return q.linhasAfetadas();
}

void TDAODocumentoCartao::insere(const QSqlDatabase& db, const TDocumentoCartao& doc)
{
    const QVariant zero = zv::Currency().paraVariant();
    zv::db::Consulta(db, QStringLiteral(
        "INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdComissao, dtEmissao, nrParcelas, vlValor, dsUf, cdTipo,"
        " vlDesconto, vlAcrescimo, vlComissao, cdConvenio, dsFlag, cdTipoCartao)"
        " VALUES (:LANCAMENTO, :PESSOA, :STATUS, :COMISSAO, :EMISSAO, :PARCELAS, :VALOR, 'SE', :TIPO, :DESCONTO,"
        " :ACRESCIMO, :VLCOMISSAO, :CONVENIO, '1', :TIPOCARTAO)"))
        .executa({{"LANCAMENTO", doc.dsLancamento},
                  {"PESSOA", doc.cdCartao},
                  {"STATUS", doc.dsStatus},
                  {"COMISSAO", doc.cdComissao},
                  {"EMISSAO", doc.dtEmissao},
                  {"PARCELAS", int(doc.parcelas.size())},
                  {"VALOR", doc.vlValor.paraVariant()},
                  {"TIPO", doc.cdTipo},
                  {"DESCONTO", doc.vlDesconto.paraVariant()},
                  {"ACRESCIMO", zero},
                  {"VLCOMISSAO", zero},
                  {"CONVENIO", doc.cdCartao},
                  {"TIPOCARTAO", doc.cdTipoCartao}});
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
    TDAOParcela::insere(db, linhas, TDAOParcela::ColunasSem({QStringLiteral("dtPagamento")}));
}
