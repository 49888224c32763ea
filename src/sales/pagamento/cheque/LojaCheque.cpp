/*
 * Stores the cheques taken in a payment and serves the lookups around them. gravaCheques() checks
 * the whole list, then inserts it under one retried transaction and answers the new codes in the
 * order of the list. The received cheques of a sale are later found by note and person, the same
 * two values gravaCheques() wrote, to count those already moved or delete those still open. These
 * later calls open no transaction of their own.
 */
#include "sales/pagamento/cheque/LojaCheque.h"
#include "sales/pagamento/cheque/ValoresCheque.h"

#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

namespace zv::vendas {

// A bank code may have several rows, told apart by ContaCorrente; the one without an account is
// preferred. An unknown code gives an empty text.
QString TDAOCheque::nomeBanco(const QSqlDatabase& db, int cdBanco)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nmBanco FROM Banco WHERE cdBanco = :cdBanco ORDER BY ContaCorrente NULLS FIRST LIMIT 1"),
                           {{"cdBanco", cdBanco}})
        .toString();
}

// Each pair is name first, then code as text. The inner join leaves out a branch whose person does
// not exist.
QList<std::pair<QString, QString>> TDAOCheque::filiais(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.nmPessoa, F.cdPessoa FROM Filial F "
                                          "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa ORDER BY F.cdPessoa"));
    q.executa();
    QList<std::pair<QString, QString>> lista;
    while (q.proxima())
        lista.append({q.valor(0).toString(), q.valor(1).toString()});
    return lista;
}

