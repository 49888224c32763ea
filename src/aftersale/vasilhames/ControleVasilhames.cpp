/*
 * Keeps the ledger of containers lent to customers: lists and loads loans, works out balances,
 * records returns and builds the printed reports. A balance isn't read from a stored column; it
 * comes from the lent quantity minus the sum of the loan's rows in DevolucaoVasilhames. Writes go
 * through TLojaGravacao for loans and TDAODevolucaoVasilhames for returns, inside a Transacao that
 * must reach confirma before the success message is shown. Changing or deleting a loan and
 * recording returns also take one shared lock first, so the balance they check can't move before
 * they commit. Both reports are built on the same derived table of loans, whose text and bound
 * values come from a pair of helpers that must stay in step.
 */
#include "aftersale/vasilhames/ControleVasilhames.h"

#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"
#include "frame/data/LogEventos.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "sales/gravacao/LojaGravacao.h"

using zv::vendas::TLojaGravacao;

namespace zv::posvenda {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kInformacao = QStringLiteral("Informação");
// Key of the lock taken by altera, exclui, devolveDeste and devolveTodos. They exclude one another
// only because they all pass this same text.
const QString kTrava = QStringLiteral("EmprestimoVasilhames.dsLancamento");

// Called between the write and confirma, on the same connection, so the event is part of the
// transaction it describes. The money argument is zero because containers are counted, not priced.
void eventoVasilhame(const QSqlDatabase& db, const QString& texto, const QString& dsLancamento, int cdUsuario, const QString& opcao)
{
    LogEventos::registra(texto, dsLancamento, {}, zv::Currency(), cdUsuario, opcao, {}, db);
}

// The query yields 1 for a loan with exactly this number; with no such row the scalar is null, and
// that is what is tested.
bool existe(const QSqlDatabase& db, const QString& dsLancamento)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM EmprestimoVasilhames WHERE dsLancamento = :L"), {{"L", dsLancamento}})
                .isNull();
}

// A loan's balance read inside the write transaction that takes the loans' lock, so two
// workstations returning at once never take more than is owed.
int saldoEmprestimo(const QSqlDatabase& db, const QString& dsLancamento)
{
    // The COALESCE makes a loan without returns owe its full quantity. An unknown number gives no
    // row, which toInt turns into 0, so devolveDeste refuses any quantity for it.
    return zv::db::escalar(db, QStringLiteral("SELECT E.qtdEmprestada - COALESCE((SELECT SUM(D.qtdDevolvida) FROM DevolucaoVasilhames D "
                                              "WHERE D.dsLancamento = E.dsLancamento), 0) FROM EmprestimoVasilhames E "
                                              "WHERE E.dsLancamento = :L"),
                           {{"L", dsLancamento}})
        .toInt();
}

QString condicaoSaldo(SaldoVasilhame s, const QString& saldo)
{
    switch (s) {
    case SaldoVasilhame::MaiorQueZero:
        return QStringLiteral(" AND %1 > 0").arg(saldo);
    case SaldoVasilhame::IgualAZero:
        return QStringLiteral(" AND %1 = 0").arg(saldo);
    case SaldoVasilhame::Todos:
        break;
    }
    return {};
}

// Reads six columns in a row from index `primeiro`, in the order of kColunasEndereco: relatorio
// starts at 3, resumo at 2. Blank parts keep their place between the commas.
QString endereco(const zv::db::Consulta& q, int primeiro)
{
    QStringList partes;
    for (int i = primeiro; i < primeiro + 6; ++i)
        partes << q.valor(i).toString().trimmed();
    return partes.join(QStringLiteral(", "));
}

// The loans whose number begins with the report's trimmed text.
zv::db::FiltroTexto lancamentoDoRelatorio(const TFiltroRelVasilhames& f)
{
    // Called once for the SQL text and once to bind its value. Building both from this one
    // function keeps the placeholder and the bound text matched.
    return zv::db::filtroTexto(QStringLiteral("E.dsLancamento"), QStringLiteral("LANCAMENTO"), f.lancamento.trimmed(),
                               zv::db::Busca::ComecaCom);
}

