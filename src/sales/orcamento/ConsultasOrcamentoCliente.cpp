// Reads of the quote screen's pickers.
#include "sales/orcamento/ConsultasOrcamentoCliente.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"

namespace zv::vendas::orcamento {

using zv::db::Consulta;
using zv::dominio::conexao;

// Runs the queries behind the quote screen's pickers and turns their rows into plain lists,
// reading the database again at each call. Columns are read by position, so a change to a SELECT
// list must be matched in the valor() indexes below it. The lists come ordered by name with the
// code as tie-breaker; the form fills its combo boxes in that same order, so that a position in a
// box is also a position in the list. procuraProduto runs no query: it searches a product list
// that the caller already holds.
QList<ProdutoOrcamento> produtosOrcamento()
{
    Consulta q(conexao(), QStringLiteral(
        "SELECT P.nmProduto, P.cdProduto, CASE I.dsPromocao WHEN 'S' THEN I.vlPreco ELSE P.vlPreco END AS vlPreco, "
        "CASE I.dsPromocao WHEN 'S' THEN I.vlAtacado ELSE P.vlAtacado END AS Valor, P.dsUnidade, P.cdFabricante, "
        "P.nrQtdReal, W.nmPessoa FROM Produto P INNER JOIN Pessoa W ON P.cdPessoa_1 = W.cdPessoa "
        "INNER JOIN ItePromocao I ON P.cdProduto = I.cdProduto WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    q.executa();
    QList<ProdutoOrcamento> r;
    while (q.proxima()) {
        ProdutoOrcamento p;
        p.nome = q.valor(0).toString();
        p.codigo = q.valor(1).toInt();
        p.preco = q.valor(2).toDouble();
        p.atacado = q.valor(3).toDouble();
        p.unidade = q.valor(4).toString();
        p.barras = q.valor(5).toString();
        p.estoque = q.valor(6).toDouble();
        p.fabricante = q.valor(7).toString();
        r.append(p);
    }
    return r;
}

QList<ClienteOrcamento> clientesOrcamento()
{
    Consulta q(conexao(), QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa, E.dsBairro, E.dsCidade, E.nmLogradouro, E.dsCep, C.dsAtacado "
        "FROM Pessoa P INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
        "INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa WHERE P.ser = 'C' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<ClienteOrcamento> r;
    // The braces follow the field order of ClienteOrcamento, not that of the SELECT: code is
    // column 1, name 0, street 4, district 2, city 3.
    while (q.proxima())
        r.append({q.valor(1).toInt(), q.valor(0).toString(), q.valor(4).toString(), q.valor(2).toString(),
                  q.valor(3).toString(), q.valor(5).toString(), q.valor(6).toString() == QLatin1String("S")});
    return r;
}

QList<QPair<int, QString>> responsaveisOrcamento()
{
    // The inner joins leave out a person without an employee row or a role; UPPER makes the role
    // match whatever its case.
    Consulta q(conexao(), QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
        "INNER JOIN Cargo C ON F.cdCargo = C.cdCargo WHERE P.ser = 'U' AND P.dsAtivo = 'S' "
        "AND UPPER(C.nmCargo) IN ('VENDEDOR', 'CAIXA') ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<QPair<int, QString>> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

qlonglong proximoNumeroPrevisto()
{
    // Reads the counter without raising it, so two stations asking before either saves see the
    // same number.
    return zv::db::escalar(conexao(), QStringLiteral("SELECT nrPedidos + 1 FROM Sequencial WHERE cdCodigo = 1"))
        .toLongLong();
}

QString telefoneCliente(int cdPessoa)
{
    Consulta q(conexao(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cd ORDER BY cdTelefone"));
    q.executa({{"cd", cdPessoa}});
    return q.proxima() ? q.valor(0).toString() : QString();
}

int procuraProduto(const QList<ProdutoOrcamento>& produtos, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return -1;
    // "123456" is looked up as a product code, "1234567" as a barcode.
    const bool porCodigo = t.size() < 7;
    // A short text is a product code as a number: "000003", as labels print it, is product 3.
    bool numero = false;
    const qlonglong codigo = porCodigo ? t.toLongLong(&numero) : 0;
    // A short text that is no number, such as "12A", ends here and is not tried as a barcode.
    if (porCodigo && !numero)
        return -1;
    for (int i = 0; i < produtos.size(); ++i) {
        if (porCodigo ? produtos[i].codigo == codigo : produtos[i].barras == t)
            return i;
    }
    return -1;
}

} // namespace zv::vendas::orcamento
