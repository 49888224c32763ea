/*
 * Turns a customer filter into the rows of the twelve-month purchases report, and supplies the
 * lists, captions, messages and title that go with each option. One query decides which customers
 * appear and in what order, a second sums their purchases by month, and linhasRotatividadeClientes
 * joins the two in memory by cdPessoa. Both queries take their sale conditions from
 * condicoesLancamento and their period and customer conditions from periodoECliente, so a change
 * there reaches both. The filter should pass validaRotatividadeClientes first, because a missing
 * code is bound as 0 and not rejected.
 */
#include "reports/sales/rotatividade/RotatividadeComprasClientes.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "platform/db/Consulta.h"
#include "reports/sales/rotatividade/RotatividadeProdutos.h"

namespace zv::relvendas {

namespace {

// The options whose first code is a manufacturer; for these the customers query has to reach down
// to the items and their products.
bool clientesPorFabricante(FiltroClientes o)
{
    return o == FiltroClientes::Fabricante || o == FiltroClientes::FabricanteGrupo || o == FiltroClientes::FabricanteVendedor;
}

// The options that need f.segundo. rotuloSegundaLista and segundaListaClientes name the same two
// options themselves, so a new one must be added in each place.
bool temSegunda(FiltroClientes o)
{
    return o == FiltroClientes::FabricanteGrupo || o == FiltroClientes::FabricanteVendedor;
}

// The SQL must select the name first and the code second; the pair is turned round here, as
// TCodigoNome takes the code first.
QList<TCodigoNome> codigosENomes(const QSqlDatabase& db, const QString& sql)
{
    db::Consulta q(db, sql);
    q.executa();
    QList<TCodigoNome> r;
    while (q.proxima())
        r.append({q.valor(1).toInt(), q.valor(0).toString()});
    return r;
}

QList<TCodigoNome> vendedores(const QSqlDatabase& db)
{
    // A null dsAtivo does not satisfy <> 'N' in SQL, so such a person is left out of the list as
    // well.
    return codigosENomes(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' AND dsAtivo <> 'N' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

// Opens the WHERE clause, so it must follow the last join, and each later condition must begin
// with AND.
QString condicoesLancamento()
{
    return QStringLiteral("WHERE ") + zv::dominio::sqlLinhaVenda() + QStringLiteral(" AND ")
           + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaFiscal);
}
const char* const ItemDoLancamento = "I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa";

// The period, the customer's own conditions (type, region, salesman, the customer) and the codes.
void periodoECliente(ConsultaPreparada& c, const FiltroRotatividadeClientes& f)
{
    // The end is exclusive, so a launch late on the last day still counts, whatever its time of
    // day.
    c << QStringLiteral("AND L.dtEmissao >= :DATA1 AND L.dtEmissao < :FIM");
    c.param(QStringLiteral("DATA1"), inicioRotatividadeClientes(f)).param(QStringLiteral("FIM"), fimRotatividadeClientes(f));
    // The type and region conditions read the alias C, so a query that calls this for them must
    // have joined Cliente as C. The manufacturer options add nothing here; their conditions are
    // written by the two queries themselves.
    switch (f.opcao) {
    case FiltroClientes::TipoCliente:
        c << QStringLiteral("AND C.cdCodigo = :CODIGO");
        break;
    case FiltroClientes::Regiao:
        c << QStringLiteral("AND C.cdRegiao = :CODIGO");
        break;
    case FiltroClientes::Vendedor:
        c << QStringLiteral("AND L.cdComissao = :CODIGO");
        break;
    case FiltroClientes::Cliente:
        c << QStringLiteral("AND L.cdPessoa = :CODIGO");
        break;
    default:
        break;
    }
    // Both codes are given whatever the option, even when the text names neither, as with Nenhum.
    c.param(QStringLiteral("CODIGO"), f.codigo.value_or(0)).param(QStringLiteral("CODIGOG"), f.segundo.value_or(0));
}

} // namespace

// Also completes the message of validaRotatividadeClientes, as in "Selecione um Vendedor ! ", so a
// changed caption changes that message too.
QString rotuloPrimeiraLista(FiltroClientes o)
{
    switch (o) {
    case FiltroClientes::Nenhum:
        return QStringLiteral("Nenhum");
    case FiltroClientes::TipoCliente:
        return QStringLiteral("Tipo de Cliente");
    case FiltroClientes::Regiao:
        return QStringLiteral("Região/Rota");
    case FiltroClientes::Vendedor:
        return QStringLiteral("Vendedor");
    case FiltroClientes::Cliente:
        return QStringLiteral("Cliente");
    default:
        return QStringLiteral("Fabricante");
    }
}

QString rotuloSegundaLista(FiltroClientes o)
{
    if (o == FiltroClientes::FabricanteGrupo)
        return QStringLiteral("Grupo");
    if (o == FiltroClientes::FabricanteVendedor)
        return QStringLiteral("Vendedor");
    return {};
}

// The connection serves regions, salesmen and customers; customer types and manufacturers come
// from calls that do not take it. The default covers the three manufacturer options.
QList<TCodigoNome> primeiraListaClientes(const QSqlDatabase& db, FiltroClientes o)
{
    switch (o) {
    case FiltroClientes::Nenhum:
        return {};
    case FiltroClientes::TipoCliente: {
        QList<TCodigoNome> r;
        for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente())
            r.append({t.codigo(), t.tipo()});
        return r;
    }
    case FiltroClientes::Regiao:
        return regioesRotatividade(db);
    case FiltroClientes::Vendedor:
        return vendedores(db);
    case FiltroClientes::Cliente:
        return codigosENomes(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'C' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    default:
        return TDAOLojaConsultas::getFabricantes(false);
    }
}

QList<TCodigoNome> segundaListaClientes(const QSqlDatabase& db, FiltroClientes o)
{
    if (o == FiltroClientes::FabricanteGrupo)
        return TDAOLojaConsultas::getGrupos();
    if (o == FiltroClientes::FabricanteVendedor)
        return vendedores(db);
    return {};
}

// The first list is checked before the second: FabricanteGrupo with neither chosen asks for the
// Fabricante, and for the Grupo once that is set.
QString validaRotatividadeClientes(const FiltroRotatividadeClientes& f)
{
    if (f.opcao != FiltroClientes::Nenhum && !f.codigo)
        return QStringLiteral("Selecione um ") + rotuloPrimeiraLista(f.opcao) + QStringLiteral(" ! ");
    if (temSegunda(f.opcao) && !f.segundo)
        return QStringLiteral("Selecione um ") + rotuloSegundaLista(f.opcao) + QStringLiteral(" ! ");
    return {};
}

// The name is put in capitals: code "12" and name "Ana" under Vendedor give "Rotatividade -
// Vendedor: 12 - ANA". The second choice appears by its code alone.
QString tituloRotatividadeClientes(FiltroClientes o, const QString& codigo, const QString& nome, const QString& segundo)
{
    const QString cn = codigo + QStringLiteral(" - ") + nome.toUpper();
    switch (o) {
    case FiltroClientes::Nenhum:
        return QStringLiteral("Rotatividade de compra dos clientes");
    case FiltroClientes::TipoCliente:
        return QStringLiteral("Rotatividade - Tipo de Cliente: ") + cn;
    case FiltroClientes::Regiao:
        return QStringLiteral("Rotatividade - Região: ") + cn;
    case FiltroClientes::Vendedor:
        return QStringLiteral("Rotatividade - Vendedor: ") + cn;
    case FiltroClientes::Cliente:
        return QStringLiteral("Rotatividade do cliente -") + cn;
    case FiltroClientes::Fabricante:
        return QStringLiteral("Rotatividade Frabricante - ") + cn;
    case FiltroClientes::FabricanteGrupo:
        return QStringLiteral("Rotatividade Frabricante - ") + cn + QStringLiteral(" - Grupo -") + segundo;
    case FiltroClientes::FabricanteVendedor:
        return QStringLiteral("Rotatividade Frabricante - ") + cn + QStringLiteral(" - Vendedor -") + segundo;
    }
    return {};
}

// The date itself, not the first of its month: with 15 March 2024 the March column counts from the
// 15th, and the period ends before 1 March 2025.
QDate inicioRotatividadeClientes(const FiltroRotatividadeClientes& f)
{
    return f.referencia;
}

QDate fimRotatividadeClientes(const FiltroRotatividadeClientes& f)
{
    return GradeMeses(f.referencia).fimExclusivo();
}

// Launches are grouped down to one row per person. Pessoa is joined in place of Cliente, so under
// Nenhum a buyer without a Cliente record is listed too, though consultaMesesClientes has no sums
// for him.
ConsultaPreparada consultaClientesRotatividade(const FiltroRotatividadeClientes& f)
{
    ConsultaPreparada c(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Lancto L"));
    // Joined just for the manufacturer options, as the conditions on F, PR and the items further
    // down need these aliases.
    if (clientesPorFabricante(f.opcao))
        c << QStringLiteral("INNER JOIN IteLcto I ON %1 INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto "
                            "INNER JOIN Fornecedor F ON PR.cdPessoa_1 = F.cdPessoa AND F.dsFlag = 'S'")
                 .arg(QLatin1String(ItemDoLancamento));
    c << QStringLiteral("INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa");
    // periodoECliente refers to C for these two options; for the others the join would only drop
    // persons without a Cliente record.
    if (f.opcao == FiltroClientes::TipoCliente || f.opcao == FiltroClientes::Regiao)
        c << QStringLiteral("INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa");
    c << condicoesLancamento();
    periodoECliente(c, f);
    if (clientesPorFabricante(f.opcao))
        c << QStringLiteral("AND F.cdPessoa = :CODIGO AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado);
    if (f.opcao == FiltroClientes::FabricanteGrupo)
        c << QStringLiteral("AND PR.cdGrupo = :CODIGOG");
    else if (f.opcao == FiltroClientes::FabricanteVendedor)
        c << QStringLiteral("AND L.cdComissao = :CODIGOG");
    c << QStringLiteral("GROUP BY P.cdPessoa, P.nmPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return c;
}

// Sums either the launch's own value or the value of its items, as the option asks. Both forms
// return the same columns, so valoresPorMes reads them alike.
ConsultaPreparada consultaMesesClientes(const FiltroRotatividadeClientes& f)
{
    const bool valorLancamento = f.opcao == FiltroClientes::TipoCliente || f.opcao == FiltroClientes::Regiao
                                 || f.opcao == FiltroClientes::Vendedor || f.opcao == FiltroClientes::Cliente;
    // A subquery tied to the outer L. Inside it P is the product, not the person as in
    // consultaClientesRotatividade; its cdGrupo matters to the IN test below, not to EXISTS.
    const QString itemComProduto = QStringLiteral("SELECT P.cdGrupo FROM IteLcto I INNER JOIN Produto P ON P.cdProduto = I.cdProduto WHERE ")
                                   + QLatin1String(ItemDoLancamento);
    ConsultaPreparada c;
    if (valorLancamento) {
        // COALESCE keeps one null part from making the whole sum null: value 100, null surcharge
        // and discount 5 give 95.
        c = ConsultaPreparada(QStringLiteral(
            "SELECT L.cdPessoa, zv_ano(L.dtEmissao) AS ANO, zv_mes(L.dtEmissao) AS MES, "
            "SUM(COALESCE(L.vlValor, 0) + COALESCE(L.vlAcrescimo, 0) - COALESCE(L.vlDesconto, 0)) AS TOTAL "
            "FROM Lancto L INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa"));
        c << condicoesLancamento();
        // EXISTS and not a join, so a launch is summed once: one of 100 with three items adds 100,
        // not 300.
        c << QStringLiteral("AND EXISTS (") + itemComProduto + QStringLiteral(")");
    } else {
        // The items' value: of every grouped product without a filter, else of the groups of the
        // manufacturer's items in the launch.
        c = ConsultaPreparada(QStringLiteral(
            "SELECT L.cdPessoa, zv_ano(L.dtEmissao) AS ANO, zv_mes(L.dtEmissao) AS MES, SUM(II.nrQtd * II.vlUnitario) AS TOTAL "
            "FROM Lancto L INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa "
            "INNER JOIN IteLcto II ON II.dsLancamento = L.dsLancamento AND II.dsStatus = L.dsStatus AND II.cdPessoa = L.cdPessoa "
            "INNER JOIN Produto PD ON PD.cdProduto = II.cdProduto"));
        c << condicoesLancamento();
        // A cancelled line of a sale is no purchase of the customer's.
        c << QStringLiteral("AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado, QStringLiteral("II"));
        if (f.opcao == FiltroClientes::Nenhum) {
            c << QStringLiteral("AND PD.cdGrupo IS NOT NULL AND EXISTS (") + itemComProduto + QStringLiteral(")");
        } else {
            // The match is by group within the launch, so other makers' items count when they
            // share a group. If manufacturer 7 has an item of group 3 worth 50 and another maker
            // one of group 3 worth 20, the launch adds 70; an item of a group without manufacturer
            // 7 adds nothing.
            QString grupos = itemComProduto + QStringLiteral(" AND P.cdPessoa_1 = :CODIGO");
            if (f.opcao == FiltroClientes::FabricanteGrupo)
                grupos += QStringLiteral(" AND P.cdGrupo = :CODIGOG");
            c << QStringLiteral("AND PD.cdGrupo IN (") + grupos + QStringLiteral(")");
            if (f.opcao == FiltroClientes::FabricanteVendedor)
                c << QStringLiteral("AND L.cdComissao = :CODIGOG");
        }
    }
    // Comes after the branches because both of them define L and C and have already opened the
    // WHERE clause.
    periodoECliente(c, f);
    c << QStringLiteral("GROUP BY L.cdPessoa, zv_ano(L.dtEmissao), zv_mes(L.dtEmissao)");
    return c;
}

// The customers query leads: a person who has sums but is not in its result gets no row and does
// not enter the totals.
LinhasRotatividadeClientes linhasRotatividadeClientes(const QSqlDatabase& db, const FiltroRotatividadeClientes& f)
{
    QHash<int, ValoresMeses> meses;
    {
        // The inner block ends the months query before the customers query is opened.
        auto q = consultaMesesClientes(f).cria(db);
        q->executa();
        meses = valoresPorMes(*q, GradeMeses(f.referencia), QStringLiteral("cdPessoa"));
    }
    LinhasRotatividadeClientes r;
    QList<QVariantList> linhas;
    auto q = consultaClientesRotatividade(f).cria(db);
    q->executa();
    while (q->proxima()) {
        const int cd = q->valor(QStringLiteral("cdPessoa")).toInt();
        // A customer without sums in the period gets a default ValoresMeses, so the row still has
        // its full set of cells.
        const ValoresMeses v = meses.value(cd);
        // Added from the month values and not from the finished cells, so the formatting of the
        // cells cannot alter the totals.
        for (int k = 0; k < 12; ++k)
            r.totais[k] += v[k];
        QVariantList l{cd, q->valor(QStringLiteral("nmPessoa"))};
        acrescentaCelulas(l, celulasDe(v));
        linhas << l;
    }
    // The column names must keep the order in which each row was filled: code, name, then the
    // cells.
    r.dados = zv::rel::Dados(QStringList{QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa")} + colunasCelulas(), linhas);
    return r;
}

} // namespace zv::relvendas
