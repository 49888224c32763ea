/*
 * Turns the choices of an outgoing-goods report into one SQL statement and into the texts around
 * it: lists, captions, warnings, sub-title and selection line. The layout number runs through
 * nearly all of it: it picks the list query, the caption, the warning, the WHERE condition and the
 * selection line, so a change to one layout has to be followed through each of those switches. The
 * output type does the same for the title and the status conditions. The statement is put together
 * line by line in clause order and its values are bound by name. Nothing is kept between calls,
 * and only the tax-rate list reads the database.
 */
#include "reports/sales/sintetico/SinteticoSaidas.h"

#include "domain/documentos/CondicoesLeitura.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "reports/sales/HoraFiltro.h"

#include <QDateTime>
#include <QTime>

namespace zv::relvendas {

namespace {

// Not cancelled, and no other launch takes its place.
const QString Vinculado = QStringLiteral(
    "  AND ((L.dsCancelado <> 'S' AND L.dsLancamento_1 IS NULL) OR (L.dsCancelado IS NULL AND L.dsLancamento_1 IS NULL))");

// Lets a text or condition depend on a set of layouts: em(16, {2, 16}) is true, em(3, {2, 16}) is
// false.
bool em(int v, std::initializer_list<int> lista) { return std::find(lista.begin(), lista.end(), v) != lista.end(); }

// The condition that a typed shelf, launch or series names the stored one whatever its case and
// accents ("d1" is series "D1"), bound to the parameter of that name.
QString igualDigitado(const QString& coluna, const QString& parametro)
{
    // Only the SQL text is taken from the filter helper. The value is bound in
    // consultaSinteticoSaidas, so a parameter name passed here needs a matching param call there.
    return QStringLiteral("  AND ") + zv::db::filtroTexto(coluna, parametro, QString(), zv::db::Busca::Igual).sql;
}

// The wording depends on the layout as well as the type: type 3 reads "Outras Saídas" in layout 0,
// "Saídas Consumo" in layout 15 and "Saída Consumo" in layout 3. Type 0 and numbers outside the
// cases fall to "Todas as Saídas", just as condicoesTipo falls to its widest condition.
QString tituloTipo(int tipo, int l)
{
    switch (tipo) {
    case 1: return em(l, {2, 16}) ? QStringLiteral("Saídas NF-e e NFC-e") : QStringLiteral("Saídas com NF-e e NFC-e");
    case 2: return QStringLiteral("Saída com Pedido");
    case 3:
        return em(l, {0, 1, 2, 16}) ? QStringLiteral("Outras Saídas")
             : l == 15             ? QStringLiteral("Saídas Consumo")
                                   : QStringLiteral("Saída Consumo");
    case 4: return em(l, {0, 15}) ? QStringLiteral("Saídas Conserto") : QStringLiteral("Saída Conserto");
    case 5:
        return em(l, {0, 15}) ? QStringLiteral("Saídas Demonstração")
             : l == 1        ? QStringLiteral("Saída  Demonstração")
                             : QStringLiteral("Saída Demonstração");
    case 6:
        return em(l, {0, 15}) ? QStringLiteral("Saídas Transferência")
             : l == 1        ? QStringLiteral("Saída  Transferência")
                             : QStringLiteral("Saída Transferência");
    case 7:
        return l == 1 ? QStringLiteral("Saída Devolução  Fornecedor")
             : l == 4 ? QStringLiteral("Saída Devolução p/Fornecedor")
                      : QStringLiteral("Saída Devolução Fornecedor");
    case 8:
        return l == 1              ? QStringLiteral("Saídas  Garantia")
             : em(l, {4, 6, 7})    ? QStringLiteral("Saídas garantia")
             : em(l, {3, 5, 10, 11, 12, 13, 14}) ? QStringLiteral("Saídas para garantia")
                                   : QStringLiteral("Saídas Garantia");
    case 9: return QStringLiteral("Saídas Ajuste de Estoque");
    case 10: return QStringLiteral("Saídas com pedido, NF-e e NFC-e");
    case 11: return QStringLiteral("Saídas com NF-e");
    case 12: return QStringLiteral("Saídas com Cupom Fiscal");
    case 13: return l == 14 ? QStringLiteral("Saídas com NFC-ea") : QStringLiteral("Saídas com NFC-e");
    default: return QStringLiteral("Todas as Saídas");
    }
}

// The output type's conditions (CFOP and series of types 7 and 8 included).
QStringList condicoesTipo(const FiltroSinteticoSaidas& f)
{
    const int l = f.layout;
    QStringList c;
    // Each entry has to be a complete line starting with AND, because the caller appends it as it
    // stands after the WHERE clause has begun.
    switch (f.tipo) {
    case 1:
        c << QStringLiteral("  AND I.dsStatus IN ('E','X') AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G','D'))");
        break;
    case 2: c << QStringLiteral("  AND I.dsStatus = 'F' AND L.dsCancelado IS NULL"); break;
    case 3:
        // The statuses of this type depend on the layout: 0 and 15 take both 'H' and '3', the
        // others 'H' alone.
        if (l == 0)
            c << QStringLiteral("  AND I.dsStatus IN ('H','3') AND L.dsCancelado IS NULL");
        else if (l == 15) // by branch: the linked-launch rule stands for the cancellation one
            c << QStringLiteral("  AND I.dsStatus IN ('H','3')") << Vinculado;
        else if (em(l, {1, 2, 16}))
            c << QStringLiteral("  AND I.dsStatus = 'H' AND L.dsCancelado IS NULL");
        else
            c << QStringLiteral("  AND I.dsStatus = 'H'");
        break;
    case 4:
    case 5:
    case 6: {
        // Types 4, 5 and 6 share their conditions and differ in the status letter alone; type 5,
        // for example, gives I.dsStatus = 'J'. The braces around the case are needed because a
        // jump to a later label may not pass over this initialised variable.
        const char status = f.tipo == 4 ? 'I' : f.tipo == 5 ? 'J' : 'L';
        c << QStringLiteral("  AND I.dsStatus = '%1'").arg(QLatin1Char(status));
        if (em(l, {0, 15}))
            c << Vinculado;
        break;
    }
    case 7:
    case 8:
        c << (f.tipo == 7 ? QStringLiteral("  AND I.dsStatus = 'M'") : QStringLiteral("  AND I.dsStatus = 'K'"));
        // A typed CFOP takes the place of the dsLancamento_1 condition instead of adding to it, so
        // with a CFOP the launches that have a dsLancamento_1 are listed too. CFOP and series are
        // settled here for types 7 and 8, and consultaSinteticoSaidas therefore skips them for
        // these two.
        c << (f.cfop.isEmpty() ? QStringLiteral("  AND L.dsLancamento_1 IS NULL") : QStringLiteral("  AND I.dsCFOP = :CFOP"));
        if (!f.serie.isEmpty())
            c << igualDigitado(QStringLiteral("L.dsSerie"), QStringLiteral("SERIE"));
        break;
    case 9: c << QStringLiteral("  AND I.dsStatus IN ('S','6','-')"); break;
    case 10:
        // The domain helpers supply the conditions without a leading AND, so both ANDs are written
        // here. The argument "I" has to stay the alias that the statement gives IteLcto.
        c << QStringLiteral("  AND ") + zv::dominio::sqlLinhaVenda(QStringLiteral("I")) + QStringLiteral(" AND ")
                 + zv::dominio::sqlDocumentoVivo(zv::dominio::DocumentoVivo::VivoOuNotaOuDevolvidoAVista);
        break;
    case 11:
    case 13:
        // The document model separates the two types: 55 for NF-e (type 11) and 65 for NFC-e (type
        // 13). The remaining conditions are the same for both.
        c << QStringLiteral("  AND L.dsModelo = '%1' AND I.dsStatus IN ('E') AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G','D'))")
                 .arg(f.tipo == 11 ? QStringLiteral("55") : QStringLiteral("65"));
        break;
    case 12:
        // This type is told by the length of the launch number and not by a status: a number of 8
        // characters passes, one of 7 does not.
        c << QStringLiteral("  AND (L.dsCancelado IS NULL OR L.dsCancelado IN ('G','D')) AND LENGTH(L.dsLancamento) >= 8");
        break;
    default:
        // Type 0 ends here. The status is tested on the launch and not on the item, which gives
        // the same rows because the join requires both to be equal. The IS NULL branch is needed
        // because in SQL a null dsCancelado does not satisfy <> 'S'.
        c << QStringLiteral("  AND L.dsStatus IN ('E','X','F','M','H','I','J','K','L','3','R')"
                            " AND (L.dsCancelado <> 'S' OR L.dsCancelado IS NULL)");
        // The flag is read for this type alone; the other types ignore it.
        if (f.ultimaMovimentacao)
            c << QStringLiteral("  AND L.dsLancamento_1 IS NULL");
        break;
    }
    return c;
}

// Trimming decides only whether something was typed. The title and the bound parameter use the
// text as it is, with any blanks around it.
bool temLancamento(const FiltroSinteticoSaidas& f) { return !f.lancamento.trimmed().isEmpty(); }

} // namespace

QStringList layoutsSinteticoSaidas()
{
    // The position in the list is the layout number that the switches test: "Nenhum" is 2 and
    // "Prateleira de Produto" is 16. A new entry can only go at the end, or every later layout
    // changes its meaning.
    return {QStringLiteral("Destinatário / Remetente"), QStringLiteral("Grupo"), QStringLiteral("Nenhum"),
            QStringLiteral("Fabricante"), QStringLiteral("Tipo de cliente"), QStringLiteral("Fornecedor"),
            QStringLiteral("Vendedor"), QStringLiteral("SubGrupo"), QStringLiteral("Cliente Atacado"),
            QStringLiteral("Cliente Varejo"), QStringLiteral("Fornecedor e Grupo"), QStringLiteral("Fabricante e Grupo"),
            QStringLiteral("Fabricante e Vendedor"), QStringLiteral("Fabricante e Cliente"), QStringLiteral("Cliente e Grupo"),
            QStringLiteral("Filial"), QStringLiteral("Prateleira de Produto")};
}

QStringList tiposSinteticoSaidas()
{
    // The position is the type number used by tituloTipo and condicoesTipo, so "NF-e" has to stay
    // at 11 and "NFC-e" at 13.
    return {QStringLiteral("Todas"), QStringLiteral("Vendas (NF-e e NFC-e)"), QStringLiteral("Pedido"),
            QStringLiteral("Outras Saídas"), QStringLiteral("Conserto"), QStringLiteral("Demonstração"),
            QStringLiteral("Transferência"), QStringLiteral("Devolução Fornecedor"), QStringLiteral("Garantia"),
            QStringLiteral("Indisponível"), QStringLiteral("Vendas (Pedido, NF-e e NFC-e)"), QStringLiteral("NF-e"),
            QStringLiteral("Cupons Fiscais (anteriores a 2010)"), QStringLiteral("NFC-e")};
}

QStringList ordensSinteticoSaidas()
{
    // The position is the number tested for the ORDER BY clause. Entry 0 has no case of its own
    // there: it shares the default, by product name, with -1 for no choice.
    return {QStringLiteral("Ordem alfabética"), QStringLiteral("Maior valor de venda"), QStringLiteral("Quantidade vendida"),
            QStringLiteral("Quantidade de saídas"), QStringLiteral("Prateleira")};
}

QList<std::pair<QString, int>> cstsPisCofins()
{
    // The number is that of the code in the text, not the place in the list: the tenth entry
    // carries 49. An index therefore cannot stand in for it.
    return {{QStringLiteral("01 - Tributável"), 1}, {QStringLiteral("02 - Tributável Diferenciada"), 2},
            {QStringLiteral("03 - Tributável Por Unidade"), 3}, {QStringLiteral("04 - Monofásico"), 4},
            {QStringLiteral("05 - Tributado Por Substituição"), 5}, {QStringLiteral("06 - Aliquota Zero"), 6},
            {QStringLiteral("07 - Isento"), 7}, {QStringLiteral("08 - Sem Incidência"), 8}, {QStringLiteral("09 - Suspenção"), 9},
            {QStringLiteral("49-  Outras Saídas "), 49}};
}

// Layout 2 filters by nothing, 8 and 9 have their condition on C.dsAtacado built in, and 16 takes
// its shelf from the launch field, so none of them needs a code from a list.
bool temPrimeiraSelecao(int layout) { return !em(layout, {2, 8, 9, 16}); }
bool temSegundaSelecao(int layout) { return layout >= 10 && layout <= 14; }

QString rotuloSelecao(int layout, bool segunda)
{
    // Every path of the inner switch returns, so the switch further down serves the first
    // selection only.
    if (segunda) {
        switch (layout) {
        case 10:
        case 11:
        case 14: return QStringLiteral("Grupo");
        case 12: return QStringLiteral("Vendedor");
        case 13: return QStringLiteral("Cliente");
        default: return QStringLiteral("Grupo / Vendedor");
        }
    }
    switch (layout) {
    case 0:
    case 14: return QStringLiteral("Cliente");
    case 1: return QStringLiteral("Grupo");
    // Layout 2 has a caption although temPrimeiraSelecao is false for it; the text tells the user
    // that no selection applies.
    case 2: return QStringLiteral("Todos os produtos");
    case 3:
    case 11:
    case 12:
    case 13: return QStringLiteral("Fabricante");
    case 4: return QStringLiteral("Tipo de cliente");
    case 5:
    case 10: return QStringLiteral("Fornecedor");
    case 6: return QStringLiteral("Vendedor");
    case 7: return QStringLiteral("SubGrupo");
    case 15: return QStringLiteral("Filial");
    default: return {};
    }
}

QString avisoSelecaoSaidas(int layout, bool temPrimeira, bool temSegunda)
{
    const QString um = QStringLiteral("Favor selecionar um ");
    // The first selection is checked before the second, so when both are missing the user is
    // warned of the first one only.
    if (temPrimeiraSelecao(layout) && !temPrimeira) {
        switch (layout) {
        case 0: return QStringLiteral("Favor selecionar um cliente!");
        case 1: return QStringLiteral("Favor selecionar um grupo!");
        case 4: return QStringLiteral("Favor selecionar um tipo de cliente!");
        case 6: return QStringLiteral("Favor selecionar um vendedor!");
        case 7: return QStringLiteral("Favor selecionar um SubGrupo!");
        case 15: return QStringLiteral("Favor selecionar uma Filial!");
        // Layouts 3, 5 and 10 to 14 build the text from the caption and keep its capital letter:
        // layout 3 gives "Favor selecionar um Fabricante!". The cases above exist where the
        // wording differs, such as the lower-case "cliente" or the feminine "uma Filial".
        default: return um + rotuloSelecao(layout, false) + QLatin1Char('!');
        }
    }
    if (temSegundaSelecao(layout) && !temSegunda)
        return um + rotuloSelecao(layout, true) + QLatin1Char('!');
    return {};
}

QString sqlSelecaoSaidas(int layout, bool segunda)
{
    // In each of these lists the code follows zv_ordem of the name, so that entries with equal
    // names keep a fixed order.
    const QString clientes = QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'C' ORDER BY zv_ordem(nmPessoa), cdPessoa");
    const QString grupos = QStringLiteral("SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo");
    // Manufacturers are the suppliers whose dsFlag is 'S', so each of them also appears in the
    // full supplier list below.
    const QString fabricantes = QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
        "WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    const QString fornecedores = QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
        "WHERE P.Ser = 'F' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    // No column of Cargo is read, but the inner join still matters: an employee whose cdCargo
    // matches no Cargo row is left out.
    const QString vendedores = QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
        "INNER JOIN Cargo CG ON CG.cdCargo = F.cdCargo WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    if (segunda) {
        switch (layout) {
        case 10:
        case 11:
        case 14: return grupos;
        case 12: return vendedores;
        case 13: return clientes;
        default: return {};
        }
    }
    switch (layout) {
    case 0:
    case 14: return clientes;
    case 1: return grupos;
    case 3:
    case 11:
    case 12:
    case 13: return fabricantes;
    case 4: return QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo");
    case 5:
    case 10: return fornecedores;
    case 6: return vendedores;
    case 7: return QStringLiteral("SELECT nmSubGrupo, cdSubGrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo");
    case 15:
        return QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Filial F ON F.cdPessoa = P.cdPessoa "
                              "WHERE P.Ser = 'I' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    default: return {};
    }
}

