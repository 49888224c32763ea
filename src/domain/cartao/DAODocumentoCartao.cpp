#include "domain/cartao/DAODocumentoCartao.h"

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
    zv::db::Consulta q(db, QStringLiteral(
        "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento,"
        " vlAcrescimo, vlDesconto, vlAmortizado, dsObservacao)"
        " VALUES (:LANCAMENTO, :PESSOA, :STATUS, :NUMERO, :DOCUMENTO, :VALOR, :VENCIMENTO, :ACRESCIMO, :DESCONTO,"
        " :AMORTIZADO, :OBS)"));
    for (const TParcelaDocumentoCartao& p : doc.parcelas)
        q.executa({{"LANCAMENTO", doc.dsLancamento},
                   {"PESSOA", doc.cdCartao},
                   {"STATUS", doc.dsStatus},
                   {"NUMERO", p.nrParcela},
                   {"DOCUMENTO", p.dsDocumento},
                   {"VALOR", p.vlValor.paraVariant()},
                   {"VENCIMENTO", p.dtVencimento},
                   {"ACRESCIMO", zero},
                   {"DESCONTO", p.vlDesconto.paraVariant()},
                   {"AMORTIZADO", zero},
                   {"OBS", p.dsObservacao}});
}
