/*
 * Checks reports from their data to the finished files. A Relatorio receives rows through
 * defineDados and bands holding elements; monta lays them out into pages of positioned items,
 * which the tests find by the name given with chamado. The same laid-out result then feeds the
 * PDF, spreadsheet, RTF and printer outputs. Most tests start from vendas and relatorioSimples,
 * whose band heights and money steps are the basis of the expected page counts and totals. A last
 * fixture fills a report from a database query.
 */
#include "TesteBanco.h"
#include "Zip.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/report/Exportacao.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"

#include <QBuffer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <unzip.h>

using zv::teste::leDoZip;

using namespace zv::rel;

namespace {

// Rows of sales: state, city, value (money), quantity.
Dados vendas(int n)
{
    // Two states of three cities make six groups, and the city names repeat under both states.
    static const char* const ufs[] = {"MG", "SP"};
    static const char* const cidades[] = {"Alfa", "Beta", "Gama"};
    Dados d({QStringLiteral("uf"), QStringLiteral("cidade"), QStringLiteral("valor"), QStringLiteral("qtd")});
    for (int i = 0; i < n; ++i) {
        // Sorted by state, then city, as a grouped query would be.
        const int grupo = i * 6 / std::max(n, 1);
        // The integer division gives six runs in order: with n = 60, row 25 gives 2 (MG, Gama) and
        // row 30 gives 3 (SP, Alfa). deBruto counts ten-thousandths, so values start at 1,0000 and
        // rise by 0,0125 a row, finer than the two decimals printed.
        d.acrescenta({QString::fromLatin1(ufs[grupo / 3]), QString::fromLatin1(cidades[grupo % 3]),
                      QVariant::fromValue(zv::Currency::deBruto(10000 + i * 125)), i + 1});
    }
    return d;
}

// A report over vendas(): page header with page numbers, a detail line, page footer.
std::unique_ptr<Relatorio> relatorioSimples(Dados dados)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Vendas");
    // A fixed moment keeps the printed date the same whatever day the test runs.
    r->momento = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
    r->defineDados(std::move(dados));
    // Sizes and positions are in millimetres, and elements are placed from their band's corner.
    // The heights 15, 5 and 10 used here decide how many lines fit on a page in the tests below,
    // so changing one changes those counts.
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 15);
    cab.texto(0, 0, 100, 6, QStringLiteral("Relatório de vendas")).chamado(QStringLiteral("lblTitulo"));
    cab.sistema(0, 7, 60, 5, Sistema::Data, QStringLiteral("Emitido em ")).chamado(QStringLiteral("lblData"));
    Banda& det = r->banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 20, 5, QStringLiteral("qtd")).chamado(QStringLiteral("fldQtd"));
    det.campo(25, 0, 30, 5, QStringLiteral("cidade")).chamado(QStringLiteral("fldCidade"));
    det.campo(60, 0, 40, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("fldValor"));
    Banda& rod = r->banda(TipoBanda::RodapePagina, 10);
    // The total is known only when every page has been laid out, so this text depends on the whole
    // report, not just on its own page.
    rod.sistema(100, 2, 90, 6, Sistema::PaginaDeTotal).aDireita().chamado(QStringLiteral("lblPagina"));
    return r;
}

// The pointers lead into p.itens, so they last only while the laid-out report is alive and its
// items stay unchanged. They keep the order of the items on the page.
std::vector<const ItemPagina*> itensDe(const Pagina& p, const QString& nome)
{
    std::vector<const ItemPagina*> r;
    for (const ItemPagina& it : p.itens)
        if (it.nome == nome)
            r.push_back(&it);
    return r;
}


} // namespace

class Relatorios : public zv::teste::TesteTela {
protected:
    // The directory and all files saved in it go away with the fixture, after each test.
    QTemporaryDir m_tmp;
    QString arquivo(const QString& nome) const { return m_tmp.filePath(nome); }
};