// The report's loans with the returns that count (those of the period when it is of the returns),
// as a derived table L (dsLancamento, cdPessoa, dtEmprestimo, emprestada, devolvida).
QString emprestimosDoRelatorio(const TFiltroRelVasilhames& f)
{
    // The same period text goes into the sum and into the EXISTS test, so a loan is picked by the
    // very returns that are added up. For a loan of 10 with 4 returned in March and 3 in April, an
    // April report by returns gives devolvida 3, while a report by loan date gives 7.
    const QString periodoDev = f.porDevolucao ? QStringLiteral(" AND D.dtDevolucao BETWEEN :DE AND :ATE") : QString();
    QString sql = QStringLiteral("SELECT E.dsLancamento, E.cdPessoa, E.dtEmprestimo, E.qtdEmprestada AS emprestada, "
                                 "COALESCE((SELECT SUM(D.qtdDevolvida) FROM DevolucaoVasilhames D WHERE D.dsLancamento = "
                                 "E.dsLancamento%1), 0) AS devolvida FROM EmprestimoVasilhames E WHERE ")
                      .arg(periodoDev);
    // With porDevolucao the loan's own date is not tested: an old loan appears as long as one of
    // its returns falls in the period.
    sql += f.porDevolucao ? QStringLiteral("EXISTS (SELECT 1 FROM DevolucaoVasilhames D WHERE D.dsLancamento = E.dsLancamento%1)")
                                .arg(periodoDev)
                          : QStringLiteral("E.dtEmprestimo BETWEEN :DE AND :ATE");
    if (!f.lancamento.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + lancamentoDoRelatorio(f).sql;
    // The single customer and the ticked ones are separate conditions joined by AND, so when both
    // are given a loan has to satisfy both.
    if (f.cdPessoa > 0)
        sql += QStringLiteral(" AND E.cdPessoa = :PESSOA");
    // Creates one placeholder per ticked customer, which ligaRelatorio fills as marcado0, marcado1
    // and so on. An empty list means no restriction, so the clause is left out.
    if (!f.marcados.isEmpty())
        sql += QStringLiteral(" AND E.cdPessoa ") + zv::db::marcasIn(QStringLiteral("marcado"), f.marcados.size());
    return sql;
}

// Binds the values for emprestimosDoRelatorio. Each test here repeats the one that added the
// matching placeholder there; change one without the other and the statement has an unbound or
// unknown parameter. DE and ATE are bound in both modes because both use the period.
void ligaRelatorio(zv::db::Consulta& q, const TFiltroRelVasilhames& f)
{
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    if (!f.lancamento.trimmed().isEmpty())
        lancamentoDoRelatorio(f).vincula(q);
    if (f.cdPessoa > 0)
        q.param(QStringLiteral("PESSOA"), f.cdPessoa);
    for (int i = 0; i < f.marcados.size(); ++i)
        q.param(QStringLiteral("marcado") + QString::number(i), f.marcados.at(i));
}

// The number and order of these columns fix the indexes read after them: with six here, relatorio
// finds the loan date at 9 and resumo its first sum at 8. Adding a column means changing endereco
// and those indexes too.
const QString kColunasEndereco = QStringLiteral("EN.nmLogradouro, EN.nrNumero, EN.dsBairro, EN.dsCidade, EN.dsUf, EN.dsCep");

} // namespace

