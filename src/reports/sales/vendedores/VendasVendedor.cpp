#include "reports/sales/vendedores/VendasVendedor.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"

#include <QHash>
#include <cmath>

namespace zv::relvendas {

namespace {

// The item's gross value less its share of the launch's discount. A launch of value 0 has no
// share to take (0 instead of a division by zero), and a launch without discount takes none. The
// share is a fraction: SQLite keeps a whole NUMERIC (10,00 of 70,00) as an integer and would divide
// it as one (0).
const QString ValorLiquido = QStringLiteral(
    "I.nrQtd * (I.vlUnitario_Bruto - I.vlUnitario_Bruto * CASE WHEN COALESCE(L.vlValor, 0) = 0 THEN 0 "
    "ELSE CAST(COALESCE(L.vlDesconto, 0) AS DOUBLE PRECISION) / L.vlValor END)");

QString soma2(const QString& expressao)
{
    return QStringLiteral("ROUND(CAST(SUM(%1) AS NUMERIC), 2)").arg(expressao);
}

const QString ChaveItens = QStringLiteral(
    " INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus");

// A launch that counts: its item not cancelled, the launch not cancelled (or only turned into an
// invoice, "G"). Returns follow the same rule as the sales they are set against.
const QString Valido = QStringLiteral(" I.dsCancelado IS NULL AND ")
                       + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal);
const QString Vendas = QStringLiteral(" AND ") + zv::dominio::sqlLinhaVenda();

// Wholesale: customers flagged "S"; retail: every other customer, flagged "N" or without flag.
QString condicaoTipoCliente(int tipo, const QString& alias)
{
    if (tipo == 1)
        return QStringLiteral(" AND %1.dsAtacado = 'S'").arg(alias);
    if (tipo == 2)
        return QStringLiteral(" AND (%1.dsAtacado <> 'S' OR %1.dsAtacado IS NULL)").arg(alias);
    return {};
}

ConsultaPreparada noPeriodo(ConsultaPreparada c, const FiltroVendedor& f)
{
    c.param(QStringLiteral("DtInicial"), f.inicio).param(QStringLiteral("DtFinal"), f.fim);
    return c;
}

zv::Currency valorArredondado(const QVariant& v) { return zv::Currency::deVariant(v).arredondaFormatado(2); }
double casas(double v, int n) { const double e = std::pow(10.0, n); return std::round(v * e) / e; }

} // namespace