TEST_F(Relatorios, QuebraDePaginaContagemENumeroDasPaginas)
{
    // A4: 297 - 10 - 10 margins - 15 header - 10 footer = 252 mm, 50 detail lines of 5 mm per page.
    auto r = relatorioSimples(vendas(260));
    auto m = r->monta();
    // 260 lines at 50 a page make five full pages and a sixth with 10.
    ASSERT_EQ(m->quantidadePaginas(), 6);
    EXPECT_EQ(m->tamanho, QSizeF(210, 297));
    // Holds the quantity expected at the top of the next page. vendas numbers its rows from 1, so
    // a lost or repeated row at a page break would show here.
    int linha = 1;
    for (int p = 0; p < 6; ++p) {
        const auto qtds = itensDe(m->paginas[p], QStringLiteral("fldQtd"));
        ASSERT_EQ(int(qtds.size()), p < 5 ? 50 : 10) << "página " << p + 1;
        EXPECT_EQ(qtds.front()->texto, QString::number(linha)) << "página " << p + 1;
        EXPECT_DOUBLE_EQ(qtds.front()->ret.top(), 25.0); // right under the page header
        // Lines must end above the footer, which starts at 277 mm. The small margin allows for
        // floating-point sums.
        EXPECT_LE(qtds.back()->ret.bottom(), 297 - 10 - 10 + 1e-9);
        linha += int(qtds.size());
        const ItemPagina* pg = m->item(p, QStringLiteral("lblPagina"));
        ASSERT_NE(pg, nullptr);
        EXPECT_EQ(pg->texto, QStringLiteral("Página %1 de 6").arg(p + 1));
        EXPECT_DOUBLE_EQ(pg->ret.top(), 297 - 10 - 10 + 2.0); // footer at the bottom
        EXPECT_EQ(m->item(p, QStringLiteral("lblData"))->texto, QStringLiteral("Emitido em 16/03/2026"));
    }
    // The second row holds 1,0125; the mask rounds what is printed, not the value kept.
    EXPECT_EQ(m->textosDe(QStringLiteral("fldValor")).at(1), QStringLiteral("1,01")) << "mask of the money field";
    EXPECT_EQ(m->textos(0).mid(0, 2), (QStringList{QStringLiteral("Relatório de vendas"), QStringLiteral("Emitido em 16/03/2026")}));
}

TEST_F(Relatorios, NumeracaoDasPaginasComDeslocamento)
{
    // A report that continues a numbered book: every page number and the count move together, in
    // the page footer's pattern as in a plain page-number field of the header.
    struct Caso {
        int deslocamento;
        QStringList paginas, padrao;
    } casos[] = {
        {0, {"1", "2"}, {"Página 1 de 2", "Página 2 de 2"}},
        {1, {"2", "3"}, {"Página 2 de 3", "Página 3 de 3"}},
        {4, {"5", "6"}, {"Página 5 de 6", "Página 6 de 6"}},
    };
    for (const Caso& c : casos) {
        auto r = relatorioSimples(vendas(60));
        // The offset is added to the page's number and to the total alike: with 4, two pages
        // become 5 and 6 of 6.
        r->deslocamentoPagina = c.deslocamento;
        // Adds a field to the header band that relatorioSimples already made, instead of making a
        // second header.
        r->primeiraBanda(TipoBanda::CabecalhoPagina)->sistema(150, 0, 20, 5, Sistema::Pagina).chamado(QStringLiteral("numero"));
        auto m = r->monta();
        ASSERT_EQ(m->quantidadePaginas(), 2) << c.deslocamento;
        EXPECT_EQ(m->textosDe(QStringLiteral("numero")), c.paginas) << c.deslocamento;
        EXPECT_EQ(m->textosDe(QStringLiteral("lblPagina")), c.padrao) << c.deslocamento;
    }
}

TEST_F(Relatorios, TamanhosDePapelEOrientacao)
{
    struct Caso {
        const char* nome;
        std::function<void(Relatorio&)> papel;
        QSizeF tamanho;
        // Page height less 45 mm of margins, header and footer, divided by 5 and cut to whole
        // lines: letter paper gives 234.4 / 5 = 46, landscape A4 165 / 5 = 33, the half sheet 95 /
        // 5 = 19.
        int linhasPorPagina;
    } casos[] = {
        {"carta", [](Relatorio& r) { r.definePapel(Papel::Carta); }, QSizeF(215.9, 279.4), 46},
        {"A4 paisagem", [](Relatorio& r) { r.definePapel(Papel::A4, true); }, QSizeF(297, 210), 33},
        {"meia folha", [](Relatorio& r) { r.definePapel(QSizeF(210, 140)); }, QSizeF(210, 140), 19},
    };
    for (const Caso& c : casos) {
        auto r = relatorioSimples(vendas(100));
        c.papel(*r);
        auto m = r->monta();
        EXPECT_EQ(m->tamanho, c.tamanho) << c.nome;
        EXPECT_EQ(int(itensDe(m->paginas[0], QStringLiteral("fldQtd")).size()), c.linhasPorPagina) << c.nome;
        // leiaute turns the report's paper into Qt's page layout, so the size has to survive that
        // step for custom paper and landscape as well.
        const QPageLayout l = leiaute(*m);
        EXPECT_NEAR(l.fullRect(QPageLayout::Millimeter).width(), c.tamanho.width(), 0.5) << c.nome;
        EXPECT_NEAR(l.fullRect(QPageLayout::Millimeter).height(), c.tamanho.height(), 0.5) << c.nome;
    }
}