namespace {
// A text cut to its column's width; an empty text is stored as null.
QVariant textoColuna(const QString& texto, int largura)
{
    const QString t = cortaCaracteres(texto.trimmed(), largura);
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// The whole text has to be a number: "0341" gives 341, while "" and "12a" give null and not 0.
QVariant longoOuNulo(const QString& texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

QList<qint64> TDAOCheque::gravaCheques(const QSqlDatabase& db, const QList<TCheque>& cheques, const Origem& origem,
                                       Gravacao modo)
{
    // The whole list is checked before the first insert, so a bad last cheque leaves nothing
    // written. Cheques are numbered from 1 for the refusal.
    for (int i = 0; i < cheques.size(); ++i)
        verificaCheque(cheques[i], i + 1);
    QList<qint64> codigos;
    // The code is held to 10 characters so that part of the name still fits: 10, a blank and 4 of
    // the name make 15.
    const QString usuario = cortaCaracteres(origem.cdUsuario.left(10) + QLatin1Char(' ') + origem.nmUsuario, 15);
    // A sale takes the execution date and a registration the station's own day; the date of change
    // below is the execution date in both.
    const QDate hoje = modo == Gravacao::Venda ? zv::db::Relogio::dataExecucao() : zv::db::Relogio::agoraEstacao().date();
    // Has to be asked before comRetentativa, because inside its block a transaction is already
    // open and the answer would say nothing about the caller.
    const bool propria = !zv::db::Transacao::aberta(db);
    zv::db::comRetentativa(db, [&] {
        // A retry starts the list again. Without this, a first try that failed on the second of
        // three cheques would leave its one code behind and the answer would hold four.
        codigos.clear();
        for (const TCheque& c : cheques) {
            // Taken inside the loop, after the previous cheque was inserted, so each key follows
            // the one before.
            const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("Cheque"), QStringLiteral("nrCodigo"));
            zv::db::Consulta q(db, QStringLiteral(
                "INSERT INTO Cheque (nrCodigo, dtCompensacao, vlCheque, dtCadastro, dsStatus, dsDeb_Cred, dsCheque, "
                "nrConta, dsMemo, dtBomPara, cdBanco, cdPessoa, dsComp, dsAgencia, CpfCnpj, dtAlteracao, dsUsuario, "
                "dsVendedor, dsCorrentista, dsNota, dsTel, dsSitCheque) VALUES (:CODIGO, :DTCOMP, :VLCHEQUE, "
                ":DTCADASTRO, :DSSTATUS, :DEB_CRED, :DSCHEQUE, :NRCONTA, :DSMEMO, :BOMPARA, :CDBANCO, :CDPESSOA, "
                ":DSCOMP, :DSAGENCIA, :CPFCNPJ, :DTALTERA, :DSUSUARIO, :dsVendedor, :dsCorrentista, :dsNota, "
                ":dsTel, NULL)"));
            // The cheque's single date fills both the date for deposit and the clearing date. Form
            // type 1 stores an issued cheque, any other a received one.
            q.params({{"CODIGO", codigo},
                      {"DTCOMP", c.data},
                      {"VLCHEQUE", c.valor.paraVariant()},
                      {"DTCADASTRO", hoje},
                      {"DSSTATUS", QStringLiteral("A")},
                      {"DEB_CRED", origem.vTipoForm == 1 ? QStringLiteral("D") : QStringLiteral("C")},
                      {"DSCHEQUE", textoColuna(c.numeroCheque, 10)},
                      {"NRCONTA", textoColuna(c.numeroConta, 15)},
                      {"DSMEMO", textoColuna(c.observacao, 4000)},
                      {"BOMPARA", c.data},
                      {"CDBANCO", longoOuNulo(c.numeroBanco)},
                      {"CDPESSOA", longoOuNulo(origem.pessoa)},
                      {"DSCOMP", textoColuna(c.compensacao, 3)},
                      {"DSAGENCIA", textoColuna(c.agencia, 8)},
                      {"CPFCNPJ", textoColuna(c.CnpjTitular, 15)},
                      {"DTALTERA", zv::db::Relogio::dataExecucao()},
                      {"DSUSUARIO", usuario},
                      {"dsVendedor", textoColuna(origem.dsVendedor, 35)},
                      {"dsCorrentista", textoColuna(c.nomeTitular, 35)},
                      {"dsNota", textoColuna(origem.dsNota, 100)},
                      {"dsTel", textoColuna(c.foneTitular, 35)}});
            q.executa();
            // The customer (or supplier) of the payment, checked after the write.
            zv::db::exigeNomeadosExistem(db, QStringLiteral("Cheque"), {{QStringLiteral("nrCodigo"), codigo}},
                                         {QStringLiteral("cdPessoa")}, QStringLiteral("o cheque"));
            // Only a registration logs here; the text ends with the person's code, not the
            // cheque's number.
            if (modo == Gravacao::Cadastro)
                LogEventos::registra(QStringLiteral("Cadastro do cheque no ato do recebimento cod: ") + origem.pessoa, {}, {},
                                     zv::Currency(), origem.cdUsuario.toInt(), QStringLiteral("1"), {}, db);
            codigos.append(codigo);
        }
        // Saved on its own (not inside a sale's save, which names its own document).
        if (propria && !codigos.isEmpty()) {
            // The cheques are saved together, so finding the last code is enough to know that all
            // are there. It is copied into the callback, which then does not depend on `codigos`.
            const qint64 ultimo = codigos.constLast();
            zv::db::nomeiaDocumento(db, QStringLiteral("o cadastro dos cheques"), [ultimo](const QSqlDatabase& nova) {
                return zv::db::escalar(nova, QStringLiteral("SELECT 1 FROM Cheque WHERE nrCodigo = :C"), {{"C", ultimo}})
                    .isValid();
            });
        }
    });
    return codigos;
}

// Bank, account and agency must all match, since another bank may use the same account number.
// Status is not looked at, so cleared and returned cheques move as well.
void TDAOCheque::moveConta(const QSqlDatabase& db, int cdBanco, const QString& nrContaAntiga, const QString& agenciaAntiga,
                           const QString& nrContaNova, const QString& agenciaNova)
{
    zv::db::executa(db, QStringLiteral("UPDATE Cheque SET nrConta = :CONTA, dsAgencia = :AGENCIA WHERE nrConta = :nrConta "
                                       "AND cdBanco = :cdBanco AND dsAgencia = :dsAgencia"),
                    {{"CONTA", nrContaNova.trimmed()},
                     {"AGENCIA", agenciaNova.trimmed()},
                     {"nrConta", nrContaAntiga.trimmed()},
                     {"cdBanco", cdBanco},
                     {"dsAgencia", agenciaAntiga.trimmed()}});
}

// A null status counts as open. The note is compared as given, while gravaCheques() stored it
// trimmed and cut to 100, so the caller must pass it in that form.
int TDAOCheque::chequesDaVendaMovimentados(const QSqlDatabase& db, const QString& dsNota, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE dsNota = :NOTA AND cdPessoa = :PESSOA "
                                              "AND dsDeb_Cred = 'C' AND COALESCE(dsStatus, 'A') <> 'A'"),
                           {{"NOTA", dsNota}, {"PESSOA", cdPessoa}}).toInt();
}

// The status test is the exact opposite of the one in chequesDaVendaMovimentados(), so the cheques
// counted there are the ones this leaves in place. Keep the two conditions in step.
void TDAOCheque::excluiChequesDaVenda(const QSqlDatabase& db, const QString& dsNota, int cdPessoa)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM Cheque WHERE dsNota = :NOTA AND cdPessoa = :PESSOA AND dsDeb_Cred = 'C' "
                                       "AND COALESCE(dsStatus, 'A') = 'A'"),
                    {{"NOTA", dsNota}, {"PESSOA", cdPessoa}});
}

} // namespace zv::vendas
