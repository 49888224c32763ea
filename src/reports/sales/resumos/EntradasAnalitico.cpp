/*
 * Assembles the statement and the title of the analytic entries report from a set of filter
 * choices, and supplies the lists and messages for choosing them. The choices arrive as list
 * positions, which select an SQL condition and a title from a table or decide which codes are
 * used. The statement is put together as text from top to bottom, and each value is bound only
 * when its placeholder was written. The title and the statement check the type in the same way, so
 * both speak of the same kind of entry.
 */
#include "reports/sales/resumos/EntradasAnalitico.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "reports/sales/HoraFiltro.h"

#include <QDateTime>
#include <QTime>
#include <iterator>

namespace zv::relvendas {

namespace {

// The values are positions in Tipos and in tiposEntradaAnalitico(); the three must keep the same
// order and length. Garantia, for example, is 10, the eleventh entry of both lists.
enum Tipo { Todas, Compra, Pedido, Outras, DevolucaoCliente, Cancelado, NfDevolucao, Transferencia, CompraPedido,
            Consignacao, Garantia, Bonificacao, SimplesRemessa };

struct TipoEntrada {
    const char* condicao;
    const char* titulo;
};

// The status letters of each entry type and its title, in the order of tiposEntradaAnalitico().
const TipoEntrada Tipos[] = {
    {"I.dsStatus IN ('C','G','P','O','1','2','D','W','Q')", "Entrada Todas"},
    {"I.dsStatus = 'C'", "Compra Nota Fiscal"},
    {"I.dsStatus = 'D'", "Compra com Pedido"},
    {"I.dsStatus = 'P'", "Outras Entradas"},
    {"I.dsStatus = 'G' AND I.dsCFOP IS NULL", "Entrada Devolução de Cliente"},
    {"I.dsStatus IN ('C','D','G','P','T','O') AND L.dsCancelado = 'S'", "Entradas Canceladas CFOP - > "},
    {"I.dsStatus = 'G' AND I.dsCFOP IS NOT NULL", "Entradas Notas Fiscais Devolução de Clientes"},
    {"I.dsStatus = 'O'", "Transferência"},
    {"I.dsStatus IN ('C','D')", "Compra Nota Fiscal e Pedido"},
    {"I.dsStatus = 'W'", "Consignação"},
    {"I.dsStatus = 'Q'", "Garantia"},
    {"I.dsStatus = '2'", "Bonificações / Brindes"},
    {"I.dsStatus = '1'", "Simples Remessa"},
};

// An index outside the table, such as -1 or 13, becomes 0, "Todas", so that Tipos can be indexed
// without a further check.
int tipoValido(int tipo)
{
    return tipo >= 0 && tipo < int(std::size(Tipos)) ? tipo : 0;
}

} // namespace

// The positions are the numbers tested in usaPessoa, usaProduto, produtoEhGrupo and the person
// switch of the statement; an entry inserted in the middle would shift all of them.
QStringList selecoesEntradaAnalitico()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Produto"), QStringLiteral("Grupo"),
            QStringLiteral("Fornec. e Produto"), QStringLiteral("Fornec. e Grupo"), QStringLiteral("Fabricante"),
            QStringLiteral("Fabric. e Produto"), QStringLiteral("Fabric. e Grupo"), QStringLiteral("Vendedor")};
}

QStringList tiposEntradaAnalitico()
{
    return {QStringLiteral("Todas"), QStringLiteral("NF de Compra"), QStringLiteral("Pedido"),
            QStringLiteral("Outras Entradas"), QStringLiteral("Devolução Cliente"), QStringLiteral("Cancelado"),
            QStringLiteral("NF Devolução Clientes"), QStringLiteral("Transferência"),
            QStringLiteral("NF de Compra e Pedido"), QStringLiteral("Consignação"), QStringLiteral("Garantia"),
            QStringLiteral("Bonificação / Brinde"), QStringLiteral("Simples Remessa")};
}

// Every choice except none (0), product (2) and group (3); choices 4, 5, 7 and 8 need the second
// list as well.
bool usaPessoa(int s)
{
    return s == 1 || s == 4 || s == 5 || s == 6 || s == 7 || s == 8 || s == 9;
}

bool usaProduto(int s)
{
    return s == 2 || s == 3 || s == 4 || s == 5 || s == 7 || s == 8;
}