TEST_F(Relatorios, GruposAninhadosComSomasContagensEMedias)
{
    Relatorio r;
    r.titulo = QStringLiteral("Por cidade");
    // The amounts are given as text, as a query may return them. The detail field has no mask and
    // prints them as they are, "10.10", while the masked totals show "30,30".
    Dados d({QStringLiteral("uf"), QStringLiteral("cidade"), QStringLiteral("valor"), QStringLiteral("preco")});
    const QList<QVariantList> linhas = {
        {"MG", "Alfa", "10.10", 1.5}, {"MG", "Alfa", "20.20", 2.5}, {"MG", "Beta", "5.05", 3.0},
        {"SP", "Beta", "1.00", 4.0},  {"SP", "Beta", "2.00", 5.0},  {"SP", "Gama", "0.01", 6.0},
    };
    for (const auto& l : linhas)
        d.acrescenta(l);
    r.defineDados(d);
    // Groups nest in the order they are added: uf is the outer one and cidade, added next, the
    // inner one.
    Grupo& uf = r.grupo(QStringLiteral("uf"));
    uf.cabecalho(6).campo(0, 0, 20, 6, QStringLiteral("uf")).chamado(QStringLiteral("cabUf"));
    Banda& rodUf = uf.rodape(6);
    rodUf.total(0, 0, 40, 6, Agregado::Soma, QStringLiteral("valor")).emMoeda().comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("somaUf"));
    // A count needs no column, since it counts rows.
    rodUf.total(50, 0, 20, 6, Agregado::Contagem, QString()).chamado(QStringLiteral("contaUf"));
    // The key of a group can be worked out by a function instead of being read from a named
    // column.
    Grupo& cidade = r.grupo([](const Registro& reg) { return reg.valor(QStringLiteral("cidade")); });
    cidade.cabecalho(6).campo(5, 0, 30, 6, QStringLiteral("cidade")).chamado(QStringLiteral("cabCidade"));
    Banda& rodCidade = cidade.rodape(6);
    rodCidade.total(0, 0, 40, 6, Agregado::Soma, QStringLiteral("valor")).emMoeda().comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("somaCidade"));
    // The average covers the rows of its own group: Alfa gives (1.5 + 2.5) / 2 = 2,00.
    rodCidade.total(50, 0, 40, 6, Agregado::Media, QStringLiteral("preco")).comMascara(QStringLiteral("0.00")).chamado(QStringLiteral("mediaCidade"));
    r.banda(TipoBanda::Detalhe, 5).campo(10, 0, 30, 5, QStringLiteral("valor")).chamado(QStringLiteral("det"));
    Banda& resumo = r.banda(TipoBanda::Resumo, 8);
    resumo.total(0, 0, 40, 6, Agregado::Soma, QStringLiteral("valor")).emMoeda().comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("somaGeral"));
    // A total can add a worked-out value as well: the prices sum to 22, and doubled in each row
    // they give 44,0.
    resumo.total(50, 0, 40, 6, Agregado::Soma, [](const Registro& reg) { return reg.valor(QStringLiteral("preco")).toDouble() * 2; })
        .comMascara(QStringLiteral("0.0")).chamado(QStringLiteral("somaCalculada"));

    auto m = r.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    // Four results for three city names: Beta closes once under MG with 5,05 and again under SP
    // with 3,00, so a footer's total starts afresh at each new group.
    EXPECT_EQ(m->textosDe(QStringLiteral("somaCidade")), (QStringList{"30,30", "5,05", "3,00", "0,01"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("mediaCidade")), (QStringList{"2,00", "3,00", "4,50", "6,00"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("somaUf")), (QStringList{"35,35", "3,01"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("contaUf")), (QStringList{"3", "3"}));
    // The summary adds all rows and is not reset by the groups: 35,35 + 3,01.
    EXPECT_EQ(m->textosDe(QStringLiteral("somaGeral")), QStringList{"38,36"});
    EXPECT_EQ(m->textosDe(QStringLiteral("somaCalculada")), QStringList{"44,0"});
    // Band order: a change of the outer key closes the inner group too and reopens both headers;
    // "Beta" under SP is a new group although the city repeats.
    EXPECT_EQ(m->textos(0), (QStringList{"MG", "Alfa", "10.10", "20.20", "30,30", "2,00", "Beta", "5.05", "5,05", "3,00", "35,35", "3",
                                         "SP", "Beta", "1.00", "2.00", "3,00", "4,50", "Gama", "0.01", "0,01", "6,00", "3,01", "3",
                                         "38,36", "44,0"}));
}

TEST_F(Relatorios, TotaisPorPaginaECalculadosPorLinha)
{
    auto r = relatorioSimples(vendas(60));
    // The function runs for each record and its result is printed through the mask like a column's
    // value. Multiplying Currency by an integer keeps the sum in money and out of floating point.
    r->primeiraBanda(TipoBanda::Detalhe)->calculado(110, 0, 40, 5, [](const Registro& reg) {
        return QVariant::fromValue(zv::Currency::deVariant(reg[QStringLiteral("valor")]) * std::int64_t(2));
    }).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("fldDobro"));
    // In a page footer a total covers the rows of its own page, hence 50 and then 10, not 60.
    r->primeiraBanda(TipoBanda::RodapePagina)->total(0, 2, 50, 6, Agregado::Contagem, QString()).chamado(QStringLiteral("linhasPagina"));
    auto m = r->monta();
    ASSERT_EQ(m->quantidadePaginas(), 2);
    EXPECT_EQ(m->textosDe(QStringLiteral("linhasPagina")), (QStringList{"50", "10"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("fldDobro")).first(), QStringLiteral("2,00"));
    EXPECT_EQ(m->textosDe(QStringLiteral("fldDobro")).last(), QStringLiteral("3,48")); // (1 + 59 × 0,0125) × 2 = 3,475
}

TEST_F(Relatorios, RelatorioVazioComESemImpressaoQuandoVazio)
{
    // The columns are declared although there are no rows, so the fields and the total still name
    // columns that exist.
    auto r = relatorioSimples(Dados({QStringLiteral("qtd"), QStringLiteral("cidade"), QStringLiteral("valor")}));
    r->banda(TipoBanda::Resumo, 6).total(0, 0, 30, 6, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("total"));
    // With this off, a report without rows gets no pages at all; saving it is an error, and
    // visualiza answers false instead of opening anything.
    r->imprimeVazio = false;
    auto vazio = r->monta();
    EXPECT_EQ(vazio->quantidadePaginas(), 0);
    EXPECT_THROW(salvaPdf(*vazio, arquivo(QStringLiteral("v.pdf"))), zv::Erro);
    EXPECT_FALSE(r->visualiza());

    // monta can be called again on the same report and follows the settings of the moment. Now one
    // page comes out with header, summary and footer, and the total of nothing is 0,00.
    r->imprimeVazio = true;
    auto m = r->monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    EXPECT_EQ(m->textos(0), (QStringList{"Relatório de vendas", "Emitido em 16/03/2026", "0,00", "Página 1 de 1"}));
    EXPECT_TRUE(m->linhas.empty());
}

TEST_F(Relatorios, TotaisSemAsLinhasContamCadaRegistro)
{
    // Printed without its lines (the detail band switched off) the summary still totals every row;
    // a row a visible detail band leaves out stays out. The lines printed are 1,00, 1,03 and 1,04:
    // their total is 3,07 (the values as stored sum to 3,0625).
    for (bool semLinhas : {true, false}) {
        auto r = relatorioSimples(vendas(4)); // 1,0000 + 1,0125 + 1,0250 + 1,0375
        // Taken by reference, so the changes reach the report's own band.
        Banda& det = *r->primeiraBanda(TipoBanda::Detalhe);
        if (semLinhas)
            det.visivel = false;
        else
            det.antesDeImprimir = [](Banda&, const Registro& reg) { return reg[QStringLiteral("qtd")].toInt() != 2; };
        // Switched off, all four rows count: 4,0750 prints as 4,08. With the filter, the row of
        // quantity 2 (1,0125) stays out. Only the second case tells the two ways of adding apart,
        // since the rounded lines of the first also sum to 4,08.
        r->banda(TipoBanda::Resumo, 6).total(0, 0, 30, 6, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("total"));
        auto m = r->monta();
        EXPECT_EQ(m->textosDe(QStringLiteral("total")), QStringList{semLinhas ? QStringLiteral("4,08") : QStringLiteral("3,07")})
            << (semLinhas ? "sem linhas" : "linha filtrada");
        EXPECT_EQ(m->textosDe(QStringLiteral("fldQtd")).size(), semLinhas ? 0 : 3);
    }
}

TEST_F(Relatorios, BandasQueSaemFilhasETextoQueEstica)
{
    Relatorio r;
    // Replacing each of the 60 letters repeats the word 60 times, far too much for one line of a
    // 60 mm field. Ana has no note and Caio a short one, so the three rows cover the three cases.
    r.defineDados(Dados({QStringLiteral("nome"), QStringLiteral("obs")},
                        {{"Ana", QString()}, {"Bia", QString(60, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("palavra "))}, {"Caio", "curta"}}));
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 30, 5, QStringLiteral("nome")).chamado(QStringLiteral("nome"));
    det.campo(40, 0, 60, 5, QStringLiteral("obs")).comQuebra().chamado(QStringLiteral("obs"));
    // aoImprimir receives the text about to be printed and may change it. The column stays as it
    // was, as the field "nome" beside it shows.
    det.campo(110, 0, 30, 5, QStringLiteral("nome")).chamado(QStringLiteral("maiusculo")).aoImprimir = [](QString& t, const Registro&) { t = t.toUpper(); };
    // A second band of the same type is printed after the first for each record, which makes it a
    // child line.
    Banda& filha = r.banda(TipoBanda::Detalhe, 4);
    filha.texto(0, 0, 50, 4, QStringLiteral("(tem observação)")).chamado(QStringLiteral("filha"));
    // Answering false leaves the band out for that record and takes no space: Ana has no child
    // line, so Bia starts exactly 5 mm below her.
    filha.antesDeImprimir = [](Banda&, const Registro& reg) { return !reg[QStringLiteral("obs")].toString().isEmpty(); };

    auto m = r.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    const auto& pg = m->paginas[0];
    EXPECT_EQ(m->textosDe(QStringLiteral("maiusculo")), (QStringList{"ANA", "BIA", "CAIO"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("filha")).size(), 2);
    const auto nomes = itensDe(pg, QStringLiteral("nome"));
    const auto filhas = itensDe(pg, QStringLiteral("filha"));
    const auto obs = itensDe(pg, QStringLiteral("obs"));
    // Ana: 5 mm; Bia: the long text grows its band past 5 mm, then the child band; Caio after it.
    EXPECT_DOUBLE_EQ(nomes[1]->ret.top(), nomes[0]->ret.top() + 5);
    EXPECT_GT(obs[1]->ret.height(), 8.0);
    // The first child on the page is Bia's, because Ana's was left out. It starts where the grown
    // text ends, not at the band's designed height of 5 mm.
    EXPECT_NEAR(filhas[0]->ret.top(), obs[1]->ret.bottom(), 1e-9);
    EXPECT_NEAR(nomes[2]->ret.top(), filhas[0]->ret.bottom(), 1e-9);
    EXPECT_TRUE(obs[1]->quebraLinha);
}

// A frame and a vertical rule that follow their band stretch by what its wrapped text adds; the
// others keep their height.
TEST_F(Relatorios, MolduraQueAcompanhaABanda)
{
    Relatorio r;
    // One short and one long text: the first row shows that nothing stretches without need, the
    // second that the followers do.
    r.defineDados(Dados({QStringLiteral("obs")}, {{QStringLiteral("curta")}, {QString(40, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("palavra "))}}));
    Banda& det = r.banda(TipoBanda::Detalhe, 6);
    det.retangulo(0, 0, 100, 6).chamado(QStringLiteral("moldura")).acompanhaBanda();
    det.linha(50, 0, 50, 6).chamado(QStringLiteral("divisa")).acompanhaBanda();
    det.retangulo(110, 0, 20, 6).chamado(QStringLiteral("fixa"));
    // The field ends at 5.5 mm in a band of 6 mm; that half millimetre is the gap checked below.
    det.campo(1, 0.5, 48, 5, QStringLiteral("obs")).comQuebra().chamado(QStringLiteral("obs"));
    auto m = r.monta();
    const auto& pg = m->paginas.at(0);
    const auto molduras = itensDe(pg, QStringLiteral("moldura"));
    const auto divisas = itensDe(pg, QStringLiteral("divisa"));
    const auto fixas = itensDe(pg, QStringLiteral("fixa"));
    const auto obs = itensDe(pg, QStringLiteral("obs"));
    ASSERT_EQ(molduras.size(), 2u);
    // The short text fits, so the frame keeps its designed 6 mm.
    EXPECT_DOUBLE_EQ(molduras[0]->ret.height(), 6);
    EXPECT_GT(obs[1]->ret.height(), 10.0);
    // The text's lines stay inside the frame, which keeps the half millimetre it left below them.
    EXPECT_NEAR(molduras[1]->ret.bottom(), obs[1]->ret.bottom() + 0.5, 1e-9);
    EXPECT_NEAR(divisas[1]->ret.bottom(), obs[1]->ret.bottom() + 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(fixas[1]->ret.height(), 6);
}

// Two boxes one under the other, each around a wrapped text: each grows by what its own text
// adds and the lower one moves down below the upper, so every line stays inside its own box.
TEST_F(Relatorios, MolduraDeCadaTextoCresceComEle)
{
    const QString longo = QString(30, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("palavra "));
    Relatorio r;
    // The second text is twice the first, so the two boxes must grow by different amounts.
    r.defineDados(Dados({QStringLiteral("a"), QStringLiteral("b")}, {{longo, longo + longo}}));
    Banda& det = r.banda(TipoBanda::Detalhe, 14);
    for (const char* nome : {"a", "b"}) {
        // Boxes 6 mm high at 0 and 7 mm leave 1 mm between them, the distance that must survive
        // the growth.
        const double y = nome[0] == 'a' ? 0 : 7;
        Elemento& caixa = det.retangulo(0, y, 60, 6).chamado(QStringLiteral("caixa_") + QLatin1String(nome));
        Elemento& texto = det.campo(1, y + 0.5, 58, 5, QString::fromLatin1(nome)).chamado(QString::fromLatin1(nome));
        // The text may wrap, and what lies below it in the band is pushed down by what it grows.
        det.quebraEmpurrando(texto);
        // Ties the box to this text alone. If it followed the whole band, the upper box would also
        // take in the growth of the lower text.
        caixa.emoldura(texto);
    }
    auto m = r.monta();
    const auto& pg = m->paginas.at(0);
    const ItemPagina* a = itensDe(pg, QStringLiteral("a")).at(0);
    const ItemPagina* b = itensDe(pg, QStringLiteral("b")).at(0);
    const ItemPagina* caixaA = itensDe(pg, QStringLiteral("caixa_a")).at(0);
    const ItemPagina* caixaB = itensDe(pg, QStringLiteral("caixa_b")).at(0);
    // Makes sure that the texts really differ in height; otherwise the checks below could not tell
    // a box's own growth from the other's.
    ASSERT_GT(b->ret.height(), a->ret.height() + 5);
    EXPECT_NEAR(caixaA->ret.bottom(), a->ret.bottom() + 0.5, 1e-9);
    // The lower box starts 1 mm under the upper one's new bottom, so it moved by the upper text's
    // growth and kept the designed gap.
    EXPECT_NEAR(caixaB->ret.top(), caixaA->ret.bottom() + 1, 1e-9);
    EXPECT_NEAR(caixaB->ret.bottom(), b->ret.bottom() + 0.5, 1e-9);
}

TEST_F(Relatorios, ImagensLinhasMoldurasECodigosDeBarras)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The picture is also kept as encoded JPEG bytes, the way a table's column may hold it, to
    // test an image that comes from the data.
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "JPEG");

    Relatorio r;
    r.defineDados(Dados({QStringLiteral("codigo"), QStringLiteral("foto")}, {{"7891000100103", jpeg}}));
    Banda& t = r.banda(TipoBanda::Titulo, 30);
    t.imagem(0, 0, 40, 20, logo, true).chamado(QStringLiteral("logo"));
    t.retangulo(0, 0, 190, 30, 0.3).chamado(QStringLiteral("moldura"));
    t.linha(0, 25, 190, 25).chamado(QStringLiteral("linha"));
    Banda& det = r.banda(TipoBanda::Detalhe, 25);
    det.codigoBarras(0, 0, 60, 20, TipoBarras::Ean13, QStringLiteral("codigo")).chamado(QStringLiteral("ean"));
    // This code has no column; its digits are set on the element. Interleaved 2 of 5 codes digits
    // in pairs, yet for these eleven the text under the bars stays as given.
    det.codigoBarras(70, 0, 60, 20, TipoBarras::Interleaved2de5).chamado(QStringLiteral("i25")).valor = QStringLiteral("12345678901");
    Elemento& c128 = det.codigoBarras(140, 0, 50, 20, TipoBarras::Code128);
    c128.chamado(QStringLiteral("c128")).texto = QStringLiteral("PED-000123");
    c128.mostraTexto = false;
    // The picture passed is null; the image comes from the record's column, decoded from the JPEG
    // bytes.
    det.imagem(0, 21, 10, 4, QImage()).coluna = QStringLiteral("foto");

    auto m = r.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    const Pagina& p = m->paginas[0];
    int imagens = 0, barras = 0;
    for (const ItemPagina& it : p.itens) {
        if (it.tipo == ItemPagina::Tipo::Imagem) {
            ++imagens;
            EXPECT_FALSE(it.imagem.isNull());
        }
        if (it.tipo == ItemPagina::Tipo::Barras) {
            ++barras;
            EXPECT_GT(it.barras.size(), 10u) << it.nome.toStdString();
            // Each bar must lie within the element's rectangle, with a hundredth of a millimetre
            // allowed for rounding.
            for (const QRectF& bar : it.barras)
                EXPECT_TRUE(it.ret.adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar)) << it.nome.toStdString();
        }
    }
    // The two images are the fixed logo and the photo read from the record.
    EXPECT_EQ(imagens, 2);
    EXPECT_EQ(barras, 3);
    EXPECT_EQ(m->textos(0), (QStringList{"7891000100103", "12345678901"})); // digits under the bars unless turned off
    EXPECT_EQ(m->item(0, QStringLiteral("moldura"))->tipo, ItemPagina::Tipo::Retangulo);
    EXPECT_EQ(m->item(0, QStringLiteral("linha"))->tipo, ItemPagina::Tipo::Linha);
    // EAN-13 takes digits only, so the final letter is refused.
    EXPECT_THROW(barrasDoCodigo(TipoBarras::Ean13, QStringLiteral("78910001001X"), QRectF(0, 0, 10, 10)), zv::Erro);
    EXPECT_THROW(barrasDoCodigo(TipoBarras::Ean13, QStringLiteral("7891000100100"), QRectF(0, 0, 10, 10)), zv::Erro); // wrong check digit
    // Subset B keeps one symbol per digit; plain Code 128 packs digit pairs (subset C): more bars in B.
    const QRectF area(0, 0, 60, 10);
    // The eight digits take eight symbols in subset B and four in subset C, and each symbol has
    // three bars.
    EXPECT_GT(barrasDoCodigo(TipoBarras::Code128B, QStringLiteral("00012345"), area).size(),
              barrasDoCodigo(TipoBarras::Code128, QStringLiteral("00012345"), area).size());

    const QImage pagina = imagemPagina(*m, 0, 96);
    // Turns millimetres into pixels at 96 dots per inch: 30 mm is pixel 113 and 20 mm is pixel 76.
    // Below a top margin of 10 mm the logo spans 10 to 30 mm, so this is its middle height.
    const QColor cor = pagina.pixelColor(qRound(30 / 25.4 * 96), qRound(20 / 25.4 * 96)); // inside the logo
    // Loose limits on purpose: scaling and colour handling may shift the pure red a little.
    EXPECT_GT(cor.red(), 200);
    EXPECT_LT(cor.green(), 60);
}