QList<std::pair<QString, int>> itensTributacao(const QSqlDatabase& db)
{
    QList<std::pair<QString, int>> r;
    // A row with a null dsFlag is left out as well, since in SQL null <> 'I' is not true.
    zv::db::Consulta q(db, QStringLiteral("SELECT dsCodTributacao, vlValor FROM Aliquotas "
                                          "WHERE dsFlag <> 'I' ORDER BY dsCodTributacao"));
    // The size is taken before the entry is appended, so numbering starts at 0.
    q.executa();
    while (q.proxima())
        r.append({q.valor(0).toString() + QStringLiteral(" | ") + zv::formataNumero(q.valor(1).toDouble(), 2, false), int(r.size())});
    return r;
}

// Undoes the joining done in itensTributacao: "A1 | x" gives "A1". A text without "|" comes back
// whole, so a caller that means every code has to pass an empty text.
QString codigoTributacao(const QString& item)
{
    return item.section(QLatin1Char('|'), 0, 0).trimmed();
}

QString tituloSinteticoSaidas(const FiltroSinteticoSaidas& f)
{
    QString t = tituloTipo(f.tipo, f.layout);
    const bool devolucao = f.tipo == 7 || f.tipo == 8;
    // Kept as a lambda because the place of this part varies. In types 7 and 8 it follows the
    // title at once, in the others it comes last. With CFOP 5202 and launch 10 in layout 2, type 7
    // ends in " CFOP - > 5202 Lancto: 10" and type 2 in " Lancto: 10 CFOP - > 5202".
    const auto cfopSerie = [&] {
        if (!f.cfop.isEmpty())
            t += QStringLiteral(" CFOP - > ") + f.cfop;
        if (!f.serie.isEmpty())
            t += QStringLiteral(" Série - > ") + f.serie;
    };
    if (devolucao)
        cfopSerie();
    if (temLancamento(f))
        t += (f.layout == 16 ? QStringLiteral(" Prat.: ") : QStringLiteral(" Lancto: ")) + f.lancamento;
    // The code decides whether the part appears, but the whole item text is printed, so both
    // fields have to be filled together.
    if (!f.tributacao.isEmpty())
        t += QStringLiteral(" Cod.Aliquota: ") + f.tributacaoItem;
    if (!devolucao)
        cfopSerie();
    return t;
}

