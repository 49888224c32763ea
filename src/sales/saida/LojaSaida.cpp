#include "sales/saida/LojaSaida.h"

#include "domain/comum/Dominio.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/db/FiltroTexto.h"

#include <cmath>
#include <functional>

namespace zv::vendas::loja {

using zv::db::Consulta;
using zv::dominio::conexao;

QList<ProdutoListado> produtos(double fator, bool todosTipos, bool estoqueNegativo)
{
    // The filter is made of fixed fragments only; the factor is bound.
    QString filtro = todosTipos ? QStringLiteral("WHERE (P.dsAtivo = 'S' ")
                                : QStringLiteral("WHERE (COALESCE(P.dsTIPO_ITEM, '') <> '07' AND P.dsAtivo = 'S' ");
    if (!estoqueNegativo)
        filtro += QStringLiteral("AND ((P.nrQtdReal > 0) OR (P.tipoComposicao = 2)) ");
    filtro += QStringLiteral("OR A.dsFlag = 'S') ");
    Consulta q(conexao(),
               QStringLiteral("SELECT P.nmProduto, P.cdProduto, "
                              "CASE WHEN COALESCE(I.dsPromocao, 'N') = 'N' THEN P.vlPreco * :DESCONTO1 ELSE I.vlPreco END AS vlPreco, "
                              "CASE WHEN COALESCE(I.dsPromocao, 'N') = 'N' THEN P.vlAtacado * :DESCONTO2 ELSE I.vlAtacado END AS Valor, "
                              "P.dsUnidade, P.cdFabricante, P.nrCustofinal_v, P.nrCustoAquisicao, P.dsReferencia, P.nrQtdReal, "
                              "P.vlCompra, W.nmPessoa, G.vlComissao, A.dsFlag, P.tipoComposicao "
                              "FROM Produto P LEFT JOIN Aliquotas A ON A.dsCodTributacao = P.dsCodTributacao "
                              "LEFT JOIN ItePromocao I ON I.cdProduto = P.cdProduto "
                              "LEFT JOIN Grupo G ON G.cdGrupo = P.cdGrupo "
                              "LEFT JOIN Pessoa W ON W.cdPessoa = P.cdPessoa_1 ")
                   + filtro + QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"));
    q.executa({{"DESCONTO1", fator}, {"DESCONTO2", fator}});
    QList<ProdutoListado> r;
    while (q.proxima()) {
        ProdutoListado p;
        p.nmProduto = q.valor(0).toString();
        p.cdProduto = q.valor(1).toInt();
        p.vlPreco = q.valor(2).toDouble();
        p.Valor = q.valor(3).toDouble();
        p.dsUnidade = q.valor(4).toString();
        p.cdFabricante = q.valor(5).toString();
        p.nrCustofinal_v = q.valor(6).toDouble();
        p.nrCustoAquisicao = q.valor(7).toDouble();
        p.dsReferencia = q.valor(8).toString();
        p.nrQtdReal = q.valor(9).toDouble();
        p.vlCompra = q.valor(10).toDouble();
        p.nmFabricante = q.valor(11).toString();
        p.vlComissao = q.valor(12).toDouble();
        p.dsFlag = q.valor(13).toString();
        p.tipoComposicao = q.valor(14).toInt();
        r << p;
    }
    return r;
}

bool produtoAtivo(ChaveProduto chave, const QString& texto)
{
    QVariant valor = texto;
    QString coluna;
    switch (chave) {
    case ChaveProduto::Codigo: {
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (!ok || n < 0 || n > 2147483647)
            return false;
        valor = static_cast<int>(n);
        coluna = QStringLiteral("cdProduto");
        break;
    }
    case ChaveProduto::Referencia: coluna = QStringLiteral("dsReferencia"); break;
    case ChaveProduto::CodigoBarras: coluna = QStringLiteral("cdFabricante"); break;
    }
    return !zv::db::escalar(conexao(), QStringLiteral("SELECT cdProduto FROM Produto WHERE dsAtivo = 'S' AND %1 = :valor LIMIT 1").arg(coluna),
                            {{"valor", valor}})
                .isNull();
}

QString mensagemProdutoNaoListado(ChaveProduto chave, const QString& texto)
{
    return produtoAtivo(chave, texto) ? QStringLiteral("Quantidade não disponível para este produto.")
                                      : QStringLiteral("Produto não encontrado.");
}

QString flagAliquota(int cdProduto)
{
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT A.dsFlag FROM Aliquotas A INNER JOIN Produto P "
                                          "ON A.dsCodTributacao = P.dsCodTributacao WHERE P.cdProduto = :CDPRODUTO"),
                           {{"CDPRODUTO", cdProduto}})
        .toString();
}

