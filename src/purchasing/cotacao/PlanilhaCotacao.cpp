// Spreadsheets exchanged with the suppliers of a quotation.
#include "purchasing/cotacao/PlanilhaCotacao.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QHash>
#include <algorithm>

namespace zv::compras {

namespace {

using zv::planilha::EscritorXlsx;
using zv::planilha::EstiloCelula;

// Rows 1 to 3 hold the header and row 4 the column titles, so data starts at 5. The import starts
// at the same row, so a change to the header height must keep both sides together.
constexpr int PrimeiraLinha = 5;

const QColor Azul(0, 0, 255);
const QColor AzulClaro(0xA6, 0xCA, 0xF0);

// Rows 1 to 3 (name in bold, address, number) over `colunas` columns, blue on light blue.
void escreveCabecalho(EscritorXlsx& x, const TCabecalhoPlanilha& cab, int colunas)
{
    EstiloCelula e;
    e.fonte = Azul;
    e.fundo = AzulClaro;
    EstiloCelula negrito = e;
    negrito.negrito = true;
    const QString numero = QStringLiteral("%1").arg(cab.nrCotacao, 6, 10, QLatin1Char('0'));
    const QStringList textos{cab.empresa, cab.endereco, QStringLiteral("Cotação N° => ") + numero};
    // Every cell of the band is written, even without text, because the colours belong to the
    // cells: only column 1 carries a value and the others are filled blank up to `colunas`.
    for (int l = 1; l <= 3; ++l)
        for (int col = 1; col <= colunas; ++col)
            x.escreve(l, col, col == 1 ? QVariant(textos[l - 1]) : QVariant(), l == 1 ? negrito : e);
}

// Titles go to row 4, right under the header. List index 0 is column 1, so the order of the list
// must match the column numbers used by the writer of the data rows.
void escreveTitulos(EscritorXlsx& x, const QStringList& titulos)
{
    EstiloCelula e;
    e.fonte = Qt::white;
    e.fundo = Azul;
    e.negrito = true;
    for (int c = 0; c < titulos.size(); ++c)
        x.escreve(4, c + 1, titulos[c], e);
}

// Packaging and unit are not taken from the quotation's lines but from the product table.
struct Embalagem {
    QString embalagem;
    QString unidade;
};

// Fetches all products in one query instead of one per row. The empty case returns early, since
// there would be no codes for the IN list. A product missing from the table is simply absent here,
// and value() in the exports then yields blank texts.
QHash<int, Embalagem> embalagens(const QSqlDatabase& db, const TCotacao& c)
{
    QHash<int, Embalagem> r;
    if (c.produtos.isEmpty())
        return r;
    QStringList codigos;
    for (const TProdutoCotacao& p : c.produtos)
        codigos << QString::number(p.cdProduto);
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, dsEmbalagem, dsUnidade FROM Produto WHERE cdProduto ")
                               + zv::db::marcasIn(QStringLiteral("P"), codigos.size()));
    q.paramLista(QStringLiteral("P"), codigos).executa();
    while (q.proxima())
        r.insert(q.valor(0).toInt(), {q.valor(1).toString(), q.valor(2).toString()});
    return r;
}

// Sorts pointers, so the quotation keeps its own order and nothing is copied. They point into
// c.produtos: c must outlive the result and its product list must not change meanwhile. Equal
// names fall back to the product code, which makes the order repeatable.
QList<const TProdutoCotacao*> porDescricao(const TCotacao& c)
{
    QList<const TProdutoCotacao*> r;
    for (const TProdutoCotacao& p : c.produtos)
        r << &p;
    std::stable_sort(r.begin(), r.end(), [](const TProdutoCotacao* a, const TProdutoCotacao* b) {
        const int c = zv::db::comparaNaOrdem(a->nmProduto, b->nmProduto);
        return c != 0 ? c < 0 : a->cdProduto < b->cdProduto;
    });
    return r;
}

// The code of a line: a number cell, or a text of digits; none for a line without a product code
// (titles, blank lines).
std::optional<double> codigoCelula(const QVariant& v)
{
    // Numeric cells arrive as doubles and are taken directly. For texts, " 123 " is trimmed and
    // gives 123, while "CODIGO" or an empty cell fails the conversion and gives none, which makes
    // the import skip the row.
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// A price or rate cell the supplier filled: a number cell as it is, a text as prices are written
// here ("12,50", "1.234,50"); a blank cell is no offer (0). Anything else ("12,5O", "R$ 9,90")
// refuses the sheet naming the field, the line and the column: never read as 0.
double numeroCelula(const QVariant& v, const QString& campo, int linha, int coluna)
{
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    return zv::numeroDeArquivo(v.toString(), zv::localNoArquivo(campo, linha, coluna),
                               zv::FormatoNumero{u',', true, -1, true});
}

} // namespace

// Writes the sheet a supplier fills in, sorted by description. IPI (column 5) and PRECO (column 6)
// get titles but no values; importaPrecos reads those two and the code in column 1, so moving any
// of the three means changing the import as well.
void exportaColeta(const QSqlDatabase& db, const QString& arquivo, const TCabecalhoPlanilha& cab, const TCotacao& c,
                   bool mostraQuantidade)
{
    const QHash<int, Embalagem> emb = embalagens(db, c);
    EscritorXlsx x(arquivo);
    x.novaPlanilha(QStringLiteral("COLETA"));
    escreveCabecalho(x, cab, 8);
    escreveTitulos(x, {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"),
                       QStringLiteral("IPI"), QStringLiteral("PRECO"), QStringLiteral("EMBALAGEM"), QStringLiteral("UND")});
    int l = PrimeiraLinha;
    for (const TProdutoCotacao* p : porDescricao(c)) {
        x.escreve(l, 1, p->cdProduto);
        x.escreve(l, 2, p->dsReferencia);
        x.escreve(l, 3, p->nmProduto);
        // The column and its title stay even when quantities are hidden, so the later columns keep
        // their positions.
        if (mostraQuantidade)
            x.escreve(l, 4, p->nrQtd, zv::casas::mascaraQtd(false));
        x.escreve(l, 7, emb.value(p->cdProduto).embalagem);
        x.escreve(l, 8, emb.value(p->cdProduto).unidade);
        ++l;
    }
    x.ajustaColunas();
    x.fecha();
}

void exportaCotacoes(const QSqlDatabase& db, const QString& arquivo, const TCabecalhoPlanilha& cab, const TCotacao& c)
{
    const QHash<int, Embalagem> emb = embalagens(db, c);
    QStringList titulos{QStringLiteral("Cód"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Quantd"),
                        QStringLiteral("Embalagem")};
    // Each supplier adds a pair of titles, price then IPI, marked with the letter at its position
    // in Letras. The header band takes its width from this list: three suppliers give 5 + 2 * 3 =
    // 11 columns.
    for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
        const QString letra = zv::cotacao::Letras.mid(k, 1);
        titulos << letra + QStringLiteral(" - ") + c.fornecedores[k].nmPessoa << QStringLiteral(" IPI - ") + letra;
    }
    EscritorXlsx x(arquivo);
    x.novaPlanilha(QStringLiteral("COTACOES"));
    escreveCabecalho(x, cab, static_cast<int>(titulos.size()));
    escreveTitulos(x, titulos);
    int l = PrimeiraLinha;
    for (const TProdutoCotacao& p : c.produtos) {
        x.escreve(l, 1, p.cdProduto);
        x.escreve(l, 2, p.dsReferencia);
        x.escreve(l, 3, p.nmProduto);
        x.escreve(l, 4, p.nrQtd, zv::casas::mascaraQtd(false));
        x.escreve(l, 5, emb.value(p.cdProduto).embalagem);
        for (qsizetype k = 0; k < c.fornecedores.size(); ++k) {
            // The pairs start after the five fixed columns: supplier 0 uses columns 6 and 7,
            // supplier 2 uses 10 and 11. This must follow the order in which the titles were
            // added. Products keep the quotation's order here, unlike in the collection sheet.
            x.escreve(l, 6 + 2 * int(k), p.preco(k).vlPreco, QStringLiteral("0.00"));
            x.escreve(l, 7 + 2 * int(k), p.preco(k).nrIPI, QStringLiteral("0.00"));
        }
        ++l;
    }
    x.ajustaColunas();
    x.fecha();
}

void exportaResultado(const QString& arquivo, const QString& titulo, const TCabecalhoPlanilha& cab,
                      const QList<TLinhaResultado>& linhas)
{
    const QStringList titulos{QStringLiteral("Cód"),    QStringLiteral("Referência"),  QStringLiteral("Descrição"),
                              QStringLiteral("Quantd"), QStringLiteral("IPI"),         QStringLiteral("Preço"),
                              QStringLiteral("Preço + IPI"), QStringLiteral("Créd ICMS"), QStringLiteral("Fornecedor"),
                              QStringLiteral("Cód Fornecedor")};
    EscritorXlsx x(arquivo);
    // Excel allows at most 31 characters in a sheet name, so a longer title is cut.
    x.novaPlanilha(titulo.left(31));
    escreveCabecalho(x, cab, static_cast<int>(titulos.size()) + 1);
    escreveTitulos(x, titulos);
    int l = PrimeiraLinha;
    for (const TLinhaResultado& r : linhas) {
        x.escreve(l, 1, r.cdProduto);
        x.escreve(l, 2, r.dsReferencia);
        x.escreve(l, 3, r.nmProduto);
        x.escreve(l, 4, r.nrQtd, zv::casas::mascaraQtd(false));
        // Without a supplier, the IPI, price, ICMS and supplier cells stay blank instead of
        // showing zeros that could pass for an offer. Column 7 is written for every line.
        if (r.temFornecedor()) {
            x.escreve(l, 5, r.nrIPI, QStringLiteral("0.00"));
            x.escreve(l, 6, r.vlPreco, QStringLiteral("0.00"));
            x.escreve(l, 8, r.nrICMS, QStringLiteral("0.00"));
            x.escreve(l, 9, r.nmFornecedor);
            x.escreve(l, 10, r.cdFornecedor);
        }
        x.escreve(l, 7, r.valor, QStringLiteral("0.00"));
        ++l;
    }
    x.ajustaColunas();
    x.fecha();
}

// Fills one supplier's prices in c from a sheet laid out as exportaColeta writes it. `fornecedor`
// is the position in c.fornecedores, counted from 0, and is checked before the file is opened.
// Rows are matched by product code, so the supplier may reorder or remove them; products not in
// the sheet keep their prices.
TImportacaoPrecos importaPrecos(const QString& arquivo, TCotacao& c, int fornecedor)
{
    if (fornecedor < 0 || fornecedor >= c.fornecedores.size())
        throw zv::Erro(QStringLiteral("Digite uma Letra que represente um Fornecedor!"));
    const zv::planilha::LeitorXlsx leitor(arquivo);
    // Product code to position in c.produtos. If a code occurs twice in the quotation, the later
    // position replaces the earlier one and receives the price.
    QHash<int, qsizetype> linha;
    for (qsizetype i = 0; i < c.produtos.size(); ++i)
        linha.insert(c.produtos[i].cdProduto, i);
    TImportacaoPrecos r;
    for (int l = PrimeiraLinha; l <= leitor.ultimaLinha(); ++l) {
        const std::optional<double> codigo = codigoCelula(leitor.valor(l, 1));
        if (!codigo)
            continue;
        const auto i = linha.constFind(static_cast<int>(*codigo));
        if (i == linha.constEnd()) {
            // Codes the quotation does not have are gathered for the caller and do not stop the
            // import.
            r.desconhecidos << static_cast<int>(*codigo);
            continue;
        }
        TProdutoCotacao& p = c.produtos[*i];
        // A product may hold fewer prices than there are suppliers. Padding with empty ones makes
        // the index below valid and keeps position k in precos tied to supplier k.
        while (p.precos.size() < c.fornecedores.size())
            p.precos << TPrecoCotacao{};
        // Both cells replace what was there, so a blank one sets 0 over an earlier price. A code
        // repeated in the sheet is applied again: the last row wins, and atualizados counts rows,
        // not distinct products.
        p.precos[fornecedor].vlPreco = numeroCelula(leitor.valor(l, 6), QStringLiteral("Preço"), l, 6);
        p.precos[fornecedor].nrIPI = numeroCelula(leitor.valor(l, 5), QStringLiteral("IPI"), l, 5);
        ++r.atualizados;
    }
    return r;
}

} // namespace zv::compras