// A subset of usaProduto: it decides whether the second code is compared with the product's group
// or with the product itself.
bool produtoEhGrupo(int s)
{
    return s == 3 || s == 5 || s == 8;
}

// The first list is checked before the second, so one message is given at a time. For choice 8
// with nothing chosen it asks for the manufacturer, and once that is there, for the group.
// `focoProduto` may be null; it is set to true only when the second list is the one lacking.
QString avisoEntradaAnalitico(int selecao, bool comPessoa, bool comProduto, bool* focoProduto)
{
    if (focoProduto)
        *focoProduto = false;
    if (usaPessoa(selecao) && !comPessoa)
        return (selecao >= 6 && selecao <= 8) ? QStringLiteral("Selecione o fabricante!") : QStringLiteral("Selecione a pessoa!");
    if (usaProduto(selecao) && !comProduto) {
        if (focoProduto)
            *focoProduto = true;
        return produtoEhGrupo(selecao) ? QStringLiteral("Selecione o grupo!") : QStringLiteral("Selecione o produto!");
    }
    return {};
}

QString tituloEntradaAnalitico(const FiltroEntradasAnalitico& f)
{
    const int tipo = tipoValido(f.tipo);
    const QString cfop = f.cfop.trimmed();
    QString t = QString::fromUtf8(Tipos[tipo].titulo);
    // For these types the CFOP follows the type's title directly; for the others it closes the
    // line. With CFOP 1234 and launch 50, a warranty reads "Garantia CFOP - > 1234 Lancto nº - >
    // 50" and a purchase "Compra Nota Fiscal Lancto nº - > 50 CFOP - > 1234".
    const bool cfopProprio = tipo == DevolucaoCliente || tipo == Cancelado || tipo == Garantia;
    // This type's title already ends with the CFOP label, so only the code is added.
    if (tipo == Cancelado)
        t += cfop;
    else if (cfopProprio && !cfop.isEmpty())
        t += QStringLiteral(" CFOP - > ") + cfop;
    if (!f.lancamento.trimmed().isEmpty())
        t += QStringLiteral(" Lancto nº - > ") + f.lancamento.trimmed();
    if (!f.lote.trimmed().isEmpty())
        t += QStringLiteral(" Lote nº - > ") + f.lote.trimmed();
    if (!cfopProprio && !cfop.isEmpty())
        t += QStringLiteral(" CFOP - > ") + cfop;
    return t;
}