ConsultaPreparada consultaListaVendedores()
{
    return ConsultaPreparada(QStringLiteral(
        "SELECT F.cdPessoa, F.nmFuncionario, C.nmCargo FROM Funcionario F"
        " INNER JOIN Cargo C ON C.cdCargo = F.cdCargo INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa"
        " WHERE P.dsAtivo = 'S' AND zv_fold(C.nmCargo) IN ('vendedor', 'caixa', 'mecanico')"
        " ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
}

QString letraTipoCliente(int tipoCliente)
{
    return tipoCliente == 1 ? QStringLiteral("A") : tipoCliente == 2 ? QStringLiteral("V") : QStringLiteral("T");
}

ConsultaPreparada consultaPorCliente(const FiltroVendedor& f)
{
    const QString tipo = condicaoTipoCliente(f.tipoCliente, QStringLiteral("C"));
    const QString origem = QStringLiteral(
        " FROM Lancto L") + ChaveItens + QStringLiteral(
        " INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"
        " WHERE") + Valido + QStringLiteral(
        " AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal AND L.cdComissao = :VEND") + tipo;
    // One line per launch: its key (number, person, kind) is in each line, so two customers of one
    // name, or an order and an invoice of one number, day and value, are never merged into one.
    const QString grupo = QStringLiteral(
        " GROUP BY L.dsLancamento, L.dtEmissao, L.cdPessoa, P.nmPessoa, L.dsLancamento_1, L.Dt_Efefiva_E_S, L.dsStatus");
    ConsultaPreparada c(
        QStringLiteral("SELECT L.dsLancamento, L.dtEmissao, P.nmPessoa, %1 AS Valor, L.dsLancamento_1 AS NF,"
                       " L.Dt_Efefiva_E_S, 'Venda' AS dsStatus, L.cdPessoa, L.dsStatus AS dsEspecie").arg(soma2(ValorLiquido))
        + origem + Vendas + grupo
        + QStringLiteral(" UNION ALL SELECT L.dsLancamento, L.dtEmissao, P.nmPessoa, %1 AS Valor, L.dsLancamento_1 AS NF,"
                         " L.Dt_Efefiva_E_S, CASE L.dsStatus WHEN 'G' THEN 'Devolução' WHEN 'Q' THEN 'Garantia Entrada'"
                         " ELSE 'Garantia Saída' END AS dsStatus, L.cdPessoa, L.dsStatus AS dsEspecie")
                             .arg(soma2(QStringLiteral("I.vlUnitario * I.nrQtd")))
        + origem + QStringLiteral(" AND L.dsStatus IN ('G', 'Q', 'K') AND L.AIDF = '0.00'") + grupo
        + QStringLiteral(" ORDER BY 2 NULLS FIRST, 1, 8, 9 NULLS FIRST"));
    c.param(QStringLiteral("VEND"), f.vendedor);
    return noPeriodo(c, f);
}

ConsultaPreparada consultaMelhoresClientes(const FiltroVendedor& f)
{
    // One line per customer code: two customers of one name are two lines.
    ConsultaPreparada c(
        QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, %1 AS Valor FROM Lancto L").arg(soma2(ValorLiquido)) + ChaveItens
        + QStringLiteral(" INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa"
                         " WHERE") + Valido + Vendas
        + QStringLiteral(" AND L.cdComissao = :VEND AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal")
        + condicaoTipoCliente(f.tipoCliente, QStringLiteral("C"))
        + QStringLiteral(" GROUP BY P.cdPessoa, P.nmPessoa ORDER BY Valor DESC, zv_ordem(P.nmPessoa), P.cdPessoa"));
    c.param(QStringLiteral("VEND"), f.vendedor);
    return noPeriodo(c, f);
}

QString notaDoLancamento(const QString& lancamento)
{
    zv::db::Consulta q(ConexaoAtual());
    q.prepara(QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento_1 = :nota ORDER BY dsLancamento"))
        .param(QStringLiteral("nota"), lancamento)
        .executa();
    return q.proxima() ? q.valor(0).toString() : QString();
}

ConsultaPreparada consultaResumoVendedores(const FiltroVendedor& f)
{
    // The customer-kind condition stands outside the left join, on the joined sale.
    ConsultaPreparada c(
        QStringLiteral("SELECT CAST(F.cdPessoa AS FLOAT) AS cdComissao, F.nmFuncionario,"
                       " ROUND(CAST(SUM(COALESCE(S.vlItem, 0)) AS NUMERIC), 2) AS Valor, SUM(COALESCE(S.nrQtd, 0)) AS TotItens"
                       " FROM Funcionario F INNER JOIN Cargo CG ON CG.cdCargo = F.cdCargo"
                       " INNER JOIN Pessoa PE ON PE.cdPessoa = F.cdPessoa AND PE.dsAtivo = 'S'"
                       " LEFT JOIN (SELECT L.cdComissao, I.nrQtd, %1 AS vlItem, C.dsAtacado FROM Lancto L").arg(ValorLiquido)
        + ChaveItens
        + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"
                         " WHERE") + Valido + Vendas
        + QStringLiteral(" AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal) S ON S.cdComissao = F.cdPessoa"
                         " WHERE zv_fold(CG.nmCargo) IN ('vendedor', 'caixa')")
        + condicaoTipoCliente(f.tipoCliente, QStringLiteral("S"))
        + (f.vendedor > 0 ? QStringLiteral(" AND F.cdPessoa = :cdVendedor") : QString())
        + QStringLiteral(" GROUP BY F.cdPessoa, F.nmFuncionario ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa"));
    if (f.vendedor > 0)
        c.param(QStringLiteral("cdVendedor"), f.vendedor);
    return noPeriodo(c, f);
}

namespace {
ConsultaPreparada movimentoDoVendedor(const FiltroVendedor& f, int vendedor, const QString& especies)
{
    ConsultaPreparada c(
        QStringLiteral("SELECT SUM(I.nrQtd * I.vlUnitario) AS Valor, SUM(I.nrQtd) AS TotItens, COUNT(*) AS Itens"
                       " FROM Lancto L") + ChaveItens
        + QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"
                         " INNER JOIN Funcionario F ON F.cdPessoa = L.cdComissao WHERE") + Valido + especies
        + QStringLiteral(" AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal AND L.cdComissao = :COD")
        + condicaoTipoCliente(f.tipoCliente, QStringLiteral("C")));
    c.param(QStringLiteral("COD"), vendedor);
    return noPeriodo(c, f);
}
} // namespace

ConsultaPreparada consultaVendasDoVendedor(const FiltroVendedor& f, int vendedor)
{
    return movimentoDoVendedor(f, vendedor, Vendas);
}

ConsultaPreparada consultaDevolucoesDoVendedor(const FiltroVendedor& f, int vendedor)
{
    return movimentoDoVendedor(f, vendedor, QStringLiteral(" AND I.dsStatus IN ('G', 'Q') AND L.AIDF = '0.00'"));
}

ResumoVendedores resumoVendedores(const FiltroVendedor& f)
{
    ResumoVendedores r;
    auto principal = consultaResumoVendedores(f).abre();
    while (principal->proxima()) {
        LinhaResumoVendedor l;
        l.codigo = int(principal->valor(QStringLiteral("cdComissao")).toDouble());
        l.nome = principal->valor(QStringLiteral("nmFuncionario")).toString();
        l.valorLiquido = valorArredondado(principal->valor(QStringLiteral("Valor")));
        r.linhas << l;
    }
    for (LinhaResumoVendedor& l : r.linhas) {
        auto v = consultaVendasDoVendedor(f, l.codigo).abre();
        if (v->proxima() && v->valor(QStringLiteral("Itens")).toInt() > 0) {
            l.vendas = valorArredondado(v->valor(QStringLiteral("Valor")));
            l.itens = casas(v->valor(QStringLiteral("TotItens")).toDouble(), 2);
        }
        auto d = consultaDevolucoesDoVendedor(f, l.codigo).abre();
        l.liquido = l.vendas;
        if (d->proxima() && d->valor(QStringLiteral("Itens")).toInt() > 0) {
            l.devolucoes = valorArredondado(d->valor(QStringLiteral("Valor")));
            l.itensDevolvidos = casas(d->valor(QStringLiteral("TotItens")).toDouble(), 3);
            l.liquido = l.vendas - l.devolucoes;
            l.devolucaoVermelha = l.vendas < l.devolucoes;
        }
        l.visivel = l.valorLiquido > zv::Currency() || l.devolucoes > zv::Currency();
        // The totals take hidden lines too.
        r.totalVendas += l.vendas;
        r.totalItens = casas(r.totalItens + l.itens, 2);
        r.totalDevolucoes += l.devolucoes;
        r.totalItensDevolvidos = casas(r.totalItensDevolvidos + l.itensDevolvidos, 3);
        r.totalLiquido += l.liquido;
    }
    return r;
}

bool resumoVendedorVazio(const FiltroVendedor& f, const ResumoVendedores& resumo)
{
    if (f.vendedor <= 0)
        return false;
    auto d = consultaDevolucoesDoVendedor(f, f.vendedor).abre();
    const bool semDevolucao = !(d->proxima() && d->valor(QStringLiteral("Itens")).toInt() > 0);
    const zv::Currency valor = resumo.linhas.isEmpty() ? zv::Currency() : resumo.linhas.first().valorLiquido;
    return semDevolucao && valor.ehZero();
}

// ---- By group or manufacturer ----

namespace {
const QString JuncaoProduto = QStringLiteral(" INNER JOIN Produto P ON P.cdProduto = I.cdProduto");

// The salesman's sale lines with product, group, salesman and manufacturer, in the period.
const QString JuncoesComissao = QStringLiteral(" FROM Lancto L") + ChaveItens + JuncaoProduto
                                + QStringLiteral(" INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo"
                                                 " INNER JOIN Pessoa S ON S.cdPessoa = L.cdComissao"
                                                 " INNER JOIN Pessoa W ON W.cdPessoa = P.cdPessoa_1");
const QString CondicaoComissao =
    QStringLiteral(" WHERE L.dtEmissao BETWEEN :DtInicial AND :DtFinal AND L.cdComissao = :FUNCIONARIO AND") + Valido + Vendas;

// The customer record is needed only to tell wholesale from retail: with every kind of buyer, a
// sale or return of a person without one counts too.
QString juncaoClienteDoTipo(const FiltroVendedor& f)
{
    return f.tipoCliente == 0 ? QString() : QStringLiteral(" INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa");
}

// The role "MECANICO" (in any case, with or without its accent) adds his printed service orders
// to his sales.
bool mecanico(const FiltroVendedor& f) { return zv::db::dobra(f.cargo.trimmed()) == QLatin1String("mecanico"); }

const QString OrdensOrigem = QStringLiteral(
    " FROM Orcamento O INNER JOIN IteOrcamento I ON O.nrOrcamento = I.nrOrcamento"
    " INNER JOIN Produto P ON P.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo");
const QString OrdensCondicao = QStringLiteral(
    " WHERE I.cdComissao = :FUNCIONARIO AND O.dtEmissao BETWEEN :DtInicial AND :DtFinal"
    " AND O.dsImpresso = 'S' AND I.dsSituacao <> 'C' AND O.nrObjeto IS NOT NULL");

// code → value, from a statement answering `codigo` and `Valor`.
QHash<int, zv::Currency> valoresPorCodigo(const ConsultaPreparada& c, QHash<int, zv::Currency> soma = {})
{
    auto q = c.abre();
    while (q->proxima())
        soma[q->valor(QStringLiteral("codigo")).toInt()] += valorArredondado(q->valor(QStringLiteral("Valor")));
    return soma;
}

double taxa(const QString& sql, int codigo)
{
    zv::db::Consulta q(ConexaoAtual());
    q.prepara(sql).param(QStringLiteral("cd"), codigo).executa();
    return q.proxima() ? q.valor(0).toDouble() : 0.0;
}
} // namespace

ConsultaPreparada consultaLinhasComissao(const FiltroVendedor& f, bool porFabricante)
{
    const QString& vendas = JuncoesComissao;
    const QString& condicao = CondicaoComissao;
    ConsultaPreparada c;
    if (porFabricante) {
        c = ConsultaPreparada(
            QStringLiteral("SELECT S.nmPessoa, S.cdPessoa, W.nmPessoa AS Fabricante, W.cdPessoa AS codigo, %1 AS Valor")
                .arg(soma2(ValorLiquido))
            + vendas + QStringLiteral(" INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa") + condicao
            + condicaoTipoCliente(f.tipoCliente, QStringLiteral("C"))
            + QStringLiteral(" GROUP BY W.nmPessoa, S.nmPessoa, S.cdPessoa, W.cdPessoa ORDER BY Valor DESC, zv_ordem(W.nmPessoa), W.cdPessoa"));
    } else if (!mecanico(f)) {
        // The lines are the groups sold in the period whatever the customer kind.
        c = ConsultaPreparada(QStringLiteral("SELECT S.nmPessoa, S.cdPessoa, G.nmGrupo, G.cdGrupo AS codigo") + vendas + condicao
                              + QStringLiteral(" GROUP BY G.nmGrupo, S.nmPessoa, G.cdGrupo, S.cdPessoa ORDER BY zv_ordem(G.nmGrupo), zv_ordem(S.nmPessoa), S.cdPessoa"));
    } else {
        c = ConsultaPreparada(
            QStringLiteral("SELECT nmPessoa, cdPessoa, nmGrupo, codigo FROM ("
                           "SELECT S.nmPessoa, S.cdPessoa, G.nmGrupo, G.cdGrupo AS codigo, SUM((I.vlPreco - I.valorDesconto) * I.nrQtd) AS Valor")
            + OrdensOrigem + QStringLiteral(" INNER JOIN Pessoa S ON S.cdPessoa = I.cdComissao") + OrdensCondicao
            + QStringLiteral(" GROUP BY G.nmGrupo, S.nmPessoa, G.cdGrupo, S.cdPessoa"
                             " UNION ALL SELECT S.nmPessoa, S.cdPessoa, G.nmGrupo, G.cdGrupo AS codigo,"
                             " SUM(COALESCE(L.vlValor, 0) - COALESCE(L.vlDesconto, 0) + COALESCE(L.vlAcrescimo, 0)) AS Valor")
            + vendas + condicao
            + QStringLiteral(" GROUP BY G.nmGrupo, S.nmPessoa, G.cdGrupo, S.cdPessoa) Selecao"
                             " WHERE Valor > 0 GROUP BY nmPessoa, cdPessoa, nmGrupo, codigo ORDER BY zv_ordem(nmGrupo), zv_ordem(nmPessoa), cdPessoa"));
    }
    c.param(QStringLiteral("FUNCIONARIO"), f.vendedor);
    return noPeriodo(c, f);
}

ResumoComissoes resumoComissoes(const FiltroVendedor& f, bool porFabricante)
{
    ResumoComissoes r;
    const QString tipo = condicaoTipoCliente(f.tipoCliente, QStringLiteral("C"));
    const QString chave = porFabricante ? QStringLiteral("P.cdPessoa_1") : QStringLiteral("P.cdGrupo");

    // Sold value per line.
    QHash<int, zv::Currency> vendas;
    if (porFabricante) {
        // The lines are the manufacturers sold to customers; a line's value takes every buyer the
        // customer kind admits.
        ConsultaPreparada c(QStringLiteral("SELECT P.cdPessoa_1 AS codigo, %1 AS Valor").arg(soma2(ValorLiquido)) + JuncoesComissao
                            + juncaoClienteDoTipo(f) + CondicaoComissao + tipo + QStringLiteral(" GROUP BY P.cdPessoa_1"));
        c.param(QStringLiteral("FUNCIONARIO"), f.vendedor);
        vendas = valoresPorCodigo(noPeriodo(c, f));
    } else {
        ConsultaPreparada c(QStringLiteral("SELECT P.cdGrupo AS codigo, %1 AS Valor FROM Lancto L")
                                .arg(soma2(QStringLiteral("I.nrQtd * I.vlUnitario_Desc")))
                            + ChaveItens + JuncaoProduto + QStringLiteral(" INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa WHERE")
                            + Valido + Vendas
                            + QStringLiteral(" AND L.cdComissao = :FUNCIONARIO AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal")
                            + tipo + QStringLiteral(" GROUP BY P.cdGrupo"));
        c.param(QStringLiteral("FUNCIONARIO"), f.vendedor);
        vendas = valoresPorCodigo(noPeriodo(c, f));
        if (mecanico(f)) {
            // His service orders where he is not the customer.
            ConsultaPreparada s(QStringLiteral("SELECT P.cdGrupo AS codigo, %1 AS Valor")
                                    .arg(soma2(QStringLiteral("(I.vlPreco - I.valorDesconto) * I.nrQtd")))
                                + OrdensOrigem + OrdensCondicao + QStringLiteral(" AND I.cdComissao <> O.cdPessoa GROUP BY P.cdGrupo"));
            s.param(QStringLiteral("FUNCIONARIO"), f.vendedor);
            vendas = valoresPorCodigo(noPeriodo(s, f), vendas);
        }
    }

    // Returns per line: by issue date per manufacturer, by effective date per group.
    ConsultaPreparada d(QStringLiteral("SELECT %1 AS codigo, %2 AS Valor FROM Lancto L").arg(chave, soma2(ValorLiquido))
                        + ChaveItens + JuncaoProduto + juncaoClienteDoTipo(f) + QStringLiteral(" WHERE")
                        + Valido + QStringLiteral(" AND L.dsStatus IN ('G', 'Q') AND L.cdComissao = :FUNCIONARIO AND L.AIDF = '0.00'")
                        + (porFabricante ? QStringLiteral(" AND L.dtEmissao BETWEEN :DtInicial AND :DtFinal")
                                         : QStringLiteral(" AND L.Dt_Efefiva_E_S BETWEEN :DtInicial AND :DtFinal"))
                        + tipo + QStringLiteral(" GROUP BY ") + chave);
    d.param(QStringLiteral("FUNCIONARIO"), f.vendedor);
    const QHash<int, zv::Currency> devolucoes = valoresPorCodigo(noPeriodo(d, f));

    const QString taxaGrupo = QStringLiteral("SELECT COALESCE(vlComissao, 0) FROM Grupo WHERE cdGrupo = :cd");
    const QString taxaPessoa = QStringLiteral("SELECT COALESCE(vlComissao, 0) FROM Pessoa WHERE cdPessoa = :cd");
    const QString taxaAtacado = QStringLiteral("SELECT COALESCE(vlComAtacado, 0) FROM Pessoa WHERE cdPessoa = :cd");

    auto q = consultaLinhasComissao(f, porFabricante).abre();
    while (q->proxima()) {
        LinhaComissao l;
        l.codigoVendedor = q->valor(QStringLiteral("cdPessoa")).toInt();
        l.nomeVendedor = q->valor(QStringLiteral("nmPessoa")).toString();
        l.codigo = q->valor(QStringLiteral("codigo")).toInt();
        l.nome = q->valor(porFabricante ? QStringLiteral("Fabricante") : QStringLiteral("nmGrupo")).toString();
        l.vendas = vendas.value(l.codigo);
        l.devolucoes = devolucoes.value(l.codigo);
        l.diferenca = l.vendas - l.devolucoes;
        if (porFabricante) {
            l.taxa = taxa(taxaPessoa, l.codigo);
            // A manufacturer without a rate takes the salesman's own (wholesale rate for wholesale).
            if (l.taxa == 0)
                l.taxa = taxa(f.tipoCliente == 1 ? taxaAtacado : taxaPessoa, f.vendedor);
        } else {
            l.taxa = taxa(taxaGrupo, l.codigo);
        }
        l.comissao = zv::Currency::arredondaCasas(l.diferenca.paraDouble() * l.taxa / 100.0, 2);
        l.percentualDevolvido = l.vendas.ehZero() ? 0.0 : casas(l.devolucoes.paraDouble() / l.vendas.paraDouble() * 100.0, 2);
        r.totalVendas += l.vendas;
        r.totalDevolucoes += l.devolucoes;
        r.totalDiferenca += l.diferenca;
        r.totalComissao += l.comissao;
        r.linhas << l;
    }
    r.percentualDevolucoes = r.totalVendas.ehZero()
                                 ? 0.0
                                 : casas(r.totalDevolucoes.paraDouble() / r.totalVendas.paraDouble() * 100.0, 2);

    if (porFabricante) {
        // Every sale of the salesman in the period, whatever the manufacturer and customer kind.
        ConsultaPreparada n(QStringLiteral("SELECT COUNT(L.dsLancamento) FROM Lancto L WHERE L.dtEmissao BETWEEN :DtInicial AND :DtFinal"
                                           " AND (L.dsCancelado IS NULL OR L.dsCancelado = 'G')")
                            + Vendas + QStringLiteral(" AND L.cdComissao = :CODIGO"));
        n.param(QStringLiteral("CODIGO"), f.vendedor);
        auto qn = noPeriodo(n, f).abre();
        r.qtdVendas = qn->proxima() ? qn->valor(0).toInt() : 0;
        ConsultaPreparada i(QStringLiteral("SELECT SUM(I.nrQtd) AS itens, %1 AS valor_vendas FROM Lancto L").arg(soma2(ValorLiquido))
                            + ChaveItens + QStringLiteral(" WHERE L.dtEmissao BETWEEN :DtInicial AND :DtFinal AND") + Valido + Vendas
                            + QStringLiteral(" AND L.cdComissao = :CODIGO"));
        i.param(QStringLiteral("CODIGO"), f.vendedor);
        auto qi = noPeriodo(i, f).abre();
        if (qi->proxima()) {
            r.qtdItens = casas(qi->valor(QStringLiteral("itens")).toDouble(), 2);
            r.valorVendas = valorArredondado(qi->valor(QStringLiteral("valor_vendas")));
        }
        if (r.qtdVendas > 0) {
            r.mediaItens = casas(r.qtdItens / r.qtdVendas, 2);
            r.ticketMedio = zv::Currency::arredondaCasas(r.valorVendas.paraDouble() / r.qtdVendas, 2);
        }
    }
    return r;
}

} // namespace zv::relvendas
