/*
 * Turns an output type, a period, grid rows and options into one SQL statement with its bound
 * values, plus the filter text to print. The output type is a number from 0 to 28 that indexes the
 * labels, the titles and the status table and also drives the cancellation switch, so all of these
 * must keep the same order. consultaSaidasAnaliticas appends its conditions to a shared FROM and
 * WHERE base; the list and the chart differ only in their columns and in how they group or order
 * the rows. The answers to perguntaMaterial and perguntaCancelamento must be in the filter before
 * the build, since they pick the date column.
 */
#include "reports/sales/analitico/SaidasAnaliticas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/OrdemItem.h"
#include "platform/core/Erro.h"
#include "reports/sales/HoraFiltro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Funcoes.h"

#include <QDateTime>
#include <QTime>

namespace zv::relvendas {

namespace {

// Accents removed and upper case: how the kinds are compared and the filter text is printed.
QString chave(const QString& t) { return zv::db::dobra(t).toUpper(); }

// Indexed directly by the output type, so an entry inserted or moved here shifts every later type.
// Several types share a status letter and differ only by the item's CFOP: type 5 takes 'J' with a
// CFOP, type 25 takes 'J' without one.
const char* const Status[] = {
    "AND I.dsStatus IN ('E','X','F','M','H','I','J','K','3','L','R')",
    "AND I.dsStatus IN ('E','H','3','I','J','L','M','R') AND (I.dsCFOP IS NOT NULL OR L.dsModelo = '2D')",
    "AND I.dsStatus = 'F'",
    "AND I.dsStatus IN ('H') AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = 'I' AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = 'J' AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = 'L' AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = 'M' AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = 'R' AND I.dsCFOP IS NOT NULL",
    "AND I.dsStatus = '3' AND I.dsCFOP IS NOT NULL",
    "AND (I.dsStatus IN ('E') OR I.dsStatus = 'F')",
    "AND I.dsStatus IN ('E','F')",
    "AND I.dsStatus IN ('E','F')",
    nullptr, // 13: by invoice kind
    "AND I.dsStatus = 'E'",
    "AND I.dsStatus = 'E' AND L.dsModelo = '2D' AND L.dsCancelado IS NULL",
    "AND I.dsStatus = 'F'",
    "AND I.dsStatus = 'X'",
    "AND I.dsStatus IN ('E')",
    "AND I.dsStatus = 'R' AND I.dsCFOP IS NULL",
    "AND L.dsModelo = 'S'",
    nullptr, // 21: by invoice kind
    "AND I.dsStatus = 'E' AND I.dsCFOP IS NOT NULL AND L.dsModelo = '55' AND L.dsCancelado IS NULL",
    "AND I.dsStatus IN ('H') AND I.dsCFOP IS NULL",
    "AND I.dsStatus = 'I' AND I.dsCFOP IS NULL",
    "AND I.dsStatus = 'J' AND I.dsCFOP IS NULL",
    "AND I.dsStatus = 'L' AND I.dsCFOP IS NULL",
    "AND I.dsStatus = 'M' AND I.dsCFOP IS NULL",
    "AND I.dsStatus IN ('E','X') AND L.dsModelo = '55'",
};

// Types 13 and 21 depend on tipoNota and must return before the lookup, because their table
// entries are null. The index is not checked here: consultaSaidasAnaliticas has already rejected
// types outside 0 to 28.
QString condicaoStatus(const FiltroSaidasAnaliticas& f)
{
    const bool eletronica = f.tipoNota == QLatin1String("1");
    if (f.tipo == 13)
        return eletronica ? QStringLiteral("AND I.dsStatus IN ('E','X','H','M','J','L','I','3')")
                          : QStringLiteral("AND I.dsStatus IN ('E','H')");
    if (f.tipo == 21)
        return eletronica ? QStringLiteral("AND I.dsStatus IN ('E','H','M','J','L','I','3')")
                          : QStringLiteral("AND I.dsStatus IN ('E','H') AND L.dsModelo = '65'");
    return QString::fromLatin1(Status[f.tipo]);
}

// Gives the conditions on the launch itself (cancellation, model, series, CFOP), each starting
// with AND so that the caller can append them in turn. Types 15 and 22 have no case because their
// Status entries already test dsCancelado.
QStringList condicoesCancelamento(const FiltroSaidasAnaliticas& f)
{
    QStringList c;
    // somenteCancelados wins over cancelados. With only cancelados on nothing is added, so
    // cancelled and uncancelled launches both come; with both off, the codes 'C', 'G' and 'D'
    // still pass and 'S' does not.
    const auto comoPedido = [&] {
        if (f.somenteCancelados)
            c << QStringLiteral("AND L.dsCancelado = 'S'");
        else if (!f.cancelados)
            c << QStringLiteral("AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('C','G','D'))");
    };
    // Types 7, 8 and 11 compare the launch's CFOP with the typed one, bound like every value.
    const auto cfopDaNota = [&] {
        // Without a typed CFOP these types fall back to launches that have no dsLancamento_1.
        c << (f.cfop.isEmpty() ? QStringLiteral("AND L.dsLancamento_1 IS NULL") : QStringLiteral("AND L.dsCFOP = :CFOP"));
    };
    switch (f.tipo) {
    case 0:
        // The IS NULL test is needed because NULL <> 'S' is not true in SQL, and launches with no
        // cancellation code would otherwise disappear.
        if (!f.cancelados)
            c << QStringLiteral("AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
        break;
    case 1:
    case 2:
    case 23:
    case 26:
    case 28: comoPedido(); break;
    // Unlike comoPedido, the default here drops only 'S' and lets any other cancellation code
    // through.
    case 3:
        if (f.somenteCancelados)
            c << QStringLiteral("AND L.dsCancelado = 'S'");
        else if (!f.cancelados)
            c << QStringLiteral("AND (L.dsCancelado IS NULL OR L.dsCancelado <> 'S')");
        break;
    case 4:
    case 5:
    case 6:
    case 9:
    case 19: c << QStringLiteral("AND L.dsCancelado IS NULL"); break;
    case 7: cfopDaNota(); break;
    case 8:
        c << QStringLiteral("AND L.dsCancelado IS NULL");
        cfopDaNota();
        break;
    // Stricter than comoPedido: by default only launches with no cancellation code at all remain.
    // Asking for cancelled ones widens this to every code except 'G' and 'D', with NULL named
    // explicitly because NOT IN is not true for it.
    case 10:
        if (f.somenteCancelados)
            c << QStringLiteral("AND L.dsCancelado = 'S'");
        else if (f.cancelados)
            c << QStringLiteral("AND (L.dsCancelado IS NULL OR L.dsCancelado NOT IN ('G','D'))");
        else
            c << QStringLiteral("AND L.dsCancelado IS NULL");
        break;
    // The cancelled state is the type itself, so the two cancellation options are not consulted.
    // An empty CFOP adds no condition here, in contrast to types 7 and 8.
    case 11:
        c << QStringLiteral("AND L.dsCancelado = 'S'");
        if (!f.cfop.isEmpty())
            c << QStringLiteral("AND L.dsCFOP = :CFOP");
        break;
    case 12: c << QStringLiteral("AND L.dsCancelado = 'D'"); break;
    case 13:
    case 14:
        c << (f.tipo == 13 ? QStringLiteral("AND L.dsModelo IN ('55')") : QStringLiteral("AND L.dsModelo IN ('65')"));
        comoPedido();
        break;
    case 16: c << QStringLiteral("AND L.dsCancelado IS NULL AND L.dsLancamento_1 IS NULL"); break;
    case 17: c << QStringLiteral("AND L.dsCancelado = 'C'"); break;
    case 18: c << QStringLiteral("AND L.dsCancelado IS NULL AND L.dsSerie IN ('D1','01')"); break;
    case 20: c << QStringLiteral("AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G','D'))"); break;
    // Both branches end up on model '65': with tipoNota "1" the model is tested here, otherwise
    // condicaoStatus tests it and this case adds the six-character launch number.
    case 21:
        c << QStringLiteral("AND L.dsCFOP <> '0000'");
        c << (f.tipoNota == QLatin1String("1") ? QStringLiteral("AND L.dsModelo IN ('65')")
                                                : QStringLiteral("AND LENGTH(L.dsLancamento) = 6"));
        if (f.somenteCancelados)
            c << QStringLiteral("AND L.dsCancelado = 'S'");
        else if (!f.cancelados)
            c << QStringLiteral("AND L.dsCancelado IS NULL");
        break;
    default: break;
    }
    return c;
}

// The aliases are the names by which the result is read, so dsCFOP is the launch's code and ICFOP
// the item's. In a timestamp written as YYYY-MM-DD HH:MM:SS the time starts at character 12, hence
// SUBSTR(..., 12, 8). TOTALITEM is rounded per item, before any summing.
const QString Colunas = QStringLiteral(
    "SELECT 0.0 AS TOTAL_AJUSTE, TP.cdCodigo AS cdCodigo, L.dsLancamento AS dsLancamento, L.cdPessoa AS cdCliente,\n"
    "  L.dsLancamento_1 AS dsLancamento_1, L.dtEmissao AS dtEmissao,\n"
    "  SUBSTR(CAST(L.dtDataHora AS VARCHAR(30)), 12, 8) AS dtDataHora, L.Dt_Efefiva_E_S AS Dt_Efefiva_E_S,\n"
    "  L.dsCFOP AS dsCFOP, L.cdComissao AS cdComissao, L.vlValor AS vlValor, L.vlAcrescimo AS vlAcrescimo,\n"
    "  L.vlDesconto AS vlDesconto, L.dsCancelado AS dsCancelado, P.cdFabricante AS cdFabricante, P.nmProduto AS nmProduto,\n"
    "  I.dsServico AS dsServico, P.cdPessoa AS cdPessoa, I.nrQtd AS nrQtd, I.nrAliquotaIcms AS nrAliquotaICMS,\n"
    "  I.cdIteLcto AS cdIteLcto, I.nrAliquotaIpi AS nrAliquotaIPI, I.vlIcms_ST AS vlIcms_ST, I.dsCFOP AS ICFOP,\n"
    "  I.nrLote AS nrLote, L.nrValorIcms AS nrValorIcms, I.vlUnitario AS vlUnitario, I.vlUnitario_Bruto AS vlUnitario_Bruto,\n"
    "  I.cdProduto AS cdProduto, C.nmPessoa AS nmPessoa, P.dsReferencia AS dsReferencia, L.dsStatus AS dsStatus,\n"
    "  CAST(L.dsObs AS VARCHAR(500)) AS dsObs, L.cdPaciente AS cdPaciente, L.cdConvenio_H AS cdConvenio_H,\n"
    "  L.cdMedico AS cdMedico, L.vlFrete AS vlFrete, L.vlIpi_Nota AS vlIpi_Nota, L.nrIcmsSub AS nrIcmsSub,\n"
    "  L.dtMaterial AS dtMaterial, ROUND(CAST(I.nrQtd * I.vlUnitario AS NUMERIC), 2) AS TOTALITEM,\n"
    "  zv_data(L.dtCancelamento) AS dtCancelamento");

// dtDataHora is the only column outside the SUM, so this form needs the GROUP BY added at the end
// of the build. vendasPorHora looks up both aliases by name.
const QString ColunasGrafico = QStringLiteral(
    "SELECT L.dtDataHora AS dtDataHora, SUM(I.vlUnitario * I.nrQtd) AS vlValor");

// The inner joins drop an item whose product has no matching group, subgroup, manufacturer,
// supplier or tax-rate row; PJ and CI are left joins, so a person without those rows stays. WHERE
// 1 = 1 lets each later condition start with AND, whichever comes first.
const QString Juncoes = QStringLiteral(
    "FROM Lancto L\n"
    "INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus\n"
    "INNER JOIN Pessoa C ON C.cdPessoa = L.cdPessoa\n"
    "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = L.cdPessoa\n"
    "INNER JOIN Produto P ON P.cdProduto = I.cdProduto\n"
    "INNER JOIN Pessoa FAB ON P.cdPessoa_1 = FAB.cdPessoa\n"
    "INNER JOIN Pessoa FRN ON P.cdPessoa = FRN.cdPessoa\n"
    "INNER JOIN Grupo G ON G.cdGrupo = P.cdGrupo\n"
    "INNER JOIN SubGrupo S ON S.cdSubGrupo = P.cdSubGrupo\n"
    // One row per person: a supplier or branch that is also a customer is taken as the customer, so
    // its items are never joined twice.
    "INNER JOIN (SELECT cdPessoa, cdCodigo, dsIndIEDest FROM Cliente\n"
    "  UNION SELECT F.cdPessoa, NULL, NULL FROM Fornecedor F WHERE NOT EXISTS (SELECT 1 FROM Cliente CF WHERE CF.cdPessoa = F.cdPessoa)\n"
    "  UNION SELECT B.cdPessoa, NULL, NULL FROM Filial B WHERE NOT EXISTS (SELECT 1 FROM Cliente CB WHERE CB.cdPessoa = B.cdPessoa)\n"
    "  ) TP ON TP.cdPessoa = C.cdPessoa\n"
    "INNER JOIN Aliquotas Aliq ON Aliq.dsCodtributacao = P.dsCodtributacao\n"
    "LEFT JOIN Cliente CI ON CI.cdPessoa = C.cdPessoa\n"
    "WHERE 1 = 1");

// The kinds of filter rows in the order their conditions are written, with the compared column.
struct TipoFiltro {
    // Written without accents because it is read as Latin-1; chave folds both sides, so "Regiao"
    // here matches "Região" in the grid.
    const char* rotulo;
    const char* coluna;
};
// This order also decides the parameter numbers and the order of the printed filter text. A grid
// row whose kind has no entry here is ignored without an error.
const TipoFiltro TiposFiltro[] = {
    {"Produto", "P.cdProduto"},         {"Grupo", "G.cdGrupo"},
    {"SubGrupo", "S.cdSubGrupo"},       {"Fabricante", "FAB.cdPessoa"},
    {"Fornecedor", "FRN.cdPessoa"},     {"Vendedor", "L.cdComissao"},
    {"Tipo de Cliente", "TP.cdCodigo"}, {"Medico", "L.cdMedico"},
    {"Paciente", "L.cdPaciente"},       {"Convenio", "L.cdConvenio_H"},
    {"Destinatario", "L.cdPessoa"},     {"Regiao", "CI.cdRegiao"},
    {"Centro de Custo", "L.cdTipo"},
};

// Text that parses as a whole number is bound as an integer, so " 007 " becomes 7. Anything else
// is bound as the original text, spaces included.
QVariant codigoDoTexto(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(texto);
}

} // namespace

// The position of a label is its output type, so this list must stay aligned with Status, the
// titles and the switch in condicoesCancelamento.
QStringList tiposSaidaAnalitica()
{
    return {QStringLiteral("Todas as Saídas"), QStringLiteral("Todas (NF-e, NFC-e, NFS-e)"), QStringLiteral("Pedido"),
            QStringLiteral("NF-e Outras saídas"), QStringLiteral("NF-e Conserto"), QStringLiteral("NF-e Demonstração"),
            QStringLiteral("NF-e Transferência"), QStringLiteral("NF-e Devolução fornecedor"), QStringLiteral("NF-e Doação"),
            QStringLiteral("NF-e Simples Remessa"), QStringLiteral("Vendas (Pedido, NF-e, NFC-e, NFS-e)"),
            QStringLiteral("Vendas canceladas"), QStringLiteral("NF-e, NFC-e a partir do Pedido "), QStringLiteral("NF-e Emitidas"),
            QStringLiteral("NFC-e Emitidas"), QStringLiteral("Cupom Fiscal (existentes até 2010)"),
            QStringLiteral("Pedidos aguardando NF"), QStringLiteral("NF-e a partir de NFC-e"), QStringLiteral("NF Manuais"),
            QStringLiteral("Pedido Doação"), QStringLiteral("Nota de Serviço (NFS-e)"), QStringLiteral("NFC-e Venda Direta"),
            QStringLiteral("NF-e   Venda Direta"), QStringLiteral("Pedido Outras Saidas"), QStringLiteral("Pedido Conserto"),
            QStringLiteral("Pedido Demonstração"), QStringLiteral("Pedido Transferência"),
            QStringLiteral("Pedido  Devolução Fornecedor"), QStringLiteral("NF-e de Venda (Todas)")};
}

// The order is free of that of TiposFiltro, since rows are matched by folded label; what must hold
// is that each label folds to one listed there, as "Médico" and "Medico" both give "MEDICO".
QStringList filtrosSaidaAnalitica()
{
    return {QStringLiteral("Destinatário"), QStringLiteral("Produto"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
            QStringLiteral("Vendedor"), QStringLiteral("Fabricante"), QStringLiteral("Fornecedor"),
            QStringLiteral("Tipo de cliente"), QStringLiteral("Região"), QStringLiteral("Centro de Custo"),
            QStringLiteral("Médico"), QStringLiteral("Convênio"), QStringLiteral("Paciente")};
}

// Answers an empty string for a type outside the list, where the statement builder throws instead.
QString tituloSaidaAnalitica(int tipo)
{
    static const char* const titulos[] = {
        "Todas as Saídas", "Todas NF-e, NFC-e, NFS-e emitidas", "Saidas Pedido", "NF-e Outras Saídas", "NF-e Saída Conserto",
        "NF-e Demonstração", "NF-e Transferência", "NF-e Devolução Fornecedor", "NF-e Doação", "NF-e Simples Remessa",
        "Saidas Pedido, NF-e, NFC-e, NFS-e ", "Vendas canceladas", "Notas emitidas a partir de Pedido", "Todas NF-e emitidas",
        "Todas NFC-e emitidas", "Cupom Fiscal", "Saidas Pedido Aguardando Nota Fiscal", "NF-e gerada de uma NFC-e",
        "Notas Fiscais Manuais", "Pedido Doação", "Nota Fiscal de Serviço (NFS-e)", "NFC-e Venda Direta", "NF-e Venda Direta",
        "Pedido Outras Saidas", "Pedido Conserto", "Pedido Demonstração", "Pedido Transferência", "Pedido Devolução Fornecedor",
        "Todas NF-e Venda"};
    return (tipo >= 0 && tipo < int(std::size(titulos))) ? QString::fromUtf8(titulos[tipo]) : QString();
}

// Must follow the period branches of consultaSaidasAnaliticas: it answers true just where
// porMaterial is read. A typed launch number skips the tests on type 11 and hours, because there
// the patient kind alone decides.
bool perguntaMaterial(const FiltroSaidasAnaliticas& f)
{
    if (!f.lancamento.isEmpty())
        return f.filtroPaciente;
    return f.tipo != 11 && !f.comHora && f.filtroPaciente;
}

// A typed launch number takes precedence over type 11 in the build, so the cancellation date would
// not be used and the question is left out.
bool perguntaCancelamento(const FiltroSaidasAnaliticas& f) { return f.lancamento.isEmpty() && f.tipo == 11; }

ConsultaSaidasAnaliticas consultaSaidasAnaliticas(const FiltroSaidasAnaliticas& f)
{
    // Must come before any use of the type, as condicaoStatus indexes a table of 29 entries with
    // it.
    if (f.tipo < 0 || f.tipo > 28)
        throw zv::Erro(QStringLiteral("Tipo de saída inválido."));
    ConsultaSaidasAnaliticas r;
    ConsultaPreparada& c = r.consulta;
    QString texto;
    c << (f.grafico ? ColunasGrafico : Colunas) << Juncoes;

    // The period: a date column (emission, material, the day of the cancellation) takes both days
    // whole; the launch's moment, with hours, from the first minute's start to the last minute's
    // end. Emission and material dates carry no hour, so only the moment can honour the hours.
    const auto dias = [&](const char* coluna) {
        // The end is exclusive and one day later: with a period ending on the 31st, a cancellation
        // at 23:50 that day is still below the bound. dias and momentos bind the same two names,
        // so only one of them may run per build.
        c.param(QStringLiteral("DATA1"), f.inicio).param(QStringLiteral("DATA2"), f.fim.addDays(1));
        return QStringLiteral("  AND %1 >= :DATA1 AND %1 < :DATA2").arg(QString::fromLatin1(coluna));
    };
    const auto momentos = [&] {
        // The hours limit the two ends of the whole period, not each day. From 08:00 to 12:00 over
        // three days runs from 08:00 on the first to 12:00:59.999 on the third, nights included.
        const QTime h1 = horaFiltro(f.hora1, "inicial");
        const QTime h2 = horaFiltro(f.hora2, "final");
        c.param(QStringLiteral("DATA1"), QDateTime(f.inicio, QTime(h1.hour(), h1.minute(), 0)));
        c.param(QStringLiteral("DATA2"), QDateTime(f.fim, QTime(h2.hour(), h2.minute(), 59, 999)));
        return QStringLiteral("  AND L.dtDataHora BETWEEN :DATA1 AND :DATA2");
    };
    // The order of these branches is the precedence. A typed launch number is searched in all
    // dates unless the patient kind is chosen, and type 11 comes before comHora, so the hours have
    // no effect on it.
    if (!f.lancamento.isEmpty()) {
        if (f.filtroPaciente)
            c << dias(f.porMaterial ? "L.dtMaterial" : "L.dtEmissao");
    } else if (f.tipo == 11) {
        c << dias(f.porCancelamento ? "L.dtCancelamento" : "L.dtEmissao");
    } else if (f.comHora) {
        c << momentos();
    } else if (f.filtroPaciente) {
        c << dias(f.porMaterial ? "L.dtMaterial" : "L.dtEmissao");
    } else {
        c << dias("L.dtEmissao");
    }

    // Grid rows: rows of one kind joined by OR, kinds by AND; each code a parameter.
    int n = 0;
    // The counter runs across kinds, which keeps the names unique: two product rows and one group
    // row give (P.cdProduto = :F1 OR P.cdProduto = :F2) and then (G.cdGrupo = :F3).
    for (const TipoFiltro& t : TiposFiltro) {
        const QString rotulo = chave(QString::fromLatin1(t.rotulo));
        QStringList comparacoes;
        for (const auto& linha : f.linhas) {
            // A row with a blank code is left out of both the condition and the text; a kind with
            // only such rows does not restrict the report.
            if (chave(linha.tipo) != rotulo || linha.codigo.trimmed().isEmpty())
                continue;
            const QString nome = QStringLiteral("F%1").arg(++n);
            comparacoes << QStringLiteral("%1 = :%2").arg(QString::fromLatin1(t.coluna), nome);
            c.param(nome, codigoDoTexto(linha.codigo));
            texto += rotulo + QStringLiteral(": ") + linha.descricao + QStringLiteral(", ");
        }
        // The parentheses are required because AND binds tighter than OR; without them the second
        // code would escape all the other conditions.
        if (!comparacoes.isEmpty())
            c << QStringLiteral("  AND (") + comparacoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    c << QStringLiteral("  ") + condicaoStatus(f);
    if (f.tipo == 0 && f.ultimaMovimentacao)
        c << QStringLiteral("  AND L.dsLancamento_1 IS NULL");
    for (const QString& linha : condicoesCancelamento(f))
        c << QStringLiteral("  ") + linha;
    // A line cancelled in its document was never sold: it is listed and summed in no kind.
    c << QStringLiteral("  AND ") + zv::dominio::sqlItemVivo(zv::dominio::ItemVivo::NaoCancelado);

    // Each typed value names the stored one whatever its case and accents ("d1" is series "D1").
    const auto valor = [&](const QString& v, const char* condicao, const char* nome, const char* rotulo) {
        // Only an empty value is skipped; a single space counts as typed and is compared.
        if (v.isEmpty())
            return;
        const zv::db::FiltroTexto igual =
            zv::db::filtroTexto(QString::fromLatin1(condicao), QString::fromLatin1(nome), v, zv::db::Busca::Igual);
        c << QStringLiteral("  AND ") + igual.sql;
        c.param(igual.parametro, igual.valor);
        texto += QString::fromLatin1(rotulo) + v + QStringLiteral(", ");
    };
    // This compares the item's CFOP. The parameter bound next has another name because types 7, 8
    // and 11 also compare the launch's CFOP, and as an exact match.
    valor(f.cfop, "I.dsCFOP", "ICFOP", "CFOP: ");
    c.param(QStringLiteral("CFOP"), f.cfop);
    valor(f.serie, "L.dsSerie", "SERIE", "Serie: ");
    valor(f.lancamento, "L.dsLancamento", "LANCAMENTO", "Lancamento: ");
    valor(f.lote, "I.nrLote", "LOTE", "Lote: ");
    valor(f.tributacao, "P.dsCodtributacao", "TRIBUTACAO", "Tributacao: ");

    // Zero and negative values mean no restriction. The last form contains an OR, so its outer
    // parentheses keep it from loosening the conditions before it.
    if (f.tipoPessoa > 0) {
        c << (f.tipoPessoa == 1   ? QStringLiteral("  AND C.Existir = 'F'")
              : f.tipoPessoa == 2 ? QStringLiteral("  AND C.Existir = 'J'")
                                  : QStringLiteral("  AND ((C.Existir = 'J' AND TP.dsIndIEDest = 1) OR LENGTH(PJ.dsInscricaoEstadual) = 0)"));
        texto += QStringLiteral("Tipo de Pessoa: ") + f.tipoPessoaTexto + QStringLiteral(", ");
    }
    // Text only: the condition itself was already chosen in condicoesCancelamento.
    if (f.cancelados)
        texto += QStringLiteral(" Cancelados, ");
    // When this option is disabled nrParcelas is not tested at all. Otherwise the "only" choice
    // wins, then the inclusive one; the default keeps launches with at least one instalment.
    if (f.nfeSemFinanceiroHabilitado) {
        if (f.somenteNfeSemFinanceiro) {
            c << QStringLiteral("  AND L.nrParcelas = 0");
            texto += QStringLiteral(" Somente NFe Sem Financeiro, ");
        } else if (f.nfeSemFinanceiro) {
            c << QStringLiteral("  AND L.nrParcelas >= 0");
            texto += QStringLiteral(" + NFe Sem Financeiro, ");
        } else {
            c << QStringLiteral("  AND L.nrParcelas > 0");
        }
    }
    // somenteServicos needs servicos on: with it off, the two flag conditions contradict each
    // other and no row is left.
    if (!f.servicos)
        c << QStringLiteral("  AND Aliq.dsFlag <> 'S'");
    else
        texto += QStringLiteral("Com Serviço, ");
    if (f.somenteServicos)
        c << QStringLiteral("  AND Aliq.dsFlag = 'S'");
    // A launch without a matching Orcamento makes the subquery NULL, which is neither = 0 nor > 0,
    // so either option drops it; COALESCE covers only a row whose nrObjeto is null. LIMIT 1 keeps
    // the subquery to a single value.
    if (f.existeOrcamentoComObjeto && (f.somentePreVenda || f.somenteOs)) {
        const QString objeto = QStringLiteral(
            "  AND (SELECT COALESCE(OC.nrObjeto, 0) FROM Orcamento OC WHERE OC.dsLancamento_1 = L.dsLancamento"
            " AND OC.cdCliente = L.cdPessoa LIMIT 1) %1");
        if (f.somentePreVenda) {
            c << objeto.arg(QStringLiteral("= 0"));
            texto += QStringLiteral("Somente pré vendas, ");
        }
        if (f.somenteOs) {
            c << objeto.arg(QStringLiteral("> 0"));
            texto += QStringLiteral("Somente O.S., ");
        }
    }
    // Every piece of text ends with a comma and a space, so the last two characters go. With no
    // filters the text is empty and stays so.
    texto.chop(2);
    r.filtros = chave(texto);
    r.servicoNoItem = f.tipo == 20;

    // A launch is its number, person and status (an order and an invoice may share number and
    // person): its items stay together, as the report groups them.
    if (f.grafico)
        c << QStringLiteral("GROUP BY L.dtDataHora ORDER BY L.dtDataHora NULLS FIRST");
    else if (f.comHora)
        c << QStringLiteral("ORDER BY L.dtEmissao NULLS FIRST, L.dtDataHora NULLS FIRST, I.dsLancamento, L.cdPessoa, L.dsStatus, zv_ordem(C.nmPessoa), "
                            "zv_ordem(P.nmProduto), I.cdProduto NULLS FIRST, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    else
        c << QStringLiteral("ORDER BY L.dtEmissao NULLS FIRST, I.dsLancamento, L.cdPessoa, L.dsStatus, zv_ordem(C.nmPessoa), zv_ordem(P.nmProduto), "
                            "I.cdProduto NULLS FIRST, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"));
    return r;
}

} // namespace zv::relvendas
