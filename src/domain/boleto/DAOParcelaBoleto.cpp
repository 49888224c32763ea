#include "domain/boleto/DAOParcelaBoleto.h"

#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/ParcelaListada.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

using zv::db::Consulta;

namespace {

// Data-access errors reach the rules class with their own message.
template <class F>
auto repassaParcela(F&& corpo) -> decltype(corpo())
{
    try {
        return corpo();
    } catch (const zv::Erro&) {
        throw;
    } catch (const std::exception& e) {
        throw zv::Erro(zv::mensagemDe(e));
    }
}

// Instalments of the customer's open launches not charged to a card administrator, still open.
QString sqlParcelasBoleto()
{
    return QStringLiteral(
               "SELECT A.dsLancamento, A.nrParcelas, A.dtVencimento, L.dsStatus, A.dsDocumento, L.dtEmissao, "
               "L.vlAcrescimo AS acrescimoLancto, A.vlDesconto, COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) AS valor, "
               "A.vlAmortizado, %1 AS saldo, A.dsBoleto, A.dsObservacao, %2 "
               "FROM Parcela A INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa "
               "AND L.dsStatus = A.dsStatus INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
               "INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
               "WHERE L.dsStatus IN ('E', 'X', 'F', 'B', 'Q') AND L.dsCancelado IS NULL AND P.Ser IN ('C', 'I') "
               "AND L.cdConvenio IS NULL AND P.cdPessoa = :CDPESSOA AND %1 > 0")
        .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("A")), zv::dominio::sqlColunasListada(QStringLiteral("A")));
}

TParcela parcelaDaLinha(const Consulta& q, const TCliente& cliente)
{
    TParcela p;
    p.setlancamento(q.valor(QStringLiteral("dsLancamento")).toString());
    p.setpessoa(static_cast<const TPessoa&>(cliente));
    p.setdsStatus(q.valor(QStringLiteral("dsStatus")).toString());
    p.setdocumento(q.valor(QStringLiteral("dsDocumento")).toString());
    p.setemissao(zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date());
    p.setvencimento(zv::db::momentoDe(q.valor(QStringLiteral("dtVencimento"))).date());
    p.setacrescimo(zv::Currency::deVariant(q.valor(QStringLiteral("acrescimoLancto"))));
    p.setdesconto(zv::Currency::deVariant(q.valor(QStringLiteral("vlDesconto"))));
    p.setvalor(zv::Currency::deVariant(q.valor(QStringLiteral("valor"))));
    p.setamortizado(zv::Currency::deVariant(q.valor(QStringLiteral("vlAmortizado"))));
    p.setsaldo(zv::Currency::deVariant(q.valor(QStringLiteral("saldo"))));
    p.setnumeroBoleto(q.valor(QStringLiteral("dsBoleto")).toString());
    p.setparcela(q.valor(QStringLiteral("nrParcelas")).toString());
    p.setobservacao(q.valor(QStringLiteral("dsObservacao")).toString());
    p.setselecionadaParaBoleto(false);
    p.setlistada(zv::dominio::parcelaListada(q));
    return p;
}

} // namespace