QString linhaSelecaoSinteticoSaidas(const FiltroSinteticoSaidas& f)
{
    const QString x = f.nome.toUpper();
    const QString y = f.nome2.toUpper();
    switch (f.layout) {
    case 0: return QStringLiteral("Cliente: ") + x;
    case 1: return QStringLiteral("Grupo: ") + x;
    case 3: return QStringLiteral("Fabricante: ") + x;
    case 4: return QStringLiteral("Tipo de cliente: ") + x;
    case 5: return QStringLiteral("Fornecedor: ") + x;
    case 6: return QStringLiteral("Vendedor: ") + x;
    case 7: return QStringLiteral("SubGrupo: ") + x;
    case 8: return QStringLiteral("Clientes de Atacado");
    case 9: return QStringLiteral("Clientes de Varejo");
    case 10: return QStringLiteral("Fornecedor: ") + x + QStringLiteral(" Grupo: ") + y;
    case 11: return QStringLiteral("Fabricante: ") + x + QStringLiteral(" Grupo: ") + y;
    case 12: return QStringLiteral("Fabricante: ") + x + QStringLiteral(" Vendedor: ") + y;
    case 13: return QStringLiteral("Fabricante: ") + x + QStringLiteral(" Cliente: ") + y;
    case 14: return QStringLiteral("Cliente: ") + x + QStringLiteral(" Grupo: ") + y;
    case 15: return QStringLiteral("Filial: ") + x;
    // Layouts 2 and 16 end here with a single blank instead of an empty text.
    default: return QStringLiteral(" ");
    }
}

