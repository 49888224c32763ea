/*
 * Builds the SQL of an ABC curve grouped by one of eight dimensions, such as manufacturer or
 * region. A fixed table supplies the name column, code column and joins of each dimension, and one
 * shared builder turns the filter into joins, conditions and bound values. The sales total, the
 * returns total and the lines differ only in their select list, their grouping and the choice
 * between sale and return conditions. Nothing is run here: the caller gets prepared statements
 * with their parameters already bound.
 */
#include "reports/sales/abc/VendasAbcGrupo.h"

#include "reports/sales/abc/VendasAbc.h"

namespace zv::relvendas {

namespace {

// One row per dimension. The joins may refer only to P, L and I, which the statement has already
// introduced, and the two columns must come from the aliases those joins add.
struct Agrupamento {
    const char* item;
    const char* cabecalho;
    const char* nome;   // NOME column
    const char* codigo; // CODIGO column
    const char* juncao; // what joins the grouping to the product P and launch L
};

// The row position is the value of `agrupamento`, so reordering rows changes what a stored or
// selected index means.
const Agrupamento Agrupamentos[] = {
    {"F&abricante", "Fabricante", "S.nmPessoa", "S.cdPessoa",
     " INNER JOIN Pessoa S ON S.cdPessoa = P.cdPessoa_1 AND S.Ser = 'F'"},
    {"&Fornecedor", "Fornecedor", "S.nmPessoa", "S.cdPessoa",
     " INNER JOIN Pessoa S ON S.cdPessoa = P.cdPessoa AND S.Ser = 'F'"},
    {"&Grupo", "Grupo", "G.nmGrupo", "G.cdGrupo", " INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"},
    {"&Tipo de Cliente", "Tipo de Cliente", "T.nmTipo", "T.cdCodigo",
     " INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"
     " INNER JOIN TpCliente T ON T.cdCodigo = C.cdCodigo"},
    {"&Cliente", "Cliente", "S.nmPessoa", "S.cdPessoa", " INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa"},
    {"&Vendedor", "Vendedor", "S.nmPessoa", "S.cdPessoa", " INNER JOIN Pessoa S ON S.cdPessoa = L.cdComissao"},
    {"&Região", "Região", "T.dsRegiao", "T.cdRegiao",
     " INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"
     " INNER JOIN Regiao T ON T.cdRegiao = C.cdRegiao"},
    {"&SubGrupo", "SubGrupo", "G.nmSubGrupo", "G.cdSubGrupo", " INNER JOIN SubGrupo G ON G.cdSubGrupo = P.cdSubGrupo"},
};

const Agrupamento& agrupamento(int i)
{
    // Clamps instead of failing: -1 gives row 0 and 9 gives row 7. The upper bound is a literal
    // and has to follow the table's last index.
    return Agrupamentos[qBound(0, i, 7)];
}

// The joins and conditions every query of the grouped curve shares, after "FROM Lancto L … I".
QString corpo(ConsultaPreparada& c, const FiltroCurvaAbcGrupo& f, bool vendas)
{
    // Binds the period in `c` while returning text, so the text must end up in that same
    // statement. `semFinanceiro` affects sales only.
    QString s = QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto")
                + QString::fromUtf8(agrupamento(f.agrupamento).juncao) + QStringLiteral(" WHERE 1 = 1")
                + (vendas ? condicaoVendaViva(f.semFinanceiro) : condicaoDevolucaoViva())
                + condicaoPeriodo(c, f.inicio, f.fim, false);
    const auto cond = [&](const char* coluna, const char* nome, int valor) {
        // A code of zero or less adds neither condition nor parameter.
        if (valor <= 0)
            return;
        condicaoIgual(c, s, QString::fromLatin1(coluna), QString::fromLatin1(nome), valor);
    };
    cond("L.cdPessoa", "CLIENTE", f.cliente);
    cond("P.cdPessoa", "FORNECEDOR", f.fornecedor);
    cond("L.cdComissao", "VENDEDOR", f.vendedor);
    cond("P.cdPessoa_1", "FABRICANTE", f.fabricante);
    cond("P.cdGrupo", "GRUPO", f.grupo);
    cond("P.cdSubGrupo", "SUBGRUPO", f.subgrupo);
    return s;
}

const QString Valores = QStringLiteral(
    "SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Total, SUM(I.nrQtd) AS Qtd");

} // namespace

QStringList agrupamentosCurvaAbc()
{
    QStringList l;
    for (const auto& a : Agrupamentos)
        l << QString::fromUtf8(a.item);
    return l;
}

QString cabecalhoAgrupamento(int i)
{
    return QString::fromUtf8(agrupamento(i).cabecalho);
}

QString textoAgrupamento(int i)
{
    return QStringLiteral("Agrupado por ") + cabecalhoAgrupamento(i) + QStringLiteral(", ");
}

void aplicaModoFiltro(FiltroCurvaAbcGrupo& f, int modo, int primeiro, int segundo, int terceiro)
{
    // Clears all six first, so codes placed by an earlier mode cannot keep restricting. Mode 1
    // with 12, 0, 7 leaves customer 12 and salesman 7, with no manufacturer restriction.
    f.cliente = f.fornecedor = f.vendedor = f.fabricante = f.grupo = f.subgrupo = 0;
    switch (modo) {
    case 0: f.cliente = primeiro; f.fornecedor = segundo; f.vendedor = terceiro; break;
    case 1: f.cliente = primeiro; f.fabricante = segundo; f.vendedor = terceiro; break;
    default: f.fabricante = primeiro; f.grupo = segundo; f.subgrupo = terceiro; break;
    }
}

ConsultaPreparada consultaTotalCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f)
{
    ConsultaPreparada c;
    const QString resto = corpo(c, f, true);
    c << QStringLiteral("SELECT ") + Valores + juncaoItens() + resto;
    return c;
}

ConsultaPreparada consultaDevolucoesCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f)
{
    ConsultaPreparada c;
    const QString resto = corpo(c, f, false);
    c << QStringLiteral("SELECT ") + Valores + juncaoItens() + resto;
    return c;
}

ConsultaPreparada consultaLinhasCurvaAbcGrupo(const FiltroCurvaAbcGrupo& f)
{
    ConsultaPreparada c;
    const QString resto = corpo(c, f, true);
    const Agrupamento& a = agrupamento(f.agrupamento);
    const QString nome = QString::fromLatin1(a.nome);
    const QString codigo = QString::fromLatin1(a.codigo);
    // Ordered by the value that the shares and classes use.
    c << QStringLiteral("SELECT %1 AS NOME, %2 AS CODIGO, ").arg(nome, codigo) + Valores + juncaoItens() + resto
            + QStringLiteral(" GROUP BY %1, %2 ORDER BY Total DESC, %2").arg(nome, codigo);
    return c;
}

} // namespace zv::relvendas