TEST_F(Relatorios, PdfPlanilhaERtf)
{
    auto r = relatorioSimples(vendas(300));
    Banda& colunas = r->banda(TipoBanda::CabecalhoColunas, 6);
    // The titles stand at the same left positions as the detail fields, 0, 25 and 60 mm, and each
    // one names the exported column under it.
    colunas.texto(0, 0, 20, 6, QStringLiteral("Qtd"));
    colunas.texto(25, 0, 30, 6, QStringLiteral("Cidade"));
    colunas.texto(60, 0, 40, 6, QStringLiteral("Valor")).aDireita();
    r->primeiraBanda(TipoBanda::Detalhe)->campo(110, 0, 30, 5, QStringLiteral("uf")); // no title above: the column's name
    auto m = r->monta();
    ASSERT_GT(m->quantidadePaginas(), 5);
    // The export rows are kept apart from the pages, one for each printed detail record, so page
    // breaks do not cut the spreadsheet.
    ASSERT_EQ(m->linhas.size(), 300u);
    EXPECT_EQ(m->colunas, (QStringList{"Qtd", "Cidade", "Valor", "uf"}));

    const QString pdf = arquivo(QStringLiteral("vendas.pdf"));
    salvaPdf(*m, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_TRUE(conteudo.startsWith("%PDF"));
    EXPECT_GT(conteudo.size(), 5000);
    // "/Type /Page" is also the start of "/Type /Pages", the node of the page tree, so those are
    // taken off to leave the real pages.
    EXPECT_EQ(conteudo.count("/Type /Page") - conteudo.count("/Type /Pages"), m->quantidadePaginas());

    const QString xlsx = arquivo(QStringLiteral("vendas.xlsx"));
    salvaXlsx(*m, xlsx);
    const QByteArray folha = leDoZip(xlsx, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(folha.isEmpty());
    EXPECT_TRUE(folha.contains("<t>Vendas</t>")) << "the title";
    EXPECT_TRUE(folha.contains("<t>Cidade</t>")) << "the column titles";
    // The cell keeps all four decimals; the two-decimal mask goes into the cell's style, checked
    // below.
    EXPECT_TRUE(folha.contains("<v>4.7375</v>")) << "money as a number: row 300 is 1 + 299 × 0,0125";
    EXPECT_TRUE(folha.contains("<v>300</v>"));
    EXPECT_TRUE(folha.contains("<t>Gama</t>"));
    EXPECT_TRUE(leDoZip(xlsx, "xl/styles.xml").contains("#,##0.00"));

    const QString rtfArq = arquivo(QStringLiteral("vendas.rtf"));
    salvaRtf(*m, rtfArq);
    QFile g(rtfArq);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray texto = g.readAll();
    EXPECT_TRUE(texto.startsWith("{\\rtf1"));
    EXPECT_TRUE(texto.contains("Relat\\u243?rio de vendas"));
    EXPECT_TRUE(texto.contains("P\\u225?gina 2 de " + QByteArray::number(m->quantidadePaginas())));
    EXPECT_TRUE(texto.contains("Alfa"));
    // \pagebb puts a page break before its paragraph, so every page except the first has one.
    EXPECT_EQ(texto.count("\\pagebb"), m->quantidadePaginas() - 1);

    // The folder does not exist, so the file cannot be created, and that must reach the caller as
    // an error.
    EXPECT_THROW(salvaXlsx(*m, arquivo(QStringLiteral("nao/existe/x.xlsx"))), zv::Erro);
    EXPECT_THROW(salvaPdf(*m, arquivo(QStringLiteral("nao/existe/x.pdf"))), zv::Erro);
}

TEST_F(Relatorios, ListaSimplesEImpressora)
{
    // Each column gives the data's name, the title, the width, the mask and the alignment; from
    // these criaLista makes the header, the column titles and the detail line.
    auto r = criaLista(QStringLiteral("Cidades"),
                       {{QStringLiteral("cidade"), QStringLiteral("Cidade"), 40, {}, Qt::AlignLeft | Qt::AlignVCenter},
                        {QStringLiteral("valor"), QStringLiteral("Valor"), 30, QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter}},
                       vendas(80));
    r->momento = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
    auto m = r->monta();
    ASSERT_EQ(m->quantidadePaginas(), 2);
    // The second page begins again with the title, moment, page number and column titles before
    // its rows.
    EXPECT_EQ(m->textos(1).mid(0, 5), (QStringList{"Cidades", "16/03/2026 10:00:00", "Página 2 de 2", "Cidade", "Valor"}));
    EXPECT_EQ(m->colunas, (QStringList{"Cidade", "Valor"}));
    EXPECT_EQ(m->linhas.size(), 80u);

    // The printer path paints the same pages (a PDF printer here).
    QPrinter impressora(QPrinter::HighResolution);
    // Output goes to a PDF file, so the test needs no real printer.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(arquivo(QStringLiteral("impressora.pdf")));
    zv::rel::imprime(*m, impressora);
    // The printer was given no page size here; after printing, its layout has to hold the report's
    // A4.
    EXPECT_EQ(impressora.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_GT(QFile(arquivo(QStringLiteral("impressora.pdf"))).size(), 1000);
}

// Speed goals of a long report live in bench/bench_relatorio.cpp.
TEST_F(Relatorios, DezMilLinhasComProgressoECancelamento)
{
    auto r = relatorioSimples(vendas(10000));
    // The data are sorted by state first, so grouping by city alone gives six runs, not three:
    // after MG's Gama comes SP's Alfa.
    Grupo& g = r->grupo(QStringLiteral("cidade"));
    g.rodape(6).total(60, 0, 40, 6, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("soma"));
    int chamadas = 0;
    // The callback gets the rows done and the total, and answers whether to go on.
    auto m = r->monta([&](int, int total) {
        ++chamadas;
        EXPECT_EQ(total, 10000);
        return true;
    });
    // It is called once for every passoProgresso rows, not for each row.
    EXPECT_EQ(chamadas, 10000 / r->passoProgresso);
    // At 50 lines a page the rows alone need 200 pages, so the limit of 190 leaves some room.
    EXPECT_GT(m->quantidadePaginas(), 190);
    EXPECT_EQ(m->linhas.size(), 10000u);
    EXPECT_EQ(m->textosDe(QStringLiteral("soma")).size(), 6);

    // Cancelling stops the layout.
    auto cancelado = r->monta([](int feitas, int) { return feitas < 1000; });
    // The callback first answers false at a call with 1000 rows or more. Calls come only every few
    // rows, so the layout may run a little past 1000, hence the limit of 1100. The unfinished
    // result is still returned, marked as cancelled.
    EXPECT_TRUE(cancelado->cancelado);
    EXPECT_LT(cancelado->linhas.size(), 1100u);
}

// The platform links no schema file: the test declares the columns it reads.
class RelatoriosBanco : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        // The base class goes first, since the statement below already uses its db().
        TesteBanco::SetUp();
        zv::db::executa(db(), QStringLiteral("CREATE TABLE LogEventos (dtEvento DATE, dsEvento VARCHAR(100), "
                                             "vlValor DOUBLE PRECISION, cdOpcao VARCHAR(2))"));
    }
};

TEST_F(RelatoriosBanco, DadosDeUmaConsultaComParametros)
{
    for (int i = 1; i <= 3; ++i)
        zv::db::executa(db(), QStringLiteral("INSERT INTO LogEventos (dtEvento, dsEvento, vlValor, cdOpcao) VALUES (:d, :e, :v, :o)"),
                        {{"d", QDate(2026, 3, i)}, {"e", QStringLiteral("Evento %1").arg(i)}, {"v", i * 1.5}, {"o", QStringLiteral("01")}});
    zv::db::Consulta c(db(), QStringLiteral("SELECT dtEvento, dsEvento, vlValor FROM LogEventos WHERE cdOpcao = :o ORDER BY dtEvento"));
    // The query has to run before deConsulta reads its rows.
    c.executa({{"o", QStringLiteral("01")}});
    Relatorio r;
    r.defineDados(Dados::deConsulta(c));
    ASSERT_EQ(r.dados().quantidade(), 3);
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    // The column names are written here in another case than in the query, because engines may
    // return them in upper or lower case; fields and totals must find them either way.
    det.campo(0, 0, 30, 5, QStringLiteral("DTEVENTO")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("data"));
    det.campo(40, 0, 30, 5, QStringLiteral("dsevento"));
    det.campo(80, 0, 30, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00"));
    r.banda(TipoBanda::Resumo, 5).total(80, 0, 30, 5, Agregado::Soma, QStringLiteral("vlvalor")).comMascara(QStringLiteral("#,##0.00"));
    auto m = r.monta();
    // The total finds its column as "vlvalor" and adds 1,5 + 3,0 + 4,5 = 9,00.
    EXPECT_EQ(m->textos(0), (QStringList{"01/03/2026", "Evento 1", "1,50", "02/03/2026", "Evento 2", "3,00", "03/03/2026", "Evento 3", "4,50", "9,00"}));
    // Dates reach the spreadsheet as dates on both engines.
    EXPECT_EQ(m->linhas[0][0].valor.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(m->linhas[0][2].valor.toDouble(), 1.5);

    // The record points into the report's own data, so r must outlive it.
    Registro reg(&r.dados(), 0);
    // An unknown column is an error instead of an empty value, so a misspelt name in a report
    // shows itself at once.
    EXPECT_THROW(reg.valor(QStringLiteral("naoExiste")), zv::Erro);
}