ConsultaPreparada consultaSinteticoSaidas(const FiltroSinteticoSaidas& f)
{
    const int l = f.layout;
    // In these two layouts Valor comes from a database function that also receives the launch and
    // its status; elsewhere it is quantity times unit price. Sorting by value follows whichever
    // applies.
    const bool valorVendido = l == 2 || l == 16;
    // nrSaidas counts joined item lines: a launch with the same product on two lines adds 2.
    // Compra uses the purchase price now stored in the product. MAX yields a single CST per row
    // where the grouping does not split by CST.
    ConsultaPreparada c(QStringLiteral(
        "SELECT COUNT(L.dsLancamento) AS nrSaidas, P.nmProduto, P.cdProduto, P.cdFabricante, P.dsReferencia, P.dsMercosul,\n"
        "  MAX(I.dsPis_CST) AS dsPis_CST, MAX(I.dsCofins_CST) AS dsCofins_CST, P.nrQtdReal, P.dsUnidade,\n"
        "  SUM(I.nrQtd * P.vlCompra) AS Compra, SUM(I.nrQtd) AS Quantidade,"));
    c << (valorVendido
              ? QStringLiteral("  SUM(GET_TOTAL_VENDAS_LUCRATIVIDADE(I.dsLancamento, I.dsStatus, I.nrQtd, I.vlUnitario)) AS Valor,")
              : QStringLiteral("  SUM(I.nrQtd * I.vlUnitario) AS Valor,"));
    // Layout 6 adds P.cdGrupo here and again in the GROUP BY; the two conditions have to change
    // together.
    c << QStringLiteral("  P.vlAtacado, P.vlPreco, P.nrIpi, COALESCE(P.nrCustofinal_a, 0) AS nrCustoAquisicao, P.vlCompra AS vlComp,"
                        " P.dsPrateleira") + (l == 6 ? QStringLiteral(", P.cdGrupo") : QString());
    // Items are matched on number, status and person together, so a launch does not pick up lines
    // stored under the same number with another status or person.
    c << QStringLiteral("FROM Lancto L\n"
                        "INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.dsStatus = I.dsStatus AND L.cdPessoa = I.cdPessoa\n"
                        "INNER JOIN Produto P ON P.cdProduto = I.cdProduto");
    // The customer type is filtered inside the join, which is why layout 4 has no case in the
    // switch below.
    if (l == 4)
        c << QStringLiteral("INNER JOIN Cliente C ON L.cdPessoa = C.cdPessoa AND C.cdCodigo = :CDPESSOA");
    // Alias C is needed by the dsAtacado condition further down. No column of PE is read; its join
    // only requires that the person exists.
    if (l == 8 || l == 9)
        c << QStringLiteral("INNER JOIN Pessoa PE ON PE.cdPessoa = L.cdPessoa\n"
                            "INNER JOIN Cliente C ON C.cdPessoa = L.cdPessoa");
    // An always-true condition lets every later piece start with AND, whichever of them are
    // present.
    c << QStringLiteral("WHERE 1 = 1");
    // The same selected code is compared with a different column in each layout: P.cdPessoa_1 for
    // a manufacturer, P.cdPessoa for a supplier, L.cdPessoa for a customer or branch, L.cdComissao
    // for a seller.
    switch (l) {
    case 0:
    case 15: c << QStringLiteral("  AND L.cdPessoa = :CDPESSOA"); break;
    case 1: c << QStringLiteral("  AND P.cdGrupo = :CDPESSOA"); break;
    case 3: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA"); break;
    case 5: c << QStringLiteral("  AND P.cdPessoa = :CDPESSOA"); break;
    case 6: c << QStringLiteral("  AND L.cdComissao = :CDPESSOA"); break;
    case 7: c << QStringLiteral("  AND P.cdSubGrupo = :CDPESSOA"); break;
    case 10: c << QStringLiteral("  AND P.cdPessoa = :CDPESSOA AND P.cdGrupo = :GRUPO"); break;
    case 11: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA AND P.cdGrupo = :GRUPO"); break;
    case 12: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA AND L.cdComissao = :VENDEDOR"); break;
    case 13: c << QStringLiteral("  AND P.cdPessoa_1 = :CDPESSOA AND L.cdPessoa = :CLIENTE"); break;
    case 14: c << QStringLiteral("  AND L.cdPessoa = :CLIENTE AND P.cdGrupo = :GRUPO"); break;
    default: break;
    }
    // Both bounds inclusive, whatever time of day a stored issue date carries.
    c << QStringLiteral("  AND L.dtEmissao >= :DTE1 AND L.dtEmissao < :DTE2 AND I.dsCancelado IS NULL");
    if (l == 14)
        c << QStringLiteral("  AND L.dsCancelado IS NULL");
    if (f.comHora) {
        // This narrows the issue-date range above and does not replace it. The two moments are
        // bound here and not with the other values because the hours are only read when the option
        // is on; otherwise their text is never checked.
        c << QStringLiteral("  AND L.dtDataHora BETWEEN :DTE11 AND :DTE22");
        c.param(QStringLiteral("DTE11"), momentoFiltro(f.inicio, f.hora1, "inicial"));
        c.param(QStringLiteral("DTE22"), momentoFiltro(f.fim, f.hora2, "final"));
    }
    if (l == 8 || l == 9)
        c << (l == 8 ? QStringLiteral("  AND C.dsAtacado = 'S'") : QStringLiteral("  AND C.dsAtacado = 'N'"));
    for (const QString& linha : condicoesTipo(f))
        c << linha;
    // Both are required: the option ticked and a code chosen. Ticked with an empty code means
    // every CST.
    if (f.pisCofins && !f.cstPis.isEmpty())
        c << QStringLiteral("  AND I.dsPis_CST = :Pis");
    // One typed field serves two columns, the shelf in layout 16 and the launch number elsewhere,
    // with a parameter name for each.
    if (temLancamento(f))
        c << igualDigitado(l == 16 ? QStringLiteral("P.dsPrateleira") : QStringLiteral("L.dsLancamento"),
                           l == 16 ? QStringLiteral("PRATELEIRA") : QStringLiteral("DSLANCAMENTO"));
    if (!f.tributacao.isEmpty())
        c << QStringLiteral("  AND P.dsCodtributacao = :CODTRIBUTACAO");
    // condicoesTipo has already dealt with both fields for types 7 and 8; without this test their
    // conditions would appear twice.
    if (f.tipo != 7 && f.tipo != 8) {
        if (!f.cfop.isEmpty())
            c << QStringLiteral("  AND I.dsCFOP = :CFOP");
        if (!f.serie.isEmpty())
            c << igualDigitado(QStringLiteral("L.dsSerie"), QStringLiteral("SERIE"));
    }
    QString grupo = QStringLiteral(
        "GROUP BY P.nmProduto, P.cdProduto, P.cdFabricante, P.dsReferencia, P.dsMercosul, P.nrQtdReal, P.dsUnidade,\n"
        "  P.vlCompra, P.vlAtacado, P.vlPreco, P.nrIpi, P.dsPrateleira, P.nrCustofinal_a");
    // Splits a product by its CST pair. Sold under PIS codes 01 and 04, it takes two rows in
    // layout 0 but one row in layout 1, where MAX shows 04.
    if (l == 0 || l == 7)
        grupo += QStringLiteral(", I.dsPis_CST, I.dsCofins_CST");
    if (l == 6)
        grupo += QStringLiteral(", P.cdGrupo");
    c << grupo;
    // Equal values keep the products by name, then code (and the CST pair of a product listed per CST).
    const QString desempate = l == 0 || l == 7 ? QStringLiteral("zv_ordem(P.nmProduto), P.cdProduto, I.dsPis_CST, I.dsCofins_CST")
                                               : QStringLiteral("zv_ordem(P.nmProduto), P.cdProduto");
    switch (f.ordem) {
    case 1: c << QStringLiteral("ORDER BY Valor DESC, ") + desempate; break;
    case 2: c << QStringLiteral("ORDER BY Quantidade DESC, ") + desempate; break;
    case 3: c << QStringLiteral("ORDER BY nrSaidas DESC, ") + desempate; break;
    case 4: c << QStringLiteral("ORDER BY zv_ordem(P.dsPrateleira), ") + desempate; break;
    default: c << QStringLiteral("ORDER BY ") + desempate; break;
    }

    // The end is the day after the last one because the statement tests dtEmissao < :DTE2: for a
    // period ending on 31 January, 1 February is bound, and a sale at 23:59 on the 31st still
    // counts.
    c.param(QStringLiteral("DTE1"), f.inicio).param(QStringLiteral("DTE2"), f.fim.addDays(1));
    // From here on values are bound whether or not the text names them: layout 2 has no :CDPESSOA
    // and still gets one. This relies on ConsultaPreparada accepting such names.
    c.param(QStringLiteral("CDPESSOA"), f.codigo);
    c.param(QStringLiteral("GRUPO"), f.codigo2).param(QStringLiteral("VENDEDOR"), f.codigo2);
    // The customer is the first selection in layout 14 and the second in layout 13, so the code
    // comes from a different field in each.
    c.param(QStringLiteral("CLIENTE"), l == 14 ? f.codigo : f.codigo2);
    c.param(QStringLiteral("CFOP"), f.cfop).param(QStringLiteral("SERIE"), f.serie);
    c.param(QStringLiteral("DSLANCAMENTO"), f.lancamento).param(QStringLiteral("PRATELEIRA"), f.lancamento);
    c.param(QStringLiteral("CODTRIBUTACAO"), f.tributacao).param(QStringLiteral("Pis"), f.cstPis);
    return c;
}

} // namespace zv::relvendas
