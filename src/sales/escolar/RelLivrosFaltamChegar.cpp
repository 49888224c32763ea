/*
 * Lays out a banded report of pre-sales and their books, then fills it for one set of filters. The
 * constructor builds each band once and ties its fields to column names, and prepara later brings
 * the rows from livrosSolicitados and switches the book-level parts on or off. Rows nest in two
 * groups, the pre-sale and then its book line, with one detail line per row and a summary at the
 * end. The constructor and prepara share the band pointers and the list of second-line headings,
 * so prepara has to run before printing for title, period and rows to be there.
 */
#include "sales/escolar/RelLivrosFaltamChegar.h"

#include "frame/data/Conexoes.h"
#include "platform/text/Utf8.h"

#include <tuple>

using namespace zv::rel;
using namespace zv::vendas::escolar;
using zv::u8;

TFrmRelLivrosFaltamChegar::TFrmRelLivrosFaltamChegar(QWidget* parent) : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelLivrosFaltamChegar"));
    setWindowTitle(u8("Livros que faltam chegar"));
    // The width returned here is the right edge of the rules, and the last column takes what is
    // left of it after 248.
    const double l = cartaPaisagem();
    QRLblTitulo->texto = u8("Livros que faltam chegar");
    QRB1->altura = 36;
    QRB1->texto(0, 23.5, 56, 4.5, u8("Período dos Pedidos de Compra:")).negrito();
    QrlPeriodo = &QRB1->texto(56, 23.5, 80, 4.5, QString()).chamado(QStringLiteral("QrlPeriodo"));
    // Each column starts where the one before it ends, as 30 + 20 = 50 and 50 + 70 = 120, except
    // for the half unit left before 248. The fields of the group header repeat these positions by
    // hand, so a column moved here must be moved there too.
    const struct { double x, w; const char* t; bool dir; } cols[] = {
        {0, 13.5, "Seq", false},     {13.5, 16.5, "Prevenda", false}, {30, 20, "Data", false},   {50, 70, "Cliente", false},
        {120, 28, "Forração", false}, {148, 34, "Apelido", false}, {182, 12, "Turno", false}, {194, 42, "Telefone", false},
        {236, 11.5, "Sol.", true},    {248, l - 248, "Cheg.", true}};
    for (const auto& c : cols) {
        Elemento& e = QRB1->texto(c.x, 30, c.w, 4.5, u8(c.t)).negrito();
        if (c.dir)
            e.aDireita();
    }
    QRB1->linha(0, 35, l, 35);

    // A new header starts when nrOrcamento changes, so the rows have to arrive with each
    // pre-sale's rows together.
    Grupo& g1 = QRMdRel.grupo(QStringLiteral("nrOrcamento"));
    // Height 11 holds two lines: the pre-sale's values from 0.5 to 5 and the book headings from
    // 5.5 to 10.
    QRGroup1 = &g1.cabecalho(11);
    Banda& g = *QRGroup1;
    g.nome = QStringLiteral("QRGroup1");
    // The day's sequence and the pre-sale a size smaller: ten digits each fit.
    g.campo(0, 0.5, 13.5, 4.5, QStringLiteral("nrOrcamentoDia")).tamanhoFonte(7);
    g.campo(13.5, 0.5, 16.5, 4.5, QStringLiteral("nrOrcamento")).tamanhoFonte(7);
    g.campo(30, 0.5, 20, 4.5, QStringLiteral("dtEmissao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    // The customer's name, the lining, the nickname and the phones wrap whole; the book titles'
    // line moves down.
    for (const auto& [x, w, coluna] : {std::tuple{50.0, 70.0, "nmPessoa"}, std::tuple{120.0, 28.0, "tipoForracao"},
                                       std::tuple{148.0, 34.0, "Apelido"}, std::tuple{194.0, 41.5, "tels"}})
        g.quebraEmpurrando(g.campo(x, 0.5, w, 4.5, QString::fromLatin1(coluna)));
    g.campo(182, 0.5, 12, 4.5, QStringLiteral("Turno"));
    // The books asked and arrived a size smaller: eight digits fit.
    QrlSolicitou = &g.campo(236, 0.5, 11.5, 4.5, QStringLiteral("totSolicitado")).comMascara(QStringLiteral("0")).aDireita().tamanhoFonte(7)
                        .chamado(QStringLiteral("QrlSolicitou"));
    QrlChegou = &g.campo(248, 0.5, l - 248, 4.5, QStringLiteral("totChegado")).comMascara(QStringLiteral("0")).aDireita().tamanhoFonte(7)
                     .chamado(QStringLiteral("QrlChegou"));
    const struct { double x, w; const char* t; } seg[] = {{12, 18, "Código"},     {30, 80, "Produto"}, {110, 24, "Qtd Prevenda"},
                                                          {140, 20, "Solicitada"}, {160, 16, "Chegou"},  {180, 16, "Pedido"},
                                                          {198, 26, "Data Chegada"}};
    for (const auto& s : seg) {
        Elemento& e = g.texto(s.x, 5.5, s.w, 4.5, u8(s.t)).negrito().tamanhoFonte(7);
        // Picks the headings at 110, 140 and 160; the one at 180 stays left-aligned like the order
        // number under it.
        if (s.x >= 110 && s.x < 176)
            e.aDireita(); // over right-aligned quantities
        // Kept so that prepara can hide these headings together with the books.
        m_segundaLinha << &e;
    }

    // One book line: its group on pre-sale and line.
    Grupo& g2 = QRMdRel.grupo([](const Registro& r) {
        return QVariant(r.valor(QStringLiteral("nrOrcamento")).toString() + QLatin1Char('|') + r.valor(QStringLiteral("cdIteLcto")).toString());
    });
    QRBand1 = &g2.cabecalho(4.8);
    QRBand1->nome = QStringLiteral("QRBand1");
    QRBand1->campo(12, 0.2, 18, 4.5, QStringLiteral("cdProduto"));
    QRBand1->campo(30, 0.2, 80, 4.5, QStringLiteral("nmProduto")).comQuebra();
    QRBand1->campo(110, 0.2, 24, 4.5, QStringLiteral("qtdPrevenda")).comMascara(QStringLiteral("0.##")).aDireita();

    // The book's purchase orders (a row without an order prints empty).
    QRSubDetail1 = &QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    QRSubDetail1->nome = QStringLiteral("QRSubDetail1");
    // These fields start at the same positions as their headings in the group header (140, 160,
    // 180 and 198), so the two sets move together.
    QRSubDetail1->campo(140, 0, 20, 4.5, QStringLiteral("solicitado")).comMascara(QStringLiteral("0.##")).aDireita();
    QRSubDetail1->campo(160, 0, 16, 4.5, QStringLiteral("chegado")).comMascara(QStringLiteral("0.##")).aDireita();
    QRSubDetail1->campo(180, 0, 16, 4.5, QStringLiteral("nrLancto"));
    QRSubDetail1->campo(198, 0, 26, 4.5, QStringLiteral("dtchegada")).comMascara(QStringLiteral("dd/mm/yyyy"));

    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 7);
    QRBand2->nome = QStringLiteral("QRBand2");
    QRBand2->linha(0, 0.5, l, 0.5);
    QRBand2->texto(0, 1.5, 22, 4.5, QStringLiteral("Listados ->")).negrito();
    QrlListados = &QRBand2->texto(22, 1.5, 30, 4.5, QString()).chamado(QStringLiteral("QrlListados"));
    // Runs when the summary prints, so m_listados, and with it listados(), holds the count only
    // after that; until then it is 0 or the figure of an earlier run.
    QrlListados->aoImprimir = [this](QString& t, const Registro&) {
        // The pre-sale groups: the rows of one pre-sale are together.
        const Dados& d = QRMdRel.dados();
        const int nr = d.coluna(QStringLiteral("nrOrcamento"));
        m_listados = 0;
        // Counts the changes between neighbouring rows: pre-sales 10, 10, 12 give 2, and no rows
        // give 0. The test on i == 0 counts the first group and keeps the read of row i - 1 within
        // range.
        for (int i = 0; i < d.quantidade(); ++i)
            if (i == 0 || d.valor(i, nr) != d.valor(i - 1, nr))
                ++m_listados;
        t = QString::number(m_listados);
    };
}

