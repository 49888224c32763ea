#include "domain/cartao/DAODocumentoCartao.h"

#include "domain/documentos/DAOLancto.h"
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
    static const QStringList colunas = {
        QStringLiteral("cdComissao"), QStringLiteral("dtEmissao"),   QStringLiteral("nrParcelas"), QStringLiteral("vlValor"),
        QStringLiteral("dsUf"),       QStringLiteral("cdTipo"),      QStringLiteral("vlDesconto"), QStringLiteral("vlAcrescimo"),
        QStringLiteral("vlComissao"), QStringLiteral("cdConvenio"),  QStringLiteral("dsFlag"),     QStringLiteral("cdTipoCartao")};
    TLinhaLancto l = TDAOLancto::comChave({doc.dsLancamento, doc.cdCartao, doc.dsStatus});
    l.cdComissao = doc.cdComissao;
    l.dtEmissao = doc.dtEmissao;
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
    const QVariant zero = zv::Currency().paraVariant();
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
