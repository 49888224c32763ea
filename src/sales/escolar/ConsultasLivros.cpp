/*
 * Builds and runs the reads of the school book screens: books asked and arrived, pre-sales with
 * their payment status, books by student, the panel, a list's quote and some lookups. The larger
 * reads start from fixed SQL in a Montagem, add conditions with bound values from the filters, and
 * return a Dados copy. The shared SQL pieces refer to fixed table aliases such as O, C, PF, PJ and
 * LI, so a statement that uses one must join that table under that alias. The first pre-sale and
 * the book group come from LivrosEscolares, read anew on each call.
 */
#include "sales/escolar/ConsultasLivros.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QVariantList>

using zv::prevenda::LivrosEscolares;
using zv::rel::Dados;

namespace zv::vendas::escolar {

namespace {

// A statement built from fixed pieces, with its values bound by name.
struct Montagem {
    QString sql;
    // Names go without the colon, and each needs its placeholder in sql. A value used at several
    // places has a separate name for each, as with grupo2 to grupo5.
    QList<std::pair<QString, QVariant>> valores;
    // Appends one condition and its value together, so the two cannot drift apart. It always
    // starts with " AND ", so sql must already hold a WHERE; statements without a fixed condition
    // use "WHERE 1 = 1".
    void e(const QString& condicao, const char* nome, const QVariant& valor)
    {
        sql += QStringLiteral(" AND ") + condicao;
        valores.append({QString::fromLatin1(nome), valor});
    }
    // Runs the text with the values gathered so far and copies the rows, so the result does not
    // depend on the local query.
    Dados roda(const QSqlDatabase& db) const
    {
        zv::db::Consulta q(db, sql);
        for (const auto& [n, v] : valores)
            q.param(n, v);
        q.executa();
        return Dados::deConsulta(q);
    }
};

// The customer's nickname: the natural person's birthplace field, the company's contact.
const QString apelidoSql = QStringLiteral(
    "CASE WHEN C.Existir = 'F' THEN PF.dsNaturalidade WHEN C.Existir = 'J' THEN PJ.nmContato ELSE NULL END");
// The SQL twin of letraTurno; a new shift has to be added to both, or the reports and the code
// that calls the function would show different letters.
const QString turnoSql = QStringLiteral(
    "CASE O.cdTurno WHEN 1 THEN 'M' WHEN 2 THEN 'T' WHEN 3 THEN 'N' ELSE '' END");
// The school list a pre-sale points to (its code kept as text).
const QString juntaLista = QStringLiteral(
    " LEFT JOIN ListaEscolar LI ON CAST(LI.cdLista AS VARCHAR(20)) = TRIM(O.cdLista)"
    " LEFT JOIN SerieEscolar S ON S.cdSerie = LI.cdSerie LEFT JOIN Escola E ON E.cdEscola = LI.cdEscola");
// Pending: the pre-sale's sale has an unpaid instalment of a launch without agreement in status
// E, X or F.
const QString pendenteSql = QStringLiteral(
    "EXISTS (SELECT 1 FROM Parcela PA JOIN Lancto LA ON LA.dsLancamento = PA.dsLancamento AND LA.cdPessoa = PA.cdPessoa "
    "AND LA.dsStatus = PA.dsStatus WHERE PA.dsLancamento = O.dsLancamento_1 AND PA.cdPessoa = O.cdCliente "
    "AND PA.dtPagamento IS NULL AND COALESCE(LA.cdConvenio, 0) = 0 AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("LA"))
    + QStringLiteral(")");
// The status column and the paid filter of alunosComPrevendas both rest on pendenteSql, so a row
// listed as paid also reads "PAGA". A pre-sale without instalments is not pending and so counts as
// paid.
const QString statusSql = QStringLiteral("CASE WHEN ") + pendenteSql + QStringLiteral(" THEN 'PENDENTE' ELSE 'PAGA' END");

bool numeroLivro(const QString& texto, qlonglong& n)
{
    bool ok = false;
    // A failed conversion still overwrites n, with 0, so callers must go by the returned flag and
    // not by n.
    n = texto.trimmed().toLongLong(&ok);
    return ok;
}

// The pre-sale number filter; a text that is no number matches nothing.
void filtraPrevenda(Montagem& m, const QString& prevenda)
{
    if (prevenda.trimmed().isEmpty())
        return;
    qlonglong n = 0;
    // " 1520 " is bound as 1520, while "15x" is bound as -1. The condition is evaluated first, so
    // n is already filled when it is used.
    m.e(QStringLiteral("O.nrOrcamento = :prevenda"), "prevenda", numeroLivro(prevenda, n) ? n : -1);
}

void filtraApelido(Montagem& m, const QString& apelido)
{
    if (apelido.trimmed().isEmpty())
        return;
    const auto f = zv::db::filtroTexto(apelidoSql, QStringLiteral("apelido"), apelido.trimmed(), zv::db::Busca::Contem);
    // The name has to be the one given to filtroTexto above, since the SQL it returned holds that
    // placeholder. The statement must join PF and PJ, because the nickname expression reads both.
    m.e(f.sql, "apelido", f.valor);
}

void base(Montagem& m, const LivrosEscolares& cfg)
{
    // The limits shared by the book reads: pre-sales below the configured first number are left
    // out, and so are products of other groups. The caller's statement needs Orcamento as O and
    // Produto as PR.
    m.e(QStringLiteral("O.nrOrcamento >= :primeira"), "primeira", cfg.primeiraPrevenda);
    m.e(QStringLiteral("PR.cdGrupo = :grupo"), "grupo", cfg.grupoLivros);
}

// The phones column, made by telefones() for each customer of the rows.
Dados comTelefones(const QSqlDatabase& db, const Dados& d)
{
    QStringList cols = d.colunas();
    cols << QStringLiteral("tels");
    Dados r(cols);
    // Phone texts already built, by customer code: a customer with five rows costs one phone query
    // instead of five. An empty text is kept too, so a customer without phones is not looked up
    // again.
    QHash<int, QString> feitos;
    const int cdCol = d.coluna(QStringLiteral("cdPessoa"));
    for (int i = 0; i < d.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < d.colunas().size(); ++c)
            linha << d.valor(i, c);
        const int cd = d.valor(i, cdCol).toInt();
        if (!feitos.contains(cd))
            feitos.insert(cd, telefones(db, cd));
        linha << feitos.value(cd);
        r.acrescenta(linha);
    }
    return r;
}

} // namespace

QString telefones(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrDDD, nmTelefone FROM Telefone WHERE cdPessoa = :cd ORDER BY cdTelefone"));
    q.executa({{"cd", cdPessoa}});
    QStringList r;
    while (q.proxima()) {
        // A row without a number is skipped. Area code 11 with 5550100 gives "(11) 5550100",
        // without an area code the number stands alone, and several are joined with " / "; no
        // phones give an empty text.
        const QString numero = q.valor(1).toString().trimmed();
        if (numero.isEmpty())
            continue;
        const QString ddd = q.valor(0).toString().trimmed();
        r << (ddd.isEmpty() ? numero : QStringLiteral("(%1) %2").arg(ddd, numero));
    }
    return r.join(QStringLiteral(" / "));
}

QString letraTurno(int cdTurno)
{
    switch (cdTurno) {
    case 1: return QStringLiteral("M");
    case 2: return QStringLiteral("T");
    case 3: return QStringLiteral("N");
    // Any other code, 0 included, gives an empty text; livrosPainel returns 0 for a pre-sale
    // without a shift.
    default: return {};
    }
}

Dados livrosSolicitados(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    const LivrosEscolares cfg = LivrosEscolares::le(db);
    // The pre-sale's books asked and arrived.
    const QString totais = QStringLiteral(
        "(SELECT COALESCE(SUM(%1), 0) FROM IteOrcamento IT JOIN Produto PT ON PT.cdProduto = IT.cdProduto "
        "WHERE IT.nrOrcamento = O.nrOrcamento AND PT.cdGrupo = :grupo%2)");
    Montagem m;
    m.sql = QStringLiteral(
        "SELECT DISTINCT O.nrOrcamento, O.dtEmissao, O.tipoForracao, I.cdProduto, PR.nmProduto, C.cdPessoa, C.nmPessoa, ")
            + apelidoSql + QStringLiteral(" AS Apelido, O.nrOrcamentoDia, I.nrQtd AS qtdPrevenda, ") + turnoSql
            + QStringLiteral(" AS Turno, ") + totais.arg(QStringLiteral("IT.nrQtd"), QStringLiteral("2")) + QStringLiteral(" AS totSolicitado, ")
            + totais.arg(QStringLiteral("COALESCE(IT.RECEBIDO, 0)"), QStringLiteral("3")) + QStringLiteral(" AS totChegado, ")
            + QStringLiteral(
                  "L.solicitado, L.recebido AS chegado, L.nrLancto, CASE WHEN COALESCE(I.RECEBIDO, 0) < I.nrQtd THEN NULL "
                  "ELSE PC.dtChegada END AS dtchegada, I.cdIteLcto "
                  "FROM Orcamento O JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                  "LEFT JOIN LivroPedido L ON L.nrOrcamento = O.nrOrcamento AND L.cdProduto = I.cdProduto "
                  "LEFT JOIN PedidoCompra PC ON PC.nrLancto = L.nrLancto "
                  "JOIN Pessoa C ON C.cdPessoa = O.cdCliente JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                  "JOIN Pessoa F ON F.cdPessoa = PR.cdPessoa "
                  "LEFT JOIN P_Fisica PF ON PF.cdPessoa = C.cdPessoa LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = C.cdPessoa")
            + juntaLista + QStringLiteral(" WHERE COALESCE(O.dsImpresso, '') <> 'O'");
    base(m, cfg);
    // base binds only "grupo" for the main condition; these two serve the subqueries of the asked
    // and arrived totals in the column list.
    m.valores.append({QStringLiteral("grupo2"), cfg.grupoLivros});
    m.valores.append({QStringLiteral("grupo3"), cfg.grupoLivros});
    // Unpaid means state "N"; every other choice of books works on launched pre-sales, state "S".
    if (f.livros != FiltroLivros::NaoPagas)
        m.sql += QStringLiteral(" AND O.dsImpresso = 'S'");
    else
        m.sql += QStringLiteral(" AND O.dsImpresso = 'N'");
    // By arrival, a line without a purchase order has a null date and drops out, although the join
    // itself would keep it. By issue, the end is exclusive: a final day of 10 March becomes
    // "before 11 March", which keeps 10 March at 18:00.
    if (f.porChegada) {
        m.e(QStringLiteral("PC.dtChegada >= :d1"), "d1", f.inicio);
        m.e(QStringLiteral("PC.dtChegada <= :d2"), "d2", f.fim);
    } else {
        // The whole final day.
        m.e(QStringLiteral("O.dtEmissao >= :d1"), "d1", f.inicio);
        m.e(QStringLiteral("O.dtEmissao < :d2"), "d2", f.fim.addDays(1));
    }
    // Codes of zero or less mean no filter, here and for the product, supplier, school and grade.
    if (f.cdCliente > 0)
        m.e(QStringLiteral("O.cdCliente = :cliente"), "cliente", f.cdCliente);
    if (f.cdProduto > 0)
        m.e(QStringLiteral("I.cdProduto = :produto"), "produto", f.cdProduto);
    filtraPrevenda(m, f.prevenda);
    if (f.cdFornecedor > 0)
        m.e(QStringLiteral("F.cdPessoa = :fornecedor"), "fornecedor", f.cdFornecedor);
    filtraApelido(m, f.apelido);
    // The purchase order number follows the rule of the pre-sale number: blank means no filter,
    // and text that is no number is bound as -1. Once set, it also drops the lines that have no
    // order.
    if (!f.pedido.trimmed().isEmpty()) {
        qlonglong n = 0;
        m.e(QStringLiteral("L.nrLancto = :pedido"), "pedido", numeroLivro(f.pedido, n) ? n : -1);
    }
    // School and grade are reached through outer joins, so setting either filter removes the
    // pre-sales that point to no list.
    if (f.cdEscola > 0)
        m.e(QStringLiteral("LI.cdEscola = :escola"), "escola", f.cdEscola);
    if (f.cdSerie > 0)
        m.e(QStringLiteral("LI.cdSerie = :serie"), "serie", f.cdSerie);
    // Complete is judged on the whole pre-sale, missing on the line. With lines of 2 and 1 books
    // and 2 and 0 received, the totals are 3 and 2: the pre-sale is not complete, and the missing
    // filter shows just the second line.
    if (f.livros == FiltroLivros::Completos)
        m.sql += QStringLiteral(" AND ") + totais.arg(QStringLiteral("IT.nrQtd"), QStringLiteral("4")) + QStringLiteral(" = ")
                 + totais.arg(QStringLiteral("COALESCE(IT.RECEBIDO, 0)"), QStringLiteral("5"));
    else if (f.livros == FiltroLivros::FaltaChegar)
        m.sql += QStringLiteral(" AND I.nrQtd > COALESCE(I.RECEBIDO, 0)");
    // Bound only here because these two placeholders exist only in the text of the complete
    // filter.
    if (f.livros == FiltroLivros::Completos) {
        m.valores.append({QStringLiteral("grupo4"), cfg.grupoLivros});
        m.valores.append({QStringLiteral("grupo5"), cfg.grupoLivros});
    }
    // The distinct rows ordered from outside: a name orders by its key, which the list does not hold.
    QString ordem;
    switch (f.ordem) {
    case OrdemLivros::Sequencial: ordem = QStringLiteral("X.nrOrcamentoDia NULLS FIRST, X.nrOrcamento"); break;
    case OrdemLivros::Cliente: ordem = QStringLiteral("zv_ordem(X.nmPessoa), X.cdPessoa, X.nrOrcamento"); break;
    case OrdemLivros::Produto: ordem = QStringLiteral("zv_ordem(X.nmProduto), X.cdProduto, X.nrOrcamento"); break;
    case OrdemLivros::Prevenda:
    case OrdemLivros::Serie: ordem = QStringLiteral("X.nrOrcamento"); break;
    }
    // The inner SELECT must carry the columns named in the order. The line and the purchase order
    // number come last, so that equal rows keep a fixed sequence.
    m.sql = QStringLiteral("SELECT * FROM (") + m.sql + QStringLiteral(") X ORDER BY ") + ordem + QStringLiteral(", X.cdIteLcto, X.nrLancto");
    Dados d = m.roda(db);
    // With titles A of pre-sale 7, B of 9 and C of 7, the rows become A and C of 7, then B of 9.
    // Pre-sales follow the order of their first title, and titles stay sorted within each one.
    if (f.ordem == OrdemLivros::Produto) {
        // A pre-sale prints as one group: its lines follow its first one.
        QStringList cols = d.colunas();
        QList<int> ordem;
        QList<QVariant> vistos;
        const int nr = d.coluna(QStringLiteral("nrOrcamento"));
        for (int i = 0; i < d.quantidade(); ++i)
            if (!vistos.contains(d.valor(i, nr)))
                vistos << d.valor(i, nr);
        Dados r(cols);
        for (const QVariant& v : vistos)
            for (int i = 0; i < d.quantidade(); ++i)
                if (d.valor(i, nr) == v) {
                    QVariantList l;
                    for (int c = 0; c < cols.size(); ++c)
                        l << d.valor(i, c);
                    r.acrescenta(l);
                }
        d = r;
    }
    // Phones are added last, once the rows have their final order, since the copy keeps the
    // sequence it is given.
    return comTelefones(db, d);
}

// Gives one row per pre-sale: the items are joined only so that the book group can be tested, no
// item column is selected, and DISTINCT folds the repeated rows into one.
Dados alunosComPrevendas(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    const LivrosEscolares cfg = LivrosEscolares::le(db);
    Montagem m;
    m.sql = QStringLiteral(
        "SELECT DISTINCT O.nrOrcamento, O.tipoForracao, O.dtEmissao, O.cdCliente, C.nmPessoa, E.DsEscola, S.dsSerie, "
        "O.nrOrcamentoDia, ") + statusSql + QStringLiteral(" AS statusPagamento, ") + turnoSql + QStringLiteral(
        " AS Turno FROM Orcamento O JOIN Pessoa C ON C.cdPessoa = O.cdCliente "
        "JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento JOIN Produto PR ON PR.cdProduto = I.cdProduto")
        + juntaLista + QStringLiteral(
        " LEFT JOIN P_Fisica PF ON PF.cdPessoa = C.cdPessoa LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = C.cdPessoa "
        "WHERE O.dsImpresso = 'S'");
    base(m, cfg);
    m.e(QStringLiteral("O.dtEmissao >= :d1"), "d1", f.inicio);
    m.e(QStringLiteral("O.dtEmissao <= :d2"), "d2", f.fim);
    if (f.cdCliente > 0)
        m.e(QStringLiteral("O.cdCliente = :cliente"), "cliente", f.cdCliente);
    filtraPrevenda(m, f.prevenda);
    filtraApelido(m, f.apelido);
    if (f.cdEscola > 0)
        m.e(QStringLiteral("LI.cdEscola = :escola"), "escola", f.cdEscola);
    if (f.cdSerie > 0)
        m.e(QStringLiteral("LI.cdSerie = :serie"), "serie", f.cdSerie);
    // Paid is the exact negation of pending, so the two choices split the pre-sales with no
    // overlap; any other value of the filter adds no condition.
    if (f.pagas == FiltroPagas::Pagas)
        m.sql += QStringLiteral(" AND NOT ") + pendenteSql;
    else if (f.pagas == FiltroPagas::NaoPagas)
        m.sql += QStringLiteral(" AND ") + pendenteSql;
    QString ordem;
    // Here the grade has an order of its own, while the product falls back to the pre-sale number
    // because these rows hold no product column.
    switch (f.ordem) {
    case OrdemLivros::Sequencial: ordem = QStringLiteral("X.nrOrcamentoDia NULLS FIRST, X.nrOrcamento"); break;
    case OrdemLivros::Cliente: ordem = QStringLiteral("zv_ordem(X.nmPessoa), X.cdCliente, X.nrOrcamento"); break;
    case OrdemLivros::Serie: ordem = QStringLiteral("zv_ordem(X.dsSerie), X.nrOrcamento"); break;
    case OrdemLivros::Prevenda:
    case OrdemLivros::Produto: ordem = QStringLiteral("X.nrOrcamento"); break;
    }
    m.sql = QStringLiteral("SELECT * FROM (") + m.sql + QStringLiteral(") X ORDER BY ") + ordem;
    return m.roda(db);
}

namespace {
// The common part of the student's books and of the count of their lists.
void condicoesAluno(Montagem& m, const FiltrosEscolares& f, const LivrosEscolares& cfg)
{
    // Kept in one place so that livrosPorAluno and sequenciaisDistintos cover the same pre-sales;
    // a condition added to just one of them would make the count disagree with the listing.
    base(m, cfg);
    m.e(QStringLiteral("O.dtEmissao >= :d1"), "d1", f.inicio);
    m.e(QStringLiteral("O.dtEmissao <= :d2"), "d2", f.fim);
    if (f.cdCliente > 0)
        m.e(QStringLiteral("O.cdCliente = :cliente"), "cliente", f.cdCliente);
    filtraPrevenda(m, f.prevenda);
    filtraApelido(m, f.apelido);
}
// The publisher is an inner join, so a book whose cdPessoa_1 matches no person is left out of both
// the listing and the count. The school list is not joined here; livrosPorAluno adds it for its
// own columns.
const QString deAluno = QStringLiteral(
    " FROM Orcamento O JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
    "JOIN Produto PR ON PR.cdProduto = I.cdProduto JOIN Pessoa C ON C.cdPessoa = O.cdCliente "
    "JOIN Pessoa ED ON ED.cdPessoa = PR.cdPessoa_1 "
    "LEFT JOIN P_Fisica PF ON PF.cdPessoa = C.cdPessoa LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = C.cdPessoa");
} // namespace

Dados livrosPorAluno(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    const LivrosEscolares cfg = LivrosEscolares::le(db);
    Montagem m;
    // ATENDIDO and the arrival date follow the same test: with 2 asked and 1 received the line
    // reads "NAO" and shows no date, even when a purchase order has already arrived. The
    // observation text is cut to its first 400 characters.
    m.sql = QStringLiteral(
        "SELECT DISTINCT O.nrOrcamento, O.dtEmissao, O.cdCliente, E.DsEscola, ED.nmPessoa AS nomeEditora, "
        "C.nmPessoa AS nomeCliente, I.observacao, I.nrQtd, S.dsSerie AS SERIE, PR.cdPessoa_1 AS cdEditora, O.tipoForracao, "
        "O.nrOrcamentoDia, C.Existir, CASE WHEN COALESCE(I.RECEBIDO, 0) >= I.nrQtd THEN 'SIM' ELSE 'NAO' END AS ATENDIDO, "
        "PR.nmProduto AS TITULO, I.cdProduto, ") + apelidoSql + QStringLiteral(
        " AS Apelido, SUBSTR(M.dsMemo, 1, 400) AS dsMemo, CASE WHEN COALESCE(I.RECEBIDO, 0) < I.nrQtd THEN NULL "
        "ELSE PC.dtChegada END AS dtchegada, ") + statusSql + QStringLiteral(" AS statusPagamento, ") + turnoSql
        + QStringLiteral(" AS Turno, I.cdIteLcto") + deAluno + juntaLista + QStringLiteral(
        // A book that came on several purchase orders is one line, with its latest arrival.
        " LEFT JOIN (SELECT L.nrOrcamento, L.cdProduto, MAX(PC.dtChegada) AS dtChegada FROM LivroPedido L "
        "JOIN PedidoCompra PC ON PC.nrLancto = L.nrLancto GROUP BY L.nrOrcamento, L.cdProduto) PC "
        "ON PC.nrOrcamento = O.nrOrcamento AND PC.cdProduto = I.cdProduto LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
        "WHERE O.dsImpresso = 'S'");
    condicoesAluno(m, f, cfg);
    // Schools run in descending order, then the daily sequence with the empty ones first, then the
    // title; the line number settles ties.
    m.sql = QStringLiteral("SELECT * FROM (") + m.sql
            + QStringLiteral(") X ORDER BY zv_ordem(X.DsEscola) DESC, X.nrOrcamentoDia NULLS FIRST, zv_ordem(X.TITULO), X.cdIteLcto");
    return m.roda(db);
}

// Counts different daily numbers, not pre-sales: 3, 3, 5 and 0 give 2, since empty and zero
// numbers are excluded before counting.
int sequenciaisDistintos(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    const LivrosEscolares cfg = LivrosEscolares::le(db);
    Montagem m;
    m.sql = QStringLiteral("SELECT COUNT(DISTINCT O.nrOrcamentoDia)") + deAluno
            + QStringLiteral(" WHERE O.dsImpresso = 'S' AND O.nrOrcamentoDia IS NOT NULL AND O.nrOrcamentoDia <> 0");
    condicoesAluno(m, f, cfg);
    const Dados d = m.roda(db);
    return d.vazio() ? 0 : d.valor(0, 0).toInt();
}

Dados livrosPainel(const QSqlDatabase& db, const FiltrosEscolares& f)
{
    const LivrosEscolares cfg = LivrosEscolares::le(db);
    Montagem m;
    m.sql = QStringLiteral(
        "SELECT DISTINCT O.nrOrcamento, O.dtEmissao, O.cdCliente, LI.cdEscola, E.DsEscola, ED.nmPessoa AS nmEditora, O.cdLista, "
        "C.nmPessoa, I.observacao, LI.cdSerie, S.dsSerie, PR.cdPessoa_1, O.tipoForracao, O.nrOrcamentoDia, I.cdIteLcto, "
        "PR.nmProduto AS TITULO, SUBSTR(M.dsMemo, 1, 400) AS dsMemo, COALESCE(O.cdTurno, 0) AS cdTurno, I.nrQtd, "
        "COALESCE(I.RECEBIDO, 0) AS Recebido "
        "FROM Orcamento O JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento JOIN Pessoa C ON C.cdPessoa = O.cdCliente "
        "JOIN Produto PR ON PR.cdProduto = I.cdProduto JOIN Pessoa ED ON ED.cdPessoa = PR.cdPessoa_1")
        + juntaLista + QStringLiteral(" LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento WHERE 1 = 1");
    base(m, cfg);
    m.e(QStringLiteral("O.dtEmissao >= :d1"), "d1", f.inicio);
    m.e(QStringLiteral("O.dtEmissao <= :d2"), "d2", f.fim);
    // Paid is decided here by the pre-sale's state, "S" or "N", and not by open instalments as in
    // alunosComPrevendas. Without either choice the state is not tested.
    if (f.pagas == FiltroPagas::Pagas)
        m.sql += QStringLiteral(" AND O.dsImpresso = 'S'");
    else if (f.pagas == FiltroPagas::NaoPagas)
        m.sql += QStringLiteral(" AND O.dsImpresso = 'N'");
    if (f.cdCliente > 0)
        m.e(QStringLiteral("O.cdCliente = :cliente"), "cliente", f.cdCliente);
    filtraPrevenda(m, f.prevenda);
    // Pre-sales without a school come first, then the rows go by school code rather than by name,
    // and by title within each school.
    m.sql = QStringLiteral("SELECT * FROM (") + m.sql + QStringLiteral(") X ORDER BY X.cdEscola NULLS FIRST, zv_ordem(X.TITULO), X.nrOrcamento, X.cdIteLcto");
    return m.roda(db);
}

Dados orcamentoLista(const QSqlDatabase& db, int cdLista)
{
    // The total uses the price now in the product record: 3 units at 25.00 give 75.00. Items whose
    // product is missing are left out, while a missing school or grade only leaves its text empty.
    // Items without an order number count as 0 and come ahead of those numbered from 1.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT IL.CdObjeto, IL.dsObjeto, IL.qtd, P.nmProduto, IL.qtd * P.vlPreco AS Total, P.cdProduto, P.dsPrateleira, "
        "P.cdFabricante, P.dsReferencia, P.vlPreco, P.nrQtdReal, P.dsUnidade, E.DsEscola, S.dsSerie "
        "FROM ListaEscolar L JOIN ItensLista IL ON IL.cdLista = L.cdLista JOIN Produto P ON P.cdProduto = IL.cdObjeto "
        "LEFT JOIN SerieEscolar S ON S.cdSerie = L.cdSerie LEFT JOIN Escola E ON E.cdEscola = L.cdEscola "
        "WHERE L.cdLista = :lista ORDER BY COALESCE(IL.nrOrdem, 0), IL.CdObjeto"));
    q.executa({{"lista", cdLista}});
    return Dados::deConsulta(q);
}

