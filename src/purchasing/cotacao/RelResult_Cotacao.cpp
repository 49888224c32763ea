/*
 * Lays out one report that serves as both a collection sheet and a result page, then fills it. The
 * constructor builds the bands once and names the elements that change between the two uses;
 * `preenche` later finds them by those names, so a name changed in one place must change in the
 * other. Filling runs in a fixed order: choose the lines, sort them, look up the last purchases,
 * hand over the records, then set what is visible. The printed totals are computed from the
 * records, not taken from `TLinhaResultado::valor`.
 */
#include "purchasing/cotacao/RelResult_Cotacao.h"

#include "frame/data/Conexoes.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"

#include <QHash>
#include <algorithm>

using namespace zv::rel;
using zv::compras::TLinhaResultado;

namespace {

// The zeros and the empty name also stand for a product the query did not return, because
// `preenche` reads the hash with a default value.
struct UltimaCompra {
    double vlCompra{};
    double nrIPI{};
    QString fabricante;
};

// The last purchase price, IPI and manufacturer of each product.
QHash<int, UltimaCompra> ultimasCompras(const QList<TLinhaResultado>& linhas)
{
    QHash<int, UltimaCompra> r;
    QStringList codigos;
    for (const TLinhaResultado& l : linhas)
        codigos << QString::number(l.cdProduto);
    // An empty report stops here, before an IN list with no markers would be built.
    if (codigos.isEmpty())
        return r;
    // The number of markers and the prefix "P" must match the list bound below. The INNER JOIN
    // leaves out a product whose `cdPessoa_1` has no row in Pessoa, so that product prints with
    // the defaults.
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdProduto, P.vlCompra, P.nrIPI, S.nmPessoa FROM Produto P "
                                                      "INNER JOIN Pessoa S ON P.cdPessoa_1 = S.cdPessoa WHERE P.cdProduto ")
                                           + zv::db::marcasIn(QStringLiteral("P"), codigos.size()));
    q.paramLista(QStringLiteral("P"), codigos).executa();
    while (q.proxima())
        r.insert(q.valor(0).toInt(), {q.valor(1).toDouble(), q.valor(2).toDouble(), q.valor(3).toString()});
    return r;
}

} // namespace

