#include "sales/gravacao/LojaGravacao.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

namespace zv::vendas {

TLojaGravacao::ProdutoEstoque TLojaGravacao::produto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.tipoComposicao, A.dsFlag, P.dsUnidade FROM Produto P LEFT JOIN Aliquotas A "
                                          "ON P.dsCodTributacao = A.dsCodTributacao WHERE P.cdProduto = :CDPRODUTO"));
    q.executa({{"CDPRODUTO", cdProduto}});
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado.").arg(cdProduto));
    return {q.valor(0).toInt(), q.valor(1).toString().trimmed(), q.valor(2).toString().trimmed()};
}

QList<std::pair<int, double>> TLojaGravacao::formula(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProdFormula, nrQtd FROM Formula WHERE cdProduto = :codigo ORDER BY cdProdFormula"));
    q.executa({{"codigo", cdProduto}});
    QList<std::pair<int, double>> lista;
    while (q.proxima())
        lista.append({q.valor(0).toInt(), q.valor(1).toDouble()});
    return lista;
}

QString TLojaGravacao::ufCliente(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT dsUf FROM Endereco WHERE cdPessoa = :CDPESSOA LIMIT 1"),
                           {{"CDPESSOA", cdPessoa}})
        .toString()
        .left(2);
}

void TLojaGravacao::registraEmprestimo(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                       int cdFuncionario, int qtd, const QDate& data)
{
    // One statement: the loan of the number grows, or is made.
    zv::db::executa(db, QStringLiteral(
        "INSERT INTO EmprestimoVasilhames (dsLancamento, cdPessoa, cdFuncionario, qtdEmprestada, dtEmprestimo) "
        "VALUES (:dsLancamento, :cdPessoa, :cdFuncionario, :qtdEmprestada, :dtEmprestimo) ON CONFLICT (dsLancamento) "
        "DO UPDATE SET qtdEmprestada = EmprestimoVasilhames.qtdEmprestada + excluded.qtdEmprestada"),
        {{"dsLancamento", dsLancamento}, {"cdPessoa", cdPessoa}, {"cdFuncionario", cdFuncionario}, {"qtdEmprestada", qtd}, {"dtEmprestimo", data}});
}

std::pair<int, int> TLojaGravacao::emprestimo(const QSqlDatabase& db, const QString& dsLancamento)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa, qtdEmprestada FROM EmprestimoVasilhames WHERE dsLancamento = :l"));
    q.executa({{"l", dsLancamento}});
    if (!q.proxima())
        return {0, -1};
    return {q.valor(0).toInt(), q.valor(1).toInt()};
}

TLojaGravacao::TaxasGrupo TLojaGravacao::SP_AUXILIAR_CUPOM_G(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT G.vlComissao, G.vlComissao1, G.vlComissao2 FROM Produto P "
                                          "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo WHERE P.cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    if (!q.proxima())
        return {};
    return {q.valor(0).toDouble(), q.valor(1).toDouble(), q.valor(2).toDouble()};
}

double TLojaGravacao::SP_AUXILIAR_CUPOM_F(const QSqlDatabase& db, int cdFabricante, int cdVendedor)
{
    const QVariant v = zv::db::escalar(db, QStringLiteral("SELECT COALESCE((SELECT vlComissao FROM Pessoa WHERE cdPessoa = :FAB), "
                                                          "(SELECT vlComissao FROM Pessoa WHERE cdPessoa = :VENDEDOR), 0)"),
                                       {{"FAB", cdFabricante}, {"VENDEDOR", cdVendedor}});
    return v.toDouble();
}

int TLojaGravacao::fabricante(const QSqlDatabase& db, int cdProduto)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdPessoa_1 FROM Produto WHERE cdProduto = :CD"), {{"CD", cdProduto}}).toInt();
}

} // namespace zv::vendas