// Nenhum, or a value outside the enumeration, falls through to the last return, which is the same
// text the constructor puts in the title.
QString TFrmRelLivrosFaltamChegar::titulo(FiltroLivros filtro)
{
    switch (filtro) {
    case FiltroLivros::Todos: return u8("Relatório de Livros solicitados nos pedidos de compras pagos");
    case FiltroLivros::Completos: return u8("Relatório de Livros solicitados nos pedidos de compras pagos que Chegaram");
    case FiltroLivros::FaltaChegar: return u8("Relatório de Livros solicitados nos pedidos de compras pagos que Faltam Chegar");
    case FiltroLivros::NaoPagas: return u8("Relatório de Livros solicitados nos pedidos de compras que Faltam Pagar");
    case FiltroLivros::Nenhum: break;
    }
    return u8("Livros que faltam chegar");
}

// Visibility and height are set for both values of exibirLivros, so a form prepared without books
// can be prepared again with them.
bool TFrmRelLivrosFaltamChegar::prepara(const FiltrosEscolares& filtros, bool exibirLivros)
{
    FormCreate();
    QRLblTitulo->texto = titulo(filtros.livros);
    // In Qt date formats MM is the month and mm the minutes, hence the capitals here, unlike in
    // the fields' own masks.
    QrlPeriodo->texto = QStringLiteral("De ") + filtros.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                        + filtros.fim.toString(QStringLiteral("dd/MM/yyyy"));
    QRMdRel.defineDados(livrosSolicitados(db(), filtros));
    // Without the books only the pre-sales' lines print.
    QRBand1->visivel = exibirLivros;
    QRSubDetail1->visivel = exibirLivros;
    // 5.5 is where the book headings begin, so the shorter header ends just above them and leaves
    // no blank line between pre-sales.
    QRGroup1->altura = exibirLivros ? 11 : 5.5;
    for (Elemento* e : m_segundaLinha)
        e->visivel = exibirLivros;
    return !QRMdRel.dados().vazio();
}

#include "moc_RelLivrosFaltamChegar.cpp"