QList<TParcela> TDAOParcelaBoleto::getParcelas(const QSqlDatabase& db, const TCliente& cliente, const QDate& dtInicial,
                                         const QDate& dtFinal, TTipoParcela tipoParcela, const QString& dsLancamento,
                                         const QString& dsDocumento)
{
    return repassaParcela([&] {
        QString sql = sqlParcelasBoleto() + QStringLiteral(" AND T.dsStatus = :TIPO AND A.dtVencimento BETWEEN :DTI AND :DTF");
        if (!dsLancamento.isEmpty())
            sql += QStringLiteral(" AND A.dsLancamento = :DSLANCAMENTO");
        if (!dsDocumento.isEmpty())
            sql += QStringLiteral(" AND A.dsDocumento = :DSDOCUMENTO");
        sql += QStringLiteral(" ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
        Consulta q(db, sql);
        q.params({{"CDPESSOA", cliente.codigo()},
                  {"TIPO", tipoParcela == TTipoParcela::tpReceber ? QStringLiteral("C") : QStringLiteral("D")},
                  {"DTI", dtInicial},
                  {"DTF", dtFinal}});
        if (!dsLancamento.isEmpty())
            q.param(QStringLiteral("DSLANCAMENTO"), dsLancamento);
        if (!dsDocumento.isEmpty())
            q.param(QStringLiteral("DSDOCUMENTO"), dsDocumento);
        q.executa();
        QList<TParcela> lista;
        while (q.proxima())
            lista.append(parcelaDaLinha(q, cliente));
        return lista;
    });
}

TParcela TDAOParcelaBoleto::getParcela(const QSqlDatabase& db, const TCliente& cliente, const QString& dsLancamento, int nrParcela)
{
    return repassaParcela([&] {
        Consulta q(db, sqlParcelasBoleto() + QStringLiteral(" AND A.dsLancamento = :DSLANCAMENTO AND A.nrParcelas = :NRPARCELA"));
        q.executa({{"CDPESSOA", cliente.codigo()}, {"DSLANCAMENTO", dsLancamento}, {"NRPARCELA", nrParcela}});
        return q.proxima() ? parcelaDaLinha(q, cliente) : TParcela();
    });
}

int TDAOParcelaBoleto::AtualizaNossoNumero(const QSqlDatabase& db, const TParcela& parcela, const QString& nossoNumero)
{
    return repassaParcela([&] {
        return TDAOParcela::gravaNossoNumero(
            db, {parcela.lancamento(), parcela.pessoa() ? parcela.pessoa()->codigo() : 0, parcela.dsStatus()},
            parcela.parcela().toInt(), cortaCaracteres(nossoNumero, 20));
    });
}

int TDAOParcelaBoleto::AtualizaNossoNumero(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                     const QString& dsDocumento, const QString& nossoNumero)
{
    return repassaParcela([&] {
        return TDAOParcela::gravaNossoNumeroDoDocumento(db, cdPessoa, dsLancamento, dsDocumento, cortaCaracteres(nossoNumero, 20));
    });
}

int TDAOParcelaBoleto::TrocaDocumento(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsStatus,
                                int nrParcela, const QString& novoDocumento)
{
    return repassaParcela([&] {
        return TDAOParcela::trocaDocumento(db, {dsLancamento, cdPessoa, dsStatus}, nrParcela,
                                           cortaCaracteres(novoDocumento.trimmed(), 15));
    });
}

int TDAOParcelaBoleto::AtualizaObservacao(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento,
                                    const QString& dsDocumento, const QString& observacao)
{
    return repassaParcela([&] {
        return TDAOParcela::gravaObservacao(db, cdPessoa, dsLancamento, dsDocumento, cortaCaracteres(observacao, 500));
    });
}

bool TDAOParcelaBoleto::numeroEmParcela(const QSqlDatabase& db, const QString& nossoNumero)
{
    return repassaParcela([&] {
        return zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Parcela WHERE dsBoleto = :NUMERO LIMIT 1"),
                               {{"NUMERO", nossoNumero.trimmed()}})
            .isValid();
    });
}

bool TDAOParcelaBoleto::VerificaSeParcelaEstaPaga(const QSqlDatabase& db, const QString& cdPessoa, const QString& nossoNumero,
                                            const QString& documento)
{
    return repassaParcela([&] {
        QString sql = QStringLiteral("SELECT 1 FROM Parcela WHERE dtPagamento IS NULL AND COALESCE(vlAmortizado, 0) < vlValor "
                                     "AND (dsBoleto = :NUMERO OR dsDocumento = :DOCUMENTO)");
        const QString pessoa = cdPessoa.trimmed();
        if (!pessoa.isEmpty())
            sql += QStringLiteral(" AND cdPessoa = :CDPESSOA");
        sql += QStringLiteral(" LIMIT 1");
        Consulta q(db, sql);
        q.params({{"NUMERO", nossoNumero}, {"DOCUMENTO", documento}});
        if (!pessoa.isEmpty())
            q.param(QStringLiteral("CDPESSOA"), pessoa.toInt());
        q.executa();
        return !q.proxima();
    });
}