TFrmRel_Cotacao::TFrmRel_Cotacao(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRel_Cotacao"));
    setWindowTitle(QStringLiteral("Relatório da cotação"));
    cartaPaisagem();
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 22);
    QRLblCotacao = &cab.texto(0, 0, 120, 5, QString()).negrito().chamado(QStringLiteral("QRLblCotacao"));
    cab.texto(0, 6, 20, 4, QStringLiteral("Código")).negrito();
    cab.texto(20, 6, 80, 4, QStringLiteral("Fornecedor")).negrito();
    cab.retangulo(0, 11, 190, 5);
    cab.texto(2, 11, 100, 5, QStringLiteral("Dados pego da cotação")).negrito();
    cab.texto(192, 11, 60, 5, QStringLiteral("Ultima Compra")).negrito();
    // Puts a bold heading on the row at 17 and returns it, so that the quantity heading can also
    // be named and kept for `preenche`.
    const auto titulo = [&](double x, double l, const char* t) -> Elemento& {
        return cab.texto(x, 17, l, 4, QString::fromUtf8(t)).negrito();
    };
    titulo(0, 14, "Código");
    titulo(14, 26, "Referência");
    // The prices and the total as wide as an amount in the millions ("1.234.567,89").
    // The quantity as wide as 12.345.678,375; the reference and the description wrap.
    titulo(40, 44, "Descrição");
    QRLblQuantd = &titulo(85, 20, "Quantd").chamado(QStringLiteral("QRLblQuantd"));
    titulo(105, 19, "Preço");
    titulo(126, 20, "Total");
    titulo(148, 12, "Ipi %");
    titulo(160, 18, "Preço+IPI");
    titulo(178, 12, "Icms %");
    titulo(192, 19, "Preço");
    titulo(213, 12, "Ipi %");
    titulo(225, 34, "Fabricante");

    // Grouping relies on the lines arriving sorted by supplier, which `preenche` does. On a
    // collection sheet this field is null in every record, so the value never changes between
    // lines.
    Grupo& g = QRMdRel.grupo(QStringLiteral("FORNECEDOR"));
    Banda& gc = g.cabecalho(6);
    gc.campo(0, 1, 20, 4, QStringLiteral("CD_FORNECEDOR")).negrito();
    gc.campo(20, 1, 120, 4, QStringLiteral("FORNECEDOR")).negrito();

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 6);
    d.campo(0, 0, 14, 5, QStringLiteral("CODIGO"));
    // The collection sheet's rule under each line moves down below the tallest of them.
    d.quebraEmpurrando(d.campo(14, 0, 25, 5, QStringLiteral("REFERENCIA")));
    d.quebraEmpurrando(d.campo(40, 0, 44, 5, QStringLiteral("DESCRICAO")));
    d.campo(85, 0, 19, 5, QStringLiteral("QUANTIDADE")).comMascara(zv::casas::mascaraQtd(false)).aDireita().chamado(QStringLiteral("QRDBQuantidade"));
    d.campo(105, 0, 19, 5, QStringLiteral("PRECO")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBPreco"));
    // Price times quantity, without the IPI: 3 units at 10.00 with 5% IPI give 30.00.
    d.calculado(126, 0, 20, 5, [](const Registro& r) {
         return QVariant(r.valor(QStringLiteral("PRECO")).toDouble() * r.valor(QStringLiteral("QUANTIDADE")).toDouble());
     })
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .chamado(QStringLiteral("QRExprTotal"));
    d.campo(148, 0, 10, 5, QStringLiteral("NRIPI")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBIpi"));
    d.campo(178, 0, 10, 5, QStringLiteral("NRICMS")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRDBIcms"));
    d.campo(192, 0, 19, 5, QStringLiteral("VLCOMPRA")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRLblUltPreco"));
    d.campo(213, 0, 10, 5, QStringLiteral("NRIPICOMPRA")).comMascara(QStringLiteral("0.00")).aDireita().chamado(QStringLiteral("QRLblUltIpi"));
    // A manufacturer's name of 40 characters wraps inside its column, the line growing with it.
    d.quebraEmpurrando(d.campo(225, 0, 34, 5, QStringLiteral("FABRICANTE")).chamado(QStringLiteral("QRLblFabricante")));
    d.linha(0, 5.8, 190, 5.8, 0.1).chamado(QStringLiteral("QRLinhaColeta"));
    // The colour is set in both cases because the same elements serve every line, and a red one
    // would otherwise stay red on the next. The comparison is strict and ignores IPI: 10.50
    // against 10.00 is red, 10.00 against 10.00 is black. A product with no last purchase counts
    // as 0, so a quoted price above 0 turns it red.
    d.antesDeImprimir = [](Banda& b, const Registro& r) {
        const bool acima = r.valor(QStringLiteral("PRECO")).toDouble() > r.valor(QStringLiteral("VLCOMPRA")).toDouble();
        for (const char* nome : {"QRLblUltPreco", "QRLblUltIpi", "QRLblFabricante"})
            b.elemento(QString::fromLatin1(nome))->cor = acima ? QColor(Qt::red) : QColor(Qt::black);
        return true;
    };

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.texto(0, 2, 24, 5, QStringLiteral("Listados ->")).negrito();
    s.total(24, 2, 20, 5, Agregado::Contagem, QStringLiteral("CODIGO")).negrito().chamado(QStringLiteral("QRExprListados"));
    // Multiplies again from the record instead of adding the printed totals, so rounding does not
    // build up: three lines of 0.334 each print 0.33, but sum to 1.00 and not 0.99.
    s.total(125, 2, 21, 5, Agregado::Soma,
            [](const Registro& r) { return QVariant(r.valor(QStringLiteral("PRECO")).toDouble() * r.valor(QStringLiteral("QUANTIDADE")).toDouble()); })
        .comMascara(QStringLiteral("#,##0.00"))
        .aDireita()
        .negrito()
        .chamado(QStringLiteral("QRExprSoma"));
}

void TFrmRel_Cotacao::preenche(const QString& titulo, int nrCotacao, const QList<TLinhaResultado>& linhas, bool coleta,
                               bool mostraQuantidade, int cdFornecedor)
{
    FormCreate();
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    // Padded with zeros to six digits: 42 becomes 000042, and a longer number is shown whole.
    QRLblCotacao->texto = QStringLiteral("Cotação n° --> ") + QStringLiteral("%1").arg(nrCotacao, 6, 10, QLatin1Char('0'));
    QList<TLinhaResultado> lista;
    for (const TLinhaResultado& l : linhas)
        if (coleta || (l.temFornecedor() && (cdFornecedor == 0 || l.cdFornecedor == cdFornecedor)))
            lista << l;
    // A result page sorts by supplier name, then supplier code, so two suppliers with the same
    // name do not have their lines mixed. Within a supplier, and on the whole collection sheet,
    // the order is product name, then product code.
    std::stable_sort(lista.begin(), lista.end(), [coleta](const TLinhaResultado& a, const TLinhaResultado& b) {
        if (!coleta) {
            if (const int c = zv::db::comparaNaOrdem(a.nmFornecedor, b.nmFornecedor))
                return c < 0;
            if (a.cdFornecedor != b.cdFornecedor)
                return a.cdFornecedor < b.cdFornecedor;
        }
        const int c = zv::db::comparaNaOrdem(a.nmProduto, b.nmProduto);
        return c != 0 ? c < 0 : a.cdProduto < b.cdProduto;
    });
    // Looked up after the filter, so the query carries just the codes that will be printed.
    const QHash<int, UltimaCompra> ultimas = ultimasCompras(lista);
    // The order of these names is the order of the values in `acrescenta` below; a column added to
    // one must be added at the same place in the other.
    Dados dados({QStringLiteral("FORNECEDOR"), QStringLiteral("CD_FORNECEDOR"), QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"),
                 QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"), QStringLiteral("NRIPI"), QStringLiteral("NRICMS"),
                 QStringLiteral("PRECO"), QStringLiteral("VLCOMPRA"), QStringLiteral("NRIPICOMPRA"), QStringLiteral("FABRICANTE")});
    const QVariant nada;
    for (const TLinhaResultado& l : lista) {
        const UltimaCompra u = ultimas.value(l.cdProduto);
        // On a collection sheet the supplier's values go in as null rather than 0, since nothing
        // has been quoted there.
        dados.acrescenta({coleta ? nada : QVariant(l.nmFornecedor), coleta ? nada : QVariant(l.cdFornecedor), l.cdProduto, l.dsReferencia,
                          l.nmProduto, l.nrQtd, coleta ? nada : QVariant(l.nrIPI),
                          coleta ? nada : QVariant(l.nrICMS), coleta ? nada : QVariant(l.vlPreco), u.vlCompra, u.nrIPI, u.fabricante});
    }
    QRMdRel.defineDados(dados);
    // Visibility is assigned for both kinds of report, not just switched off, so filling the same
    // form again as the other kind leaves nothing hidden from before.
    for (const char* nome : {"QRLblUltPreco", "QRLblUltIpi", "QRLblFabricante"})
        QRMdRel.elemento(QString::fromLatin1(nome))->visivel = !coleta;
    QRMdRel.elemento(QStringLiteral("QRLinhaColeta"))->visivel = coleta;
    QRMdRel.elemento(QStringLiteral("QRExprTotal"))->visivel = !coleta;
    QRMdRel.elemento(QStringLiteral("QRExprSoma"))->visivel = !coleta;
    // Without "Imprimir a coluna quantidade" the quantities are not printed, but the totals still
    // multiply by them.
    QRMdRel.elemento(QStringLiteral("QRDBQuantidade"))->visivel = mostraQuantidade;
    // A collection sheet keeps the heading even when the quantities are hidden; on a result page
    // heading and figures appear or vanish together.
    QRLblQuantd->visivel = coleta || mostraQuantidade;
}

#include "moc_RelResult_Cotacao.cpp"