std::optional<ClientePrevenda> clienteDaPrevenda(const QSqlDatabase& db, int nrOrcamento)
{
    // COALESCE keeps a pre-sale whose state is null; a plain comparison with "O" would drop it.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT O.nrOrcamento, O.cdCliente, P.nmPessoa FROM Orcamento O JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
        "WHERE O.nrOrcamento = :nr AND COALESCE(O.dsImpresso, '') <> 'O'"));
    q.executa({{"nr", nrOrcamento}});
    if (!q.proxima())
        return std::nullopt;
    return ClientePrevenda{q.valor(0).toInt(), q.valor(1).toInt(), q.valor(2).toString()};
}

std::optional<ClientePrevenda> prevendaDoSequencial(const QSqlDatabase& db, int sequencial, FiltroPagas pagas)
{
    QString sql = QStringLiteral(
        "SELECT O.nrOrcamento, O.cdCliente, P.nmPessoa FROM Orcamento O JOIN Pessoa P ON P.cdPessoa = O.cdCliente "
        "WHERE O.nrOrcamentoDia = :seq");
    if (pagas == FiltroPagas::Pagas)
        sql += QStringLiteral(" AND O.dsImpresso = 'S'");
    else if (pagas == FiltroPagas::NaoPagas)
        sql += QStringLiteral(" AND O.dsImpresso = 'N'");
    // Several pre-sales can carry the same daily number; the lowest pre-sale number among those
    // that pass the filter is returned.
    zv::db::Consulta q(db, sql + QStringLiteral(" ORDER BY O.nrOrcamento LIMIT 1"));
    q.executa({{"seq", sequencial}});
    if (!q.proxima())
        return std::nullopt;
    return ClientePrevenda{q.valor(0).toInt(), q.valor(1).toInt(), q.valor(2).toString()};
}