void TControleVasilhames::preparaLista(zv::db::Consulta& q, const TFiltroVasilhames& f)
{
    // The outer join to the returns keeps loans that have none, with Devolvida 0. A loan of 12
    // with returns of 5 and 3 makes two joined rows, which the grouping folds into one with
    // Devolvida 8 and Saldo 4.
    QString sql = QStringLiteral("SELECT E.dsLancamento AS Lancamento, P.nmPessoa AS Cliente, E.cdPessoa AS cdPessoa, "
                                 "E.qtdEmprestada AS Emprestada, COALESCE(SUM(D.qtdDevolvida), 0) AS Devolvida, "
                                 "E.qtdEmprestada - COALESCE(SUM(D.qtdDevolvida), 0) AS Saldo, E.dtEmprestimo AS dtEmprestimo "
                                 "FROM EmprestimoVasilhames E JOIN Pessoa P ON P.cdPessoa = E.cdPessoa "
                                 "LEFT JOIN DevolucaoVasilhames D ON D.dsLancamento = E.dsLancamento "
                                 "WHERE E.dtEmprestimo BETWEEN :DE AND :ATE");
    const auto lancamento = zv::db::filtroTexto(QStringLiteral("E.dsLancamento"), QStringLiteral("LANCAMENTO"), f.lancamento,
                                                zv::db::Busca::ComecaCom);
    if (!f.lancamento.trimmed().isEmpty())
        sql += QStringLiteral(" AND ") + lancamento.sql;
    if (f.cdPessoa > 0)
        sql += QStringLiteral(" AND E.cdPessoa = :PESSOA");
    // The balance contains a SUM, so it can only be filtered in HAVING, after the returns are
    // grouped. The 1 = 1 gives condicaoSaldo a condition to extend.
    sql += QStringLiteral(" GROUP BY E.dsLancamento, E.cdPessoa, P.nmPessoa, E.qtdEmprestada, E.dtEmprestimo HAVING 1 = 1");
    sql += condicaoSaldo(f.saldo, QStringLiteral("E.qtdEmprestada - COALESCE(SUM(D.qtdDevolvida), 0)"));
    sql += QStringLiteral(" ORDER BY E.dtEmprestimo NULLS FIRST, E.dsLancamento");
    // The text has to be complete before it is prepared, and the optional values below are bound
    // under the same tests that added their placeholders.
    q.prepara(sql);
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    if (!f.lancamento.trimmed().isEmpty())
        lancamento.vincula(q);
    if (f.cdPessoa > 0)
        q.param(QStringLiteral("PESSOA"), f.cdPessoa);
}

QList<TEmprestimoVasilhame> TControleVasilhames::lista(const QSqlDatabase& db, const TFiltroVasilhames& f)
{
    zv::db::Consulta q(db);
    preparaLista(q, f);
    q.executa();
    QList<TEmprestimoVasilhame> r;
    // Columns are read by position, and the struct wants the customer's code before the name,
    // hence 2 before 1. Column 5, the balance, is skipped because saldo() works it out again.
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(2).toInt(), q.valor(1).toString(), q.valor(3).toInt(), q.valor(4).toInt(),
                  zv::db::momentoDe(q.valor(6)).date()});
    return r;
}

std::optional<TEmprestimoVasilhame> TControleVasilhames::emprestimo(const QSqlDatabase& db, const QString& dsLancamento)
{
    // Pessoa is outer-joined here, unlike in the list, so a loan whose customer row is absent
    // still loads, with an empty name.
    zv::db::Consulta q(db, QStringLiteral("SELECT E.dsLancamento, E.cdPessoa, P.nmPessoa, E.qtdEmprestada, E.dtEmprestimo, "
                                          "COALESCE((SELECT SUM(D.qtdDevolvida) FROM DevolucaoVasilhames D WHERE D.dsLancamento = "
                                          "E.dsLancamento), 0) FROM EmprestimoVasilhames E LEFT JOIN Pessoa P ON P.cdPessoa = E.cdPessoa "
                                          "WHERE E.dsLancamento = :L"));
    q.executa({{"L", dsLancamento}});
    if (!q.proxima())
        return std::nullopt;
    return TEmprestimoVasilhame{q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), q.valor(3).toInt(),
                                q.valor(5).toInt(), zv::db::momentoDe(q.valor(4)).date()};
}

