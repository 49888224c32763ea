/*
 * Reads what the sale save needs of products, formulas, customers and commission rates, and keeps
 * the container loans of EmprestimoVasilhames. No state is held between calls: the functions work
 * on the connection they are given and none begins or commits a transaction. A loan is written
 * first and its customer checked after, so the caller must roll back when the check throws. The
 * product reads refuse an unknown code, while the other reads answer an empty or marked value for
 * the caller to test.
 */
#include "sales/gravacao/LojaGravacao.h"

#include "platform/db/Referencias.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

namespace zv::vendas {

// The LEFT JOIN keeps a product whose tax code has no Aliquotas row; its flag then comes back
// empty. Only three fields are filled here, so the commission rates stay 0: take them from
// produtos().
TLojaGravacao::ProdutoEstoque TLojaGravacao::produto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.tipoComposicao, A.dsFlag, P.dsUnidade FROM Produto P LEFT JOIN Aliquotas A "
                                          "ON P.dsCodTributacao = A.dsCodTributacao WHERE P.cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado.").arg(cdProduto));
    return {q.valor(0).toInt(), q.valor(1).toString().trimmed(), q.valor(2).toString().trimmed()};
}

namespace {

// Turns the codes into text without repeats and in their first order, so that each takes one
// marker of the IN list: 7, 3, 7 gives "7", "3".
QStringList textos(const QList<int>& codigos)
{
    QStringList t;
    for (int c : codigos)
        if (!t.contains(QString::number(c)))
            t << QString::number(c);
    return t;
}

} // namespace

QHash<int, TLojaGravacao::ProdutoEstoque> TLojaGravacao::produtos(const QSqlDatabase& db, const QList<int>& codigos)
{
    QHash<int, ProdutoEstoque> lidos;
    const QStringList lista = textos(codigos);
    // With no codes there is nothing to put in the IN list, so the query is not built.
    if (lista.isEmpty())
        return lidos;
    // The markers and the values bound by paramLista share the prefix "p" and the same list; the
    // two must change together. Column 0 is the hash key, and the order of the others follows the
    // fields of ProdutoEstoque.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdProduto, P.tipoComposicao, A.dsFlag, P.dsUnidade, G.vlComissao, G.vlComissao1, "
                                          "G.vlComissao2 FROM Produto P LEFT JOIN Aliquotas A ON P.dsCodTributacao = A.dsCodTributacao "
                                          "LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo WHERE P.cdProduto %1")
                               .arg(zv::db::marcasIn(QStringLiteral("p"), lista.size())));
    q.paramLista(QStringLiteral("p"), lista).executa();
    while (q.proxima())
        lidos.insert(q.valor(0).toInt(), {q.valor(1).toInt(), q.valor(2).toString().trimmed(), q.valor(3).toString().trimmed(),
                                          q.valor(4).toDouble(), q.valor(5).toDouble(), q.valor(6).toDouble()});
    // The query just leaves out an unknown code, so the caller's list is compared with what was
    // read. The error names the first missing code in the caller's order.
    for (int c : codigos)
        if (!lidos.contains(c))
            throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado.").arg(c));
    return lidos;
}

// A product without a formula gives an empty list and no error, unlike produto().
QList<std::pair<int, double>> TLojaGravacao::formula(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProdFormula, nrQtd FROM Formula WHERE cdProduto = :codigo ORDER BY cdProdFormula"));
    q.executa({{"codigo", cdProduto}});
    QList<std::pair<int, double>> lista;
    while (q.proxima())
        lista.append({q.valor(0).toInt(), q.valor(1).toDouble()});
    return lista;
}

// A missing address and a null dsUf both end as an empty text.
QString TLojaGravacao::ufCliente(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsUf FROM Endereco WHERE cdPessoa = :CDPESSOA LIMIT 1"),
                           {{"CDPESSOA", cdPessoa}})
        .toString()
        .left(2);
}

namespace {

// The customer who takes the containers, checked after the write inside the sale's transaction.
void exigeClienteDoEmprestimo(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("EmprestimoVasilhames"), {QStringLiteral("cdPessoa")},
                                          {QVariantList{cdPessoa}}, QStringLiteral("o empréstimo de vasilhames"));
}

} // namespace