ConsultaPreparada consultaEntradasAnalitico(const FiltroEntradasAnalitico& f)
{
    const int tipo = tipoValido(f.tipo);
    const QString lancamento = f.lancamento.trimmed();
    // A launch number takes the place of the period: with one given, no date condition is written
    // and no date is bound, here or in the adjustment subquery.
    const bool comPeriodo = lancamento.isEmpty();

    // An item of 10 units at 2,50 with batches of 6 and 4 gives two rows, of 15,00 and 10,00;
    // without batches it gives one row of 25,00. A batch quantity of 0 also falls back to the
    // item's quantity. The GROUP BY inside IL merges identical batch rows, which would otherwise
    // repeat the item. TOTAL_AJUSTE is a sum per product, repeated on each row of that product and
    // NULL where it has no adjustment, so it must not be added up over the rows.
    ConsultaPreparada c(QStringLiteral(
        "SELECT L.dsLancamento, L.cdPessoa AS cdCliente, L.dsLancamento_1, L.dtEmissao, L.dtDataHora, L.Dt_Efefiva_E_S,\n"
        "  L.dsCFOP, L.cdComissao, L.dsCancelado, L.vlValor, L.vlDesconto, L.vlAcrescimo, L.nrValorIcms, L.vlFrete,\n"
        "  L.vlIpi_Nota, L.nrIcmsSub, L.dsStatus, L.dsObs, L.dtMaterial, L.cdPaciente, L.cdConvenio_H, L.cdMedico,\n"
        "  L.dtCancelamento, P.cdFabricante, P.nmProduto, P.dsReferencia, I.dsServico, I.cdIteLcto, I.vlUnitario,\n"
        "  I.nrAliquotaICMS, I.nrAliquotaIPI, I.vlIcms_ST, I.nrLote, I.dsCFOP AS ICFOP, I.vlUnitario_Bruto, I.cdProduto,\n"
        "  C.nmPessoa, C.cdPessoa, AJUSTE_ENTRADA.TOTAL_AJUSTE,\n"
        // A purchase item with batches gives one row per batch, with the batch's quantity and total.
        "  CASE WHEN COALESCE(IL.nrQtd, 0) = 0 THEN I.nrQtd ELSE IL.nrQtd END AS nrQtd,\n"
        "  CASE WHEN COALESCE(IL.nrQtd, 0) = 0 THEN I.nrQtd * I.vlUnitario ELSE IL.nrQtd * I.vlUnitario END AS TOTALITEM\n"
        "FROM Lancto L\n"
        "  INNER JOIN Pessoa C ON L.cdPessoa = C.cdPessoa\n"
        "  INNER JOIN IteLcto I ON I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa AND I.dsLancamento = L.dsLancamento\n"
        "  INNER JOIN Produto P ON I.cdProduto = P.cdProduto\n"
        "  LEFT JOIN (SELECT dsLancamento, cdPessoa, dsStatus, cdProduto, cdIteLcto, nrLote, nrQtd FROM IteLote\n"
        "             WHERE dsStatus = 'C'\n"
        "             GROUP BY dsLancamento, cdPessoa, dsStatus, cdProduto, cdIteLcto, nrLote, nrQtd) IL\n"
        "    ON IL.dsLancamento = I.dsLancamento AND IL.cdPessoa = I.cdPessoa AND IL.dsStatus = I.dsStatus\n"
        "   AND IL.cdProduto = I.cdProduto AND IL.cdIteLcto = I.cdIteLcto\n"
        "  LEFT JOIN (SELECT I.cdProduto, COALESCE(SUM(I.nrQtd), 0) AS TOTAL_AJUSTE FROM Lancto L\n"
        "               INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus\n"
        "                                   AND I.cdPessoa = L.cdPessoa\n"
        "             WHERE L.dsStatus IN ('T', '+', '7') AND (L.dsCancelado <> 'S' OR L.dsCancelado IS NULL)\n"
        "               AND (I.dsCancelado IS NULL OR I.dsCancelado <> 'S')\n"
        "               AND (L.dsFlag <> '0' OR L.dsFlag IS NULL)"));
    // Written while the adjustment subquery is still open: the next piece closes it with its GROUP
    // BY, so the order of these appends matters.
    if (comPeriodo)
        c << (f.comHora ? QStringLiteral("               AND L.dtDataHora >= :DT1 AND L.dtDataHora <= :DT2")
                        : QStringLiteral("               AND L.dtEmissao >= :DT1 AND L.dtEmissao < :DT2"));
    // The WHERE repeats the join condition and changes nothing in the result, but it lets every
    // later filter start with "AND".
    c << QStringLiteral("             GROUP BY I.cdProduto) AJUSTE_ENTRADA ON P.cdProduto = AJUSTE_ENTRADA.cdProduto\n"
                        "WHERE I.cdProduto = P.cdProduto");

    if (comPeriodo) {
        // The time period takes precedence over the entry date: with comHora set, porEntrada no
        // longer affects which rows are chosen, only the sort order.
        if (f.comHora)
            c << QStringLiteral("  AND L.dtDataHora >= :DATAI AND L.dtDataHora <= :DATAF");
        else if (f.porEntrada)
            c << QStringLiteral("  AND L.Dt_Efefiva_E_S >= :DATAI AND L.Dt_Efefiva_E_S < :DATAF");
        else
            c << QStringLiteral("  AND L.dtEmissao >= :DATAI AND L.dtEmissao < :DATAF");
        if (f.comHora) {
            // The upper moment carries second 59 and is compared with "<=", so the last minute is
            // included whole: "18:30" reaches 18:30:59.
            const QDateTime de = momentoFiltro(f.inicio, f.hora1, "inicial", 0),
                            ate = momentoFiltro(f.fim, f.hora2, "final", 59);
            c.param(QStringLiteral("DT1"), de).param(QStringLiteral("DT2"), ate);
            c.param(QStringLiteral("DATAI"), de).param(QStringLiteral("DATAF"), ate);
        } else {
            // Whole days: a stored moment of the last day is still inside.
            c.param(QStringLiteral("DT1"), f.inicio).param(QStringLiteral("DT2"), f.fim.addDays(1));
            c.param(QStringLiteral("DATAI"), f.inicio).param(QStringLiteral("DATAF"), f.fim.addDays(1));
        }
    }

    // The filter, only for the codes given.
    const QString pessoa = f.codigoPessoa.trimmed(), produto = f.codigoProduto.trimmed();
    // A filter needs both a choice that uses the list and a code; with a blank code the condition
    // is left out and the report covers everyone. The condition and its value are added under the
    // same flags, so neither appears without the other.
    const bool temPessoa = usaPessoa(f.selecao) && !pessoa.isEmpty();
    const bool temProduto = usaProduto(f.selecao) && !produto.isEmpty();
    if (temProduto)
        c << (produtoEhGrupo(f.selecao) ? QStringLiteral("  AND P.cdGrupo = :CDGRUPO") : QStringLiteral("  AND I.cdProduto = :CDPRODUTO"));
    if (temPessoa) {
        // Person (1) is the launch's person, supplier (4 and 5) the item's, which the join makes
        // the same, and salesman (9) the launch's cdComissao. The manufacturer choices 6 to 8 fall
        // to the default and look at the product's cdPessoa_1.
        switch (f.selecao) {
        case 1: c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA"); break;
        case 4:
        case 5: c << QStringLiteral("  AND I.cdPessoa = :CDPESSOA"); break;
        case 9: c << QStringLiteral("  AND L.cdComissao = :CDPESSOA"); break;
        default: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA"); break;
        }
    }
    // The code is bound as a number; toInt gives 0 for text that is not one.
    if (temPessoa)
        c.param(QStringLiteral("CDPESSOA"), pessoa.toInt());
    if (temProduto)
        c.param(produtoEhGrupo(f.selecao) ? QStringLiteral("CDGRUPO") : QStringLiteral("CDPRODUTO"), produto.toInt());

    c << QStringLiteral("  AND ") + QString::fromLatin1(Tipos[tipo].condicao);
    // A line cancelled in its document never came in: it is listed and summed in no kind.
    c << QStringLiteral("  AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado);
    const QString cfop = f.cfop.trimmed(), serie = f.serie.trimmed();
    // Without a CFOP, warranties are limited to launches with no linked launch; giving a CFOP
    // lifts that limit.
    if (tipo == Garantia && cfop.isEmpty())
        c << QStringLiteral("  AND L.dsLancamento_1 IS NULL");
    // The type "Cancelado" lists the cancelled launches whatever the box says; for the others the
    // box decides.
    if (!f.cancelados && tipo != Cancelado)
        c << QStringLiteral("  AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
    if (!lancamento.isEmpty()) {
        c << QStringLiteral("  AND L.dsLancamento = :DSLANCAMENTO");
        c.param(QStringLiteral("DSLANCAMENTO"), lancamento);
    }
    // IL is outer-joined and holds only batches of status 'C', so this condition drops every item
    // without a matching batch and leaves purchase items alone.
    if (!f.lote.trimmed().isEmpty()) {
        c << QStringLiteral("  AND IL.nrLote = :LOTE");
        c.param(QStringLiteral("LOTE"), f.lote.trimmed());
    }
    // Compares the CFOP of the launch, not that of the item, which the statement returns as ICFOP.
    if (!cfop.isEmpty()) {
        c << QStringLiteral("  AND L.dsCFOP = :CFOP");
        c.param(QStringLiteral("CFOP"), cfop);
    }
    if (!serie.isEmpty()) {
        c << QStringLiteral("  AND L.dsSerie = :SERIE");
        c.param(QStringLiteral("SERIE"), serie);
    }

    // The item number is text: shorter numbers first keep item 10 after item 9.
    const QString data = f.porEntrada ? QStringLiteral("L.Dt_Efefiva_E_S") : QStringLiteral("L.dtEmissao");
    // Number, status and person together identify a launch; the person's code after the name keeps
    // the launches of two persons with the same name from mixing their rows.
    c << QStringLiteral("ORDER BY ") + data + (f.comHora ? QStringLiteral(", L.dtDataHora NULLS FIRST") : QString())
             + QStringLiteral(", L.dsLancamento, L.dsStatus, zv_ordem(C.nmPessoa), C.cdPessoa, LENGTH(I.cdIteLcto) NULLS FIRST, I.cdIteLcto NULLS FIRST,"
                              " IL.nrLote");
    return c;
}

} // namespace zv::relvendas
