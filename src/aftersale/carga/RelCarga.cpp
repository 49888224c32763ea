/*
 * Builds the two printed sheets that travel with a loaded vehicle, one of products and one of
 * instalments. Both functions follow the same path: the rows become lists of values, criaLista
 * lays them out under the columns it is given, a city header goes over them where wanted, and a
 * summary band closes the sheet. Values meet their column names by position, so a row and the name
 * list passed to Dados have to change together. The finished report is handed to the caller, who
 * owns it; nothing here prints or reads the database.
 */
#include "aftersale/carga/RelCarga.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/report/Relatorio.h"

namespace zv::posvenda {

using namespace zv::rel;

namespace {

// A header per city (the rows come ordered by city): the city's name in bold over its lines.
void cabecalhoCidade(Relatorio& r)
{
    // The group follows "cidade", a column both data sets carry although neither sheet lists it
    // among its printed columns. The name takes 1.5 to 6.5 of the 7 units of height and the rule
    // closes it at 6.5.
    Banda& g = r.grupo(QStringLiteral("cidade")).cabecalho(7);
    g.nome = QStringLiteral("QRGroupCidade");
    g.campo(0, 1.5, 120, 5, QStringLiteral("cidade")).negrito().chamado(QStringLiteral("QRDBCidade"));
    g.linha(0, 6.5, 60, 6.5);
}

} // namespace

// The detail comes from criaLista, while the summary is placed by hand from a running height,
// because the number of invoice lines varies from load to load.
std::unique_ptr<Relatorio> folhaProdutos(const QList<TLinhaCargaProduto>& linhas, const QStringList& numeros,
                                         const QString& pesoTotal, const QString& observacao, bool porCidade)
{
    QList<QVariantList> dados;
    // Each row follows the order of the names given to Dados below. The weight is the unit weight
    // times the quantity still to deliver: 2.5 with 4 to deliver gives 10.
    for (const auto& l : linhas)
        dados.append({l.cidade, l.cdProduto, l.nmProduto, zv::casas::formataQtd(l.entregar), l.dsUnidade, l.dsPrateleira,
                      zv::formataNumero(l.nrPeso * l.entregar, 2, true)});
    auto r = criaLista(QStringLiteral("ROMANEIO - PRODUTOS"),
                       {{QStringLiteral("cdProduto"), QStringLiteral("Código"), 18},
                        {QStringLiteral("nmProduto"), QStringLiteral("Produto"), 80},
                        {QStringLiteral("entregar"), QStringLiteral("Entregar"), 20, {}, Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("dsUnidade"), QStringLiteral("Unidade"), 14},
                        {QStringLiteral("dsPrateleira"), QStringLiteral("Prateleira"), 24},
                        {QStringLiteral("peso"), QStringLiteral("Peso Kg"), 20, {}, Qt::AlignRight | Qt::AlignVCenter}},
                       Dados({QStringLiteral("cidade"), QStringLiteral("cdProduto"), QStringLiteral("nmProduto"),
                              QStringLiteral("entregar"), QStringLiteral("dsUnidade"), QStringLiteral("dsPrateleira"),
                              QStringLiteral("peso")},
                             dados));
    // The product's name and the shelf wrap inside their columns.
    if (Banda* detalhe = r->primeiraBanda(TipoBanda::Detalhe))
        for (Elemento& e : detalhe->elementos)
            if (e.coluna == QLatin1String("nmProduto") || e.coluna == QLatin1String("dsPrateleira"))
                e.comQuebra();
    // Without the group the sheet is one continuous list, and the city stays in the data
    // unprinted.
    if (porCidade)
        cabecalhoCidade(*r);
    QStringList notas;
    // Cuts the numbers into lines of 14: 30 numbers give lines of 14, 14 and 2. mid() stops at the
    // end of the list, so the last, shorter line needs no test, and an empty list gives no lines.
    for (qsizetype i = 0; i < numeros.size(); i += 14) {
        QString linha;
        for (const QString& n : numeros.mid(i, 14))
            linha += QStringLiteral("  ") + n;
        notas << linha;
    }
    // The band grows by 4 for each line of numbers. With 3 lines it is 56 high: y ends the loop at
    // 17 and the last text, at y + 30, ends at 51. A new line in the summary needs the 44 raised
    // to match.
    Banda& s = r->banda(TipoBanda::Resumo, 44 + 4.0 * notas.size());
    s.texto(0, 1, 190, 4, QStringLiteral("Notas Fiscais:")).negrito();
    double y = 5;
    for (const QString& n : notas) {
        s.texto(0, y, 190, 4, n);
        y += 4;
    }
    s.texto(0, y, 90, 4, QStringLiteral("Itens Listados: %1").arg(linhas.size()));
    s.texto(100, y, 90, 4, QStringLiteral("Peso Total: ") + pesoTotal);
    // A long observation takes the lines it needs: the signature lines move down under it.
    Elemento& obs = s.texto(0, y + 5, 190, 8, observacao);
    // These four lines are placed from y as if the observation took just its 8 units, from y + 5
    // to y + 13; a longer one is dealt with by the call after them.
    s.texto(0, y + 16, 190, 4, QStringLiteral("Conferido por : Separador : _________________________________"));
    s.texto(0, y + 20, 190, 4, QStringLiteral("Ass. por extenso"));
    s.texto(0, y + 26, 190, 4, QStringLiteral("Motorista : _____________________________________"));
    s.texto(0, y + 30, 190, 4, QStringLiteral("Ass. por extenso"));
    // obs is used here after four more texts were added to the band, so the band has to keep
    // references to its elements valid while it grows.
    s.quebraEmpurrando(obs);
    return r;
}

std::unique_ptr<Relatorio> folhaClientes(const QList<TLinhaCargaCliente>& linhas)
{
    // Amounts and dates go in already formatted, so the sheet prints them as text. An invalid date
    // becomes an empty cell, since QDate gives an empty string for it.
    QList<QVariantList> dados;
    zv::Currency total;
    for (const auto& l : linhas) {
        dados.append({l.cidade, l.dsLancamento, l.nrParcelas, QStringLiteral("%1 - %2").arg(l.cdPessoa).arg(l.cliente), l.vendedor,
                      l.valor.formata(), l.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                      l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), l.tipoRecebimento});
        // Two lines of 10.004 print as 10.00 each and add up to 20.00; summing the raw values
        // would give 20.008 and print 20.01, which nobody could check by adding the column.
        total += l.valor.arredondaFormatado(2); // the line as printed, to the cent
    }
    auto r = criaLista(QStringLiteral("ROMANEIO - CLIENTES"),
                       {{QStringLiteral("dsLancamento"), QStringLiteral("N° Controle"), 22},
                        {QStringLiteral("nrParcelas"), QStringLiteral("Parcela"), 14},
                        {QStringLiteral("cliente"), QStringLiteral("Cliente"), 44},
                        {QStringLiteral("vendedor"), QStringLiteral("Vendedor"), 28},
                        {QStringLiteral("valor"), QStringLiteral("Valor"), 18, {}, Qt::AlignRight | Qt::AlignVCenter},
                        {QStringLiteral("emissao"), QStringLiteral("Emissão"), 18},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento"), 22},
                        {QStringLiteral("recebimento"), QStringLiteral("Rec. em"), 16}},
                       Dados({QStringLiteral("cidade"), QStringLiteral("dsLancamento"), QStringLiteral("nrParcelas"),
                              QStringLiteral("cliente"), QStringLiteral("vendedor"), QStringLiteral("valor"),
                              QStringLiteral("emissao"), QStringLiteral("vencimento"), QStringLiteral("recebimento")},
                             dados));
    // The customer's and the seller's names and the means of receipt wrap inside their columns:
    // the line grows rather than print a long name cut.
    if (Banda* detalhe = r->primeiraBanda(TipoBanda::Detalhe))
        for (Elemento& e : detalhe->elementos)
            if (e.coluna == QLatin1String("cliente") || e.coluna == QLatin1String("vendedor") || e.coluna == QLatin1String("recebimento"))
                e.comQuebra();
    // Here the city header is unconditional, unlike on the products' sheet.
    cabecalhoCidade(*r);
    // The height is fixed because nothing in this summary varies in length. The space between the
    // totals, which end at 5, and the rules at 20 is left for signing; the three rules are 55 wide
    // and 10 apart.
    Banda& s = r->banda(TipoBanda::Resumo, 30);
    s.texto(0, 1, 90, 4, QStringLiteral("Itens Listados: %1").arg(linhas.size()));
    s.texto(100, 1, 90, 4, QStringLiteral("Valor Total: ") + total.formata());
    s.linha(0, 20, 55, 20);
    s.texto(0, 21, 55, 4, QStringLiteral("Motorista")).centralizado();
    s.linha(65, 20, 120, 20);
    s.texto(65, 21, 55, 4, QStringLiteral("Ajudante")).centralizado();
    s.linha(130, 20, 185, 20);
    s.texto(130, 21, 55, 4, QStringLiteral("Ajudante")).centralizado();
    return r;
}

} // namespace zv::posvenda