// On a number already lent only the quantity changes: 3 lent and 2 more make 5, while the
// customer, employee and date of the first loan stay. ON CONFLICT depends on the unique key on
// dsLancamento.
void TLojaGravacao::registraEmprestimo(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                       int cdFuncionario, int qtd, const QDate& data)
{
    // One statement: the loan of the number grows, or is made.
    zv::db::executa(db, QStringLiteral(
        "INSERT INTO EmprestimoVasilhames (dsLancamento, cdPessoa, cdFuncionario, qtdEmprestada, dtEmprestimo) "
        "VALUES (:dsLancamento, :cdPessoa, :cdFuncionario, :qtdEmprestada, :dtEmprestimo) ON CONFLICT (dsLancamento) "
        "DO UPDATE SET qtdEmprestada = EmprestimoVasilhames.qtdEmprestada + excluded.qtdEmprestada"),
        {{"dsLancamento", dsLancamento}, {"cdPessoa", cdPessoa}, {"cdFuncionario", cdFuncionario}, {"qtdEmprestada", qtd}, {"dtEmprestimo", data}});
    exigeClienteDoEmprestimo(db, cdPessoa);
}

std::pair<int, int> TLojaGravacao::emprestimo(const QSqlDatabase& db, const QString& dsLancamento)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa, qtdEmprestada FROM EmprestimoVasilhames WHERE dsLancamento = :l"));
    q.executa({{"l", dsLancamento}});
    // The quantity -1 tells "no loan" from a stored loan of 0.
    if (!q.proxima())
        return {0, -1};
    return {q.valor(0).toInt(), q.valor(1).toInt()};
}

// COALESCE passes over null, not zero: a manufacturer with rate 0 answers 0, and the salesman's
// rate counts only when the manufacturer is missing or has a null rate. With neither, the answer
// is 0.
double TLojaGravacao::SP_AUXILIAR_CUPOM_F(const QSqlDatabase& db, int cdFabricante, int cdVendedor)
{
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT COALESCE((SELECT vlComissao FROM Pessoa WHERE cdPessoa = :FAB), "
                                                          "(SELECT vlComissao FROM Pessoa WHERE cdPessoa = :VENDEDOR), 0)"),
                                       {{"FAB", cdFabricante}, {"VENDEDOR", cdVendedor}});
    return v.toDouble();
}

// A null manufacturer and an unknown product both read as 0, so this call cannot tell them apart.
int TLojaGravacao::fabricante(const QSqlDatabase& db, int cdProduto)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdPessoa_1 FROM Produto WHERE cdProduto = :CD"), {{"CD", cdProduto}}).toInt();
}

// An answer of 0 means the launch had no loan; that is not treated as an error.
int TLojaGravacao::excluiEmprestimo(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM EmprestimoVasilhames WHERE dsLancamento = :l"), {{"l", dsLancamento}});
}

// Without the ON CONFLICT of registraEmprestimo, a number in use fails here and its quantity is
// not added.
void TLojaGravacao::insereEmprestimo(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdFuncionario,
                                     int qtd, const QDate& data)
{
    zv::db::executa(db, QStringLiteral(
        "INSERT INTO EmprestimoVasilhames (dsLancamento, cdPessoa, cdFuncionario, qtdEmprestada, dtEmprestimo) "
        "VALUES (:dsLancamento, :cdPessoa, :cdFuncionario, :qtdEmprestada, :dtEmprestimo)"),
        {{"dsLancamento", dsLancamento}, {"cdPessoa", cdPessoa}, {"cdFuncionario", cdFuncionario}, {"qtdEmprestada", qtd}, {"dtEmprestimo", data}});
    exigeClienteDoEmprestimo(db, cdPessoa);
}

// Both the loaded and the new loan pass through this list, so the two sides of the comparison name
// the same columns. The employee is left out because alteraEmprestimo passes it apart, as the
// stamp.
zv::db::Colunas TLojaGravacao::colunasEmprestimo(const Emprestimo& e)
{
    return {{QStringLiteral("dsLancamento"), e.dsLancamento},
            {QStringLiteral("cdPessoa"), e.cdPessoa},
            {QStringLiteral("qtdEmprestada"), e.qtd},
            {QStringLiteral("dtEmprestimo"), e.data}};
}

QStringList TLojaGravacao::alteraEmprestimo(const QSqlDatabase& db, const Emprestimo& lido, const Emprestimo& novo,
                                            int cdFuncionario, const QString& registro)
{
    // The row is sought by the number as loaded, because the number is itself one of the columns
    // that may change; searching by the new one would miss the row.
    return zv::db::gravaAlteracoes(db, QStringLiteral("EmprestimoVasilhames"), {{QStringLiteral("dsLancamento"), lido.dsLancamento}},
                                   colunasEmprestimo(lido), colunasEmprestimo(novo), registro,
                                   {{QStringLiteral("cdFuncionario"), cdFuncionario}});
}

} // namespace zv::vendas