bool temFormula(int cdProduto)
{
    return !zv::db::escalar(conexao(), QStringLiteral("SELECT cdProduto FROM Formula WHERE cdProduto = :codigo LIMIT 1"),
                            {{"codigo", cdProduto}})
                .isNull();
}

QList<ComponenteSaida> composicao(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdProdFormula, dsProdutoNota, nrQtd, vlItemVarejo, vlItemAtacado "
                                         "FROM viewMontagemProdutos WHERE cdProduto = :CODIGO ORDER BY cdProdFormula"));
    q.executa({{"CODIGO", cdProduto}});
    QList<ComponenteSaida> r;
    while (q.proxima()) {
        ComponenteSaida c;
        c.cdProdFormula = q.valor(0).toString();
        c.dsProdutoNota = q.valor(1).toString();
        c.nrQtd = q.valor(2).toDouble();
        c.vlItemVarejo = q.valor(3).toDouble();
        c.vlItemAtacado = q.valor(4).toDouble();
        r << c;
    }
    for (ComponenteSaida& c : r) {
        c.flagAliquota = flagAliquota(c.cdProdFormula.toInt());
        c.temFormula = temFormula(c.cdProdFormula.toInt());
    }
    return r;
}

QStringList lotes(int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT nrLote, Validade, SUM(nrqtd) FROM IteLote WHERE cdProduto = :CODIGO "
                                         "GROUP BY nrLote, Validade HAVING SUM(nrqtd) > 0 ORDER BY Validade NULLS FIRST"));
    q.executa({{"CODIGO", cdProduto}});
    QStringList r;
    while (q.proxima())
        r << QStringLiteral("%1 | %2 | %3")
                 .arg(q.valor(0).toString(), zv::db::momentoDe(q.valor(1)).date().toString(QStringLiteral("dd/MM/yyyy")),
                      zv::casas::formataQtd(q.valor(2).toDouble(), false));
    return r;
}

SaldoLote saldoLote(const QString& lote, int cdProduto)
{
    Consulta q(conexao(), QStringLiteral("SELECT SUM(nrqtd), MAX(Validade) FROM IteLote "
                                         "WHERE nrLote = :PLOTE AND cdProduto = :CDPRODUTO"));
    q.executa({{"PLOTE", lote}, {"CDPRODUTO", cdProduto}});
    SaldoLote s;
    if (q.proxima()) {
        s.quantidade = std::trunc(q.valor(0).toDouble());
        s.validade = zv::db::momentoDe(q.valor(1)).date();
    }
    return s;
}