int TControleVasilhames::saldoCliente(const QSqlDatabase& db, int cdPessoa)
{
    // The inner COALESCE covers a loan without returns, the outer one a customer without loans;
    // both then count as 0.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(E.qtdEmprestada - COALESCE((SELECT SUM(D.qtdDevolvida) FROM "
                                              "DevolucaoVasilhames D WHERE D.dsLancamento = E.dsLancamento), 0)), 0) "
                                              "FROM EmprestimoVasilhames E WHERE E.cdPessoa = :C"),
                           {{"C", cdPessoa}})
        .toInt();
}

QList<TControleVasilhames::DevedorVasilhame> TControleVasilhames::devedores(const QSqlDatabase& db)
{
    // Returns are summed in a subquery per loan rather than joined, since a join would repeat the
    // lent quantity for each return: a loan of 20 with two returns would count as 40.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa, SUM(E.qtdEmprestada), SUM(COALESCE((SELECT SUM(D.qtdDevolvida) FROM DevolucaoVasilhames D "
        "WHERE D.dsLancamento = E.dsLancamento), 0)) FROM EmprestimoVasilhames E JOIN Pessoa P ON P.cdPessoa = E.cdPessoa "
        "WHERE P.ser = 'C' GROUP BY P.cdPessoa, P.nmPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<DevedorVasilhame> r;
    while (q.proxima()) {
        DevedorVasilhame d{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toInt(), q.valor(3).toInt()};
        // The test is on the customer's totals over all loans, not loan by loan.
        if (d.emprestada - d.devolvida > 0)
            r.append(d);
    }
    return r;
}