std::optional<ItemLivro> itemLivro(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT nrQtd, RECEBIDO, naoSolicitar FROM IteOrcamento WHERE nrOrcamento = :nr AND cdIteLcto = :it"));
    q.executa({{"nr", nrOrcamento}, {"it", cdIteLcto}});
    if (!q.proxima())
        return std::nullopt;
    // A null received quantity reads as 0 and a null naoSolicitar as false, so a line not yet
    // touched counts as nothing received and free to be ordered.
    return ItemLivro{q.valor(0).toDouble(), q.valor(1).toDouble(), q.valor(2).toInt() != 0};
}

namespace {
// Runs a fixed statement whose first column is the code and second the name, and keeps the order
// of the statement.
QList<std::pair<int, QString>> pares(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<std::pair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}
} // namespace

QList<std::pair<int, QString>> clientesAtivos(const QSqlDatabase& db)
{
    // The inner joins leave out an active person who has no customer row or no address.
    return pares(db, QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
        "JOIN Endereco EN ON EN.cdPessoa = P.cdPessoa WHERE P.Ser = 'C' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

QList<std::pair<int, QString>> fornecedoresAtivos(const QSqlDatabase& db)
{
    // A supplier also needs an address whose state code exists in Estado; without it the supplier
    // does not appear in the choice. Equal names are ordered by code.
    return pares(db, QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
        "JOIN Endereco EN ON EN.cdPessoa = P.cdPessoa JOIN Estado UF ON UF.dsUf = EN.dsUf "
        "WHERE P.Ser = 'F' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

} // namespace zv::vendas::escolar