namespace {

// The persons a kind of exit offers (a customer, a supplier or a transfer's branch), or the one
// of a code among them, each handed to `linha`.
void lePessoas(int tipo, const QVariant& cdPessoa, const std::function<void(const PessoaSaida&)>& linha)
{
    QString sql;
    if (tipo == 3)
        sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, C.cdPessoa_1 FROM Pessoa P "
                             "LEFT JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                             "WHERE P.Ser IN ('C', 'F')");
    else if (tipo == 6 || tipo == 7)
        sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, NULL FROM Pessoa P "
                             "WHERE P.Ser = :ser AND P.dsAtivo = 'S'");
    else
        sql = QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, C.cdPessoa_1 FROM Pessoa P "
                             "LEFT JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
                             "WHERE P.Ser = 'C' AND P.dsAtivo = 'S'");
    sql += cdPessoa.isNull() ? QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa") : QStringLiteral(" AND P.cdPessoa = :cd");
    Consulta q(conexao(), sql);
    if (tipo == 6 || tipo == 7)
        q.param(QStringLiteral("ser"), tipo == 6 ? QStringLiteral("I") : QStringLiteral("F"));
    if (!cdPessoa.isNull())
        q.param(QStringLiteral("cd"), cdPessoa);
    q.executa();
    while (q.proxima())
        linha(PessoaSaida{q.valor(0).toInt(), q.valor(1).toString(),
                          q.valor(2).isNull() || q.valor(2).toInt() == 0 ? QString() : q.valor(2).toString()});
}

} // namespace

QList<PessoaSaida> pessoas(int tipo)
{
    QList<PessoaSaida> r;
    lePessoas(tipo, {}, [&](const PessoaSaida& p) { r << p; });
    return r;
}

std::optional<PessoaSaida> pessoa(int tipo, int cdPessoa)
{
    std::optional<PessoaSaida> r;
    lePessoas(tipo, cdPessoa, [&](const PessoaSaida& p) { r = p; });
    return r;
}

QList<Vendedor> vendedores()
{
    Consulta q(conexao(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.vlComissao FROM Pessoa P "
                                         "INNER JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                         "INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                         "WHERE P.Ser = 'U' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<Vendedor> r;
    while (q.proxima())
        r << Vendedor{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toDouble()};
    return r;
}

QString nomePessoa(int cdPessoa)
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cd"), {{"cd", cdPessoa}})
        .toString();
}

int proximoLancamento()
{
    return zv::db::escalar(conexao(), QStringLiteral("SELECT nrPedidos + 1 FROM Sequencial WHERE cdCodigo = 1")).toInt();
}

RestricaoCliente restricao(int cdCliente)
{
    Consulta q(conexao(),
               QStringLiteral("SELECT dsRestricao, dsMotivo, dsAtacado FROM Cliente WHERE cdPessoa = :CDCLIENTE"));
    q.executa({{"CDCLIENTE", cdCliente}});
    RestricaoCliente r;
    if (q.proxima()) {
        r.restrito = q.valor(0).toString().trimmed().toUpper() == QLatin1String("S");
        r.motivo = q.valor(1).toString();
        r.atacado = q.valor(2).toString().trimmed().toUpper() == QLatin1String("S");
    }
    return r;
}

QList<QPair<QString, int>> centrosCusto()
{
    Consulta q(conexao(), QStringLiteral("SELECT dsCusto, cdTipo FROM TpLancto WHERE dsStatus = 'C' AND dsAtivo = 'S' "
                                         "ORDER BY zv_ordem(dsCusto), cdTipo"));
    q.executa();
    QList<QPair<QString, int>> r;
    while (q.proxima())
        r << qMakePair(q.valor(0).toString(), q.valor(1).toInt());
    return r;
}

std::optional<PessoaSaida> clientePorApelido(const QString& apelido)
{
    // The person whose nickname is exactly the text first; else the first by name (then code) whose
    // nickname holds it, case and accents ignored.
    const QVariant codigo = zv::db::identificaPorBusca(
        conexao(), QStringLiteral("SELECT P.cdPessoa FROM P_Fisica PF INNER JOIN Pessoa P ON PF.cdPessoa = P.cdPessoa"),
        QStringLiteral("PF.dsNaturalidade"), QStringLiteral("zv_ordem(P.nmPessoa), P.cdPessoa"), apelido, zv::db::Busca::Contem);
    if (codigo.isNull())
        return std::nullopt;
    return PessoaSaida{codigo.toInt(), nomePessoa(codigo.toInt()), {}};
}

} // namespace zv::vendas::loja