QList<std::pair<int, QString>> TControleVasilhames::clientes(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = 'C' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

bool TControleVasilhames::inclui(const QSqlDatabase& db, const TEmprestimoVasilhame& e, int cdUsuario)
{
    // False stands for a number in use as well as for a failed write; in both cases the user has
    // already been told, so the caller needn't show anything more.
    if (existe(db, e.dsLancamento)) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Lançamento já existe!"), kAtencao);
        return false;
    }
    try {
        zv::db::Transacao t(db);
        // Only the loan's own data is passed on. The `devolvida` and `cliente` of `e` are not
        // used, as they are derived from other tables.
        TLojaGravacao::insereEmprestimo(db, e.dsLancamento, e.cdPessoa, cdUsuario, e.emprestada, e.dtEmprestimo);
        eventoVasilhame(db, QStringLiteral("INCLUSÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME"), e.dsLancamento, cdUsuario,
               QStringLiteral("28"));
        t.confirma();
    } catch (const std::exception&) {
        zv::mensagens().avisa(QStringLiteral("Erro ao salvar!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    return true;
}

QString TControleVasilhames::nome(const QString& dsLancamento)
{
    return QStringLiteral("o empréstimo de vasilhames %1").arg(dsLancamento.trimmed());
}

bool TControleVasilhames::altera(const QSqlDatabase& db, const TEmprestimoVasilhame& carregado, const TEmprestimoVasilhame& e,
                                 int cdUsuario)
{
    // The number under which the loan is still stored. It finds the row, names the loan in a
    // conflict and tells which returns to move, even when the user typed a new one.
    const QString original = carregado.dsLancamento;
    // The number must stay unique: another loan's number is refused, never taken over.
    if (e.dsLancamento != original && existe(db, e.dsLancamento)) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Lançamento já existe!"), kAtencao);
        return false;
    }
    try {
        zv::db::Transacao t(db);
        // Taken before the comparison and the write, so no return can be recorded under the old
        // number while the loan is being renumbered.
        zv::db::travaAteOFim(db, kTrava);
        // Passes the loan as loaded and as edited; the names of the fields that were changed come
        // back and decide whether the returns have to follow.
        const QStringList alteradas = TLojaGravacao::alteraEmprestimo(
            db, {original, carregado.cdPessoa, carregado.emprestada, carregado.dtEmprestimo},
            {e.dsLancamento, e.cdPessoa, e.emprestada, e.dtEmprestimo}, cdUsuario, nome(original));
        if (alteradas.contains(QStringLiteral("dsLancamento")))
            TDAODevolucaoVasilhames::mudaLancamento(db, original, e.dsLancamento);
        // Logged under the new number, the one the loan carries once this commits.
        eventoVasilhame(db, QStringLiteral("ALTERAÇÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME"), e.dsLancamento, cdUsuario,
               QStringLiteral("29"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // The screen tells it and lists again.
        throw;
    } catch (const std::exception&) {
        zv::mensagens().informa(QStringLiteral("Erro ao alterar!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return true;
}

bool TControleVasilhames::exclui(const QSqlDatabase& db, const QString& dsLancamento, int cdUsuario)
{
    try {
        zv::db::Transacao t(db);
        zv::db::travaAteOFim(db, kTrava);
        // The returns go first, while the loan they refer to is still there. If the loan turns out
        // to be gone, the exception below leaves the transaction unconfirmed, so this deletion
        // doesn't stand either.
        TDAODevolucaoVasilhames::excluiDoLancamento(db, dsLancamento);
        // Zero rows deleted means another station removed the loan meanwhile. That is reported as
        // a stale copy instead of a success.
        if (TLojaGravacao::excluiEmprestimo(db, dsLancamento) == 0)
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nome(dsLancamento));
        eventoVasilhame(db, QStringLiteral("EXCLUSÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME"), dsLancamento, cdUsuario,
               QStringLiteral("30"));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Passed on untouched so the caller can tell a vanished loan from a failed deletion, which
        // ends in a message and false.
        throw;
    } catch (const std::exception&) {
        zv::mensagens().avisa(QStringLiteral("Erro ao excluir registro!"));
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Registro excluído com sucesso!"));
    return true;
}

std::optional<int> TControleVasilhames::quantidade(const QString& texto, int saldo, bool doCliente)
{
    bool ok = false;
    // The whole text must be an integer: "1,5", "1.000" and an empty box fail to convert and get
    // the same refusal as 0 or a negative number.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n <= 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Não é possível entregar nenhum vasilhame. Digite um valor maior que zero, sem "
                                              "pontos ou vírgulas!"),
                               kAtencao);
        return std::nullopt;
    }
    // Checks against the balance the caller passes in, which may have aged on screen; devolveDeste
    // and devolveTodos check again under the lock. With a balance of 8, 8 is accepted and 9
    // refused.
    if (n > saldo) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Só é possível devolver %1 vasilhame(s) para %2!")
                                   .arg(saldo)
                                   .arg(doCliente ? QStringLiteral("este cliente") : QStringLiteral("este lançamento")),
                               kAtencao);
        return std::nullopt;
    }
    return n;
}

bool TControleVasilhames::devolveDeste(const QSqlDatabase& db, const QString& dsLancamento, int qtd, int cdUsuario,
                                       const QDate& data)
{
    try {
        zv::db::Transacao t(db);
        zv::db::travaAteOFim(db, kTrava);
        // The balance is read after the lock is held, so of two stations returning the last 5
        // containers, the second finds 0 and is refused. The exception's text isn't displayed; the
        // handler shows its own message.
        if (qtd <= 0 || qtd > saldoEmprestimo(db, dsLancamento))
            throw zv::Erro(QStringLiteral("Quantidade maior que o saldo do empréstimo."));
        TDAODevolucaoVasilhames::insere(db, dsLancamento, cdUsuario, qtd, data);
        t.confirma();
    } catch (const std::exception&) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Erro ao devolver!"), QStringLiteral("Erro"));
        return false;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Registro salvo com sucesso!"), kInformacao);
    return true;
}

bool TControleVasilhames::devolveTodos(const QSqlDatabase& db, int cdPessoa, int qtd, int cdUsuario, const QDate& data)
{
    try {
        zv::db::Transacao t(db);
        zv::db::travaAteOFim(db, kTrava);
        // Sets the order in which loans are settled: undated ones first, then the oldest, with the
        // number breaking ties.
        zv::db::Consulta q(db, QStringLiteral(
            "SELECT E.dsLancamento, E.qtdEmprestada - COALESCE((SELECT SUM(D.qtdDevolvida) FROM DevolucaoVasilhames D "
            "WHERE D.dsLancamento = E.dsLancamento), 0) FROM EmprestimoVasilhames E WHERE E.cdPessoa = :C "
            "ORDER BY E.dtEmprestimo NULLS FIRST, E.dsLancamento"));
        q.executa({{"C", cdPessoa}});
        // Open loans are gathered completely before anything is inserted, because the total must
        // be known to accept or refuse the quantity. Settled loans stay out of both the list and
        // the total.
        QList<std::pair<QString, int>> abertos;
        int total = 0;
        while (q.proxima()) {
            const int saldo = q.valor(1).toInt();
            if (saldo > 0) {
                abertos.append({q.valor(0).toString(), saldo});
                total += saldo;
            }
        }
        // Past this check the open balances are enough to absorb the whole quantity, so the loop
        // below ends with `resta` at 0.
        if (qtd <= 0 || qtd > total)
            throw zv::Erro(QStringLiteral("Quantidade maior que o saldo do cliente."));
        int resta = qtd;
        // Fills one loan before touching the next. With open balances of 3 and 5 and a quantity of
        // 6, the first loan gets 3 and the second the remaining 3, leaving 2 owed. The inserts
        // share one transaction, so a failure midway leaves none of them.
        for (const auto& [lancamento, saldo] : abertos) {
            if (resta <= 0)
                break;
            const int parte = std::min(saldo, resta);
            TDAODevolucaoVasilhames::insere(db, lancamento, cdUsuario, parte, data);
            resta -= parte;
        }
        t.confirma();
    } catch (const std::exception&) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Erro ao devolver!"), QStringLiteral("Erro"));
        return false;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Registro salvo com sucesso!"), kInformacao);
    return true;
}

bool TControleVasilhames::excluiDevolucao(const QSqlDatabase& db, int idDevolucao, const QString& dsLancamento, int cdUsuario)
{
    // Without the permission this returns false before any transaction or message of its own.
    if (VerificaPermissao(QStringLiteral("258"), QStringLiteral("E")) != QLatin1String("S"))
        return false;
    try {
        zv::db::Transacao t(db);
        // The row is found by its id alone; `dsLancamento` serves only the event. If the row is
        // already gone, the exception skips the event and the user gets the error message.
        if (TDAODevolucaoVasilhames::exclui(db, idDevolucao) == 0)
            throw zv::Erro(QStringLiteral("A devolução não existe mais."));
        eventoVasilhame(db, QStringLiteral("EXCLUSÃO DE DEVOLUÇÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME"), dsLancamento, cdUsuario,
               QStringLiteral("29"));
        t.confirma();
    } catch (const std::exception&) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Erro ao excluir linha!"), QStringLiteral("Erro"));
        return false;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Excluido com sucesso!"), kInformacao);
    return true;
}

QList<TLinhaRelVasilhames> TControleVasilhames::relatorio(const QSqlDatabase& db, const TFiltroRelVasilhames& f)
{
    // Must match the period text in emprestimosDoRelatorio, so that the returns printed are the
    // ones summed in L.devolvida. It goes in the join's ON rather than in WHERE, which keeps a
    // loan without matching returns as one line with empty return columns.
    const QString periodoDev = f.porDevolucao ? QStringLiteral(" AND D.dtDevolucao BETWEEN :DE AND :ATE") : QString();
    // The customer's address is outer-joined: a customer without one still prints, once.
    QString sql = QStringLiteral("SELECT L.dsLancamento, L.cdPessoa, P.nmPessoa, %1, L.dtEmprestimo, L.emprestada, L.devolvida, "
                                 "F.nmFuncionario, D.dtDevolucao, D.qtdDevolvida FROM (%2) L "
                                 "JOIN Pessoa P ON P.cdPessoa = L.cdPessoa LEFT JOIN Endereco EN ON EN.cdPessoa = L.cdPessoa "
                                 "LEFT JOIN DevolucaoVasilhames D ON D.dsLancamento = L.dsLancamento%3 "
                                 "LEFT JOIN Funcionario F ON F.cdPessoa = D.cdFuncionario WHERE 1 = 1")
                      .arg(kColunasEndereco, emprestimosDoRelatorio(f), periodoDev);
    // Tests the loan's balance, not the single return, so a loan's lines are kept or dropped
    // together.
    sql += condicaoSaldo(f.saldo, QStringLiteral("L.emprestada - L.devolvida"));
    // Keeps a customer's loans together and a loan's returns together in date order; the ids at
    // the end settle ties, so the order is the same on each run.
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), L.cdPessoa, L.dtEmprestimo NULLS FIRST, L.emprestada, L.dsLancamento, D.dtDevolucao NULLS FIRST, D.idDevolucao NULLS FIRST");
    zv::db::Consulta q(db, sql);
    ligaRelatorio(q, f);
    q.executa();
    QList<TLinhaRelVasilhames> r;
    while (q.proxima()) {
        // The loan's totals repeat on each of its lines: a loan of 10 with returns of 4 and 3
        // gives two lines, both with 10 and 7, and qtdDevolucao 4 and 3. Totals therefore can't be
        // had by adding up emprestada over the lines.
        TLinhaRelVasilhames l;
        l.dsLancamento = q.valor(0).toString();
        l.cdPessoa = q.valor(1).toInt();
        l.cliente = q.valor(2).toString();
        l.endereco = endereco(q, 3);
        l.dtEmprestimo = zv::db::momentoDe(q.valor(9)).date();
        l.emprestada = q.valor(10).toInt();
        l.devolvida = q.valor(11).toInt();
        l.funcionario = q.valor(12).toString();
        l.dtDevolucao = zv::db::momentoDe(q.valor(13)).date();
        l.qtdDevolucao = q.valor(14).toInt();
        r.append(l);
    }
    return r;
}

QList<TLinhaRelVasilhames> TControleVasilhames::resumo(const QSqlDatabase& db, const TFiltroRelVasilhames& f)
{
    QString sql = QStringLiteral("SELECT L.cdPessoa, P.nmPessoa, %1, SUM(L.emprestada), SUM(L.devolvida) FROM (%2) L "
                                 "JOIN Pessoa P ON P.cdPessoa = L.cdPessoa LEFT JOIN Endereco EN ON EN.cdPessoa = L.cdPessoa "
                                 "WHERE 1 = 1")
                      .arg(kColunasEndereco, emprestimosDoRelatorio(f));
    // Applied to single loans before they are grouped. With MaiorQueZero, a customer with one loan
    // of 10 fully returned and one of 6 with 2 returned shows 6 and 2, not 16 and 12.
    sql += condicaoSaldo(f.saldo, QStringLiteral("L.emprestada - L.devolvida"));
    // The address columns are selected without an aggregate, so they have to be grouped as well.
    sql += QStringLiteral(" GROUP BY L.cdPessoa, P.nmPessoa, %1 ORDER BY zv_ordem(P.nmPessoa), L.cdPessoa").arg(kColunasEndereco);
    zv::db::Consulta q(db, sql);
    ligaRelatorio(q, f);
    q.executa();
    QList<TLinhaRelVasilhames> r;
    while (q.proxima()) {
        // Fields that belong to a single loan or return, such as the number and the dates, keep
        // their defaults in a customer line.
        TLinhaRelVasilhames l;
        l.cdPessoa = q.valor(0).toInt();
        l.cliente = q.valor(1).toString();
        l.endereco = endereco(q, 2);
        l.emprestada = q.valor(8).toInt();
        l.devolvida = q.valor(9).toInt();
        r.append(l);
    }
    return r;
}

} // namespace zv::posvenda
