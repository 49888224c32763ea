/*
 * Tests the PIS/COFINS summary from its queries up to its window and printed reports. SetUp seeds
 * one month of documents, marco() builds the filter for that month, and each test narrows the
 * filter or alters rows before comparing results. The same figures are followed through
 * calculaTotais, totaisPorCfop, listaDocumentos and the grouped queries, then through the window's
 * edits and the laid-out pages. Amounts are compared as text with two decimals, so rounding is
 * part of what is checked.
 */
#include "fiscal/piscofins/PisCofins.h"
#include "fiscal/piscofins/RelPisCofins.h"
#include "fiscal/piscofins/ResumoPisCofins.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "platform/report/Verificacao.h"

#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "Tela.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

using namespace zv::fiscal;

namespace {

// Turns an amount into its printed form, such as "4,95", so that comparisons see what a reader
// sees and not the exact value behind it.
QString doisDecimais(const zv::Currency& c) { return c.formata(2, false); }

// The texts of a laid-out report by element name (every page).
QHash<QString, QString> textosPorNome(const zv::rel::ModeloPaginas& m)
{
    // An element printed several times keeps only its last text, because insert() overwrites. That
    // suits totals and titles; for repeated detail lines use textos(), which keeps every
    // occurrence.
    QHash<QString, QString> r;
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            if (!i.nome.isEmpty())
                r.insert(i.nome, i.texto);
    return r;
}
QStringList textos(const zv::rel::ModeloPaginas& m)
{
    // Keeps the texts of unnamed elements too, in page order and with repeats, for checks on texts
    // whose element name does not matter.
    QStringList r;
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            r << i.texto;
    return r;
}

} // namespace

// A month with two NF-e outputs, one cancelled output and one purchase; products of a taxed and of an
// exempt classification.
class PisCofinsTeste : public LojaTeste {
protected:
    void sql(const QString& comando) { zv::db::executa(db(), comando); }
    void SetUp() override
    {
        LojaTeste::SetUp();
        // The outputs below use type 1 and the purchase uses type 2.
        insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 1}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
        insere(QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("D")}});
        // The rate decides the side an item falls on: product 10 uses classification 1 at 9,25 and
        // counts as taxed, product 11 uses classification 2 at zero and counts as exempt.
        insere(QStringLiteral("ClFiscal"), {{QStringLiteral("cdCodigo"), 1}, {QStringLiteral("cdClassificacao"), QStringLiteral("22021000")},
                                            {QStringLiteral("vlTaxa"), 9.25}});
        insere(QStringLiteral("ClFiscal"), {{QStringLiteral("cdCodigo"), 2}, {QStringLiteral("cdClassificacao"), QStringLiteral("04011010")},
                                            {QStringLiteral("vlTaxa"), 0.0}});
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 10}, {QStringLiteral("cdClassificacaoFiscal"), 1}});
        insere(QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 11}, {QStringLiteral("cdClassificacaoFiscal"), 2}});
        for (int p : {7, 8, 9})
            insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), p}, {QStringLiteral("nmPessoa"), QStringLiteral("PESSOA %1").arg(p)},
                                              {QStringLiteral("Existir"), QStringLiteral("F")}});

        // The price with three decimals is there for the rounding checks: 2 × 10,006 is 20,012,
        // and with the exempt 5,00 the document is worth 25,01.
        lancamento(QStringLiteral("000101"), 7, QStringLiteral("E"), QDate(2026, 3, 10),
                   {{10, 2, 10.006}, {11, 1, 5.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("P")},
                    {QStringLiteral("dsCFOP"), QStringLiteral("5102")}, {QStringLiteral("dsUf"), QStringLiteral("SP")},
                    {QStringLiteral("cdTipo"), 1}, {QStringLiteral("vlPIS"), 1.65}, {QStringLiteral("vlCOFINS"), 7.60},
                    {QStringLiteral("vlValor"), 25.01}, {QStringLiteral("vlDesconto"), 0.0}, {QStringLiteral("nrFrete"), QStringLiteral("9")},
                    {QStringLiteral("NrCod_Sit"), 0}});
        // The only document of RJ and the only one with CFOP 6102, so a filter on either singles
        // it out.
        lancamento(QStringLiteral("000102"), 8, QStringLiteral("E"), QDate(2026, 3, 12), {{10, 1, 40.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("P")},
                    {QStringLiteral("dsCFOP"), QStringLiteral("6102")}, {QStringLiteral("dsUf"), QStringLiteral("RJ")},
                    {QStringLiteral("cdTipo"), 1}, {QStringLiteral("vlPIS"), 3.30}, {QStringLiteral("vlCOFINS"), 15.20},
                    {QStringLiteral("vlValor"), 40.0}, {QStringLiteral("vlDesconto"), 0.0}, {QStringLiteral("nrFrete"), QStringLiteral("9")},
                    {QStringLiteral("NrCod_Sit"), 0}});
        // Cancelled, with taxes of 100,00 each: if it slipped into a total, the 4,95 of PIS would
        // jump to 104,95.
        lancamento(QStringLiteral("000103"), 7, QStringLiteral("E"), QDate(2026, 3, 13), {{10, 1, 99.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("P")},
                    {QStringLiteral("dsCFOP"), QStringLiteral("5102")}, {QStringLiteral("cdTipo"), 1},
                    {QStringLiteral("vlPIS"), 100.0}, {QStringLiteral("vlCOFINS"), 100.0}, {QStringLiteral("vlValor"), 99.0},
                    {QStringLiteral("dsCancelado"), QStringLiteral("S")}, {QStringLiteral("NrCod_Sit"), 0}});
        // The purchase was issued on 4 March and carries an effective date of 5 March. Its taxes
        // of 1,00 and 4,60 are what the balances subtract.
        lancamento(QStringLiteral("5555"), 9, QStringLiteral("C"), QDate(2026, 3, 4), {{10, 1, 30.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("T")},
                    {QStringLiteral("dsCFOP"), QStringLiteral("1102")}, {QStringLiteral("dsUf"), QStringLiteral("SP")},
                    {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 5)}, {QStringLiteral("cdTipo"), 2},
                    {QStringLiteral("vlPIS"), 1.00}, {QStringLiteral("vlCOFINS"), 4.60}, {QStringLiteral("vlValor"), 30.0},
                    {QStringLiteral("NrCod_Sit"), 0}});
        // Items carry their document's CFOP.
        sql(QStringLiteral("UPDATE IteLcto SET dsCFOP = (SELECT L.dsCFOP FROM Lancto L WHERE L.dsLancamento = IteLcto.dsLancamento"
                           " AND L.cdPessoa = IteLcto.cdPessoa AND L.dsStatus = IteLcto.dsStatus)"));
    }

    // Builds the filter for the whole of March 2026, for outputs unless told otherwise. The other
    // fields keep their defaults, and each test sets just the condition it is about.
    FiltroPisCofins marco(bool saidas = true) const
    {
        FiltroPisCofins f;
        f.saidas = saidas;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 31);
        return f;
    }
};

// Each output counts once although both halves of the output list take it; cancelled ones never.
TEST_F(PisCofinsTeste, CalcularMostraSaidasEntradasESaldos)
{
    auto tela = std::make_unique<TFrmPisCofins>();
    tela->DtInicial->setDate(QDate(2026, 3, 1));
    tela->DtFinal->setDate(QDate(2026, 3, 31));
    zv::teste::clica(tela->BtnCalcular);
    // PIS on outputs is 1,65 + 3,30 = 4,95 and COFINS is 7,60 + 15,20 = 22,80, together 27,75. The
    // purchase takes off 1,00 and 4,60, which leaves 3,95 and 18,20, a balance of 22,15.
    const std::pair<QLineEdit*, const char*> esperados[] = {
        {tela->EdtTotPisSaida, "4,95"},     {tela->EdtTotCofinsSaidas, "22,80"}, {tela->EdtTotalSaidas, "27,75"},
        {tela->EdtTotPisEnt, "1,00"},       {tela->EdtTotCofinsEnt, "4,60"},     {tela->EdtTotalEntradas, "5,60"},
        {tela->EdtSaldoPis, "3,95"},        {tela->EdtSaldoCofins, "18,20"},     {tela->EdtTotalSaldo, "22,15"},
    };
    for (const auto& [edit, valor] : esperados)
        EXPECT_EQ(edit->text(), QString::fromLatin1(valor)) << edit->objectName().toStdString();
    EXPECT_TRUE(tela->BtnCalcular->isEnabled());
    zv::teste::foto(tela.get(), QStringLiteral("piscofins.png"));

    // An empty period shows zeros.
    tela->DtInicial->setDate(QDate(2026, 4, 1));
    tela->DtFinal->setDate(QDate(2026, 4, 30));
    zv::teste::clica(tela->BtnCalcular);
    // The window is the same one, so the zeros also prove that the March figures do not linger in
    // the edits.
    for (const auto& [edit, valor] : esperados)
        EXPECT_EQ(edit->text(), QStringLiteral("0,00")) << edit->objectName().toStdString();
}

// The output list has two halves: store invoices with a CFOP and a short number, and any launch with
// an operation CFOP (4, 5, 6). An export (CFOP 7) is in the first half only, a launch with a long
// number in the second only: the total takes each, as well as those in both.
TEST_F(PisCofinsTeste, SaidasDeCadaMetadeContamNoTotal)
{
    // Adds one output of 10,00 for person 8; number, issuer, CFOP and taxes vary because they
    // decide which half of the list takes it.
    auto saida = [&](const char* numero, const char* emitente, const char* cfop, double pis, double cofins) {
        lancamento(QString::fromLatin1(numero), 8, QStringLiteral("E"), QDate(2026, 3, 20), {{10, 1, 10.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("cdTipo"), 1},
                    {QStringLiteral("vlValor"), 10.0}, {QStringLiteral("NrCod_Sit"), 0},
                    {QStringLiteral("dsEmitente"), QString::fromLatin1(emitente)}, {QStringLiteral("dsCFOP"), QString::fromLatin1(cfop)},
                    {QStringLiteral("vlPIS"), pis}, {QStringLiteral("vlCOFINS"), cofins}});
    };
    saida("000110", "P", "7101", 0.10, 0.20);   // first half only
    saida("20260111", "P", "5102", 0.01, 0.02); // second half only
    // The added taxes sit in different decimal places, so a lost or doubled document can be told
    // from the total: 4,95 + 0,10 + 0,01 = 5,06 for PIS and 22,80 + 0,20 + 0,02 = 23,02 for
    // COFINS.
    const TotaisPisCofins t = calculaTotais(db(), marco());
    EXPECT_EQ(doisDecimais(t.pisSaidas), QStringLiteral("5,06"));
    EXPECT_EQ(doisDecimais(t.cofinsSaidas), QStringLiteral("23,02"));
}

TEST_F(PisCofinsTeste, FiltrosDeCfopSerieEEstado)
{
    auto f = marco();
    // The state filter applies to both sides: RJ leaves 000102 with its 3,30 among the outputs,
    // and no entry, since the purchase is from SP.
    f.uf = QStringLiteral("RJ");
    TotaisPisCofins t = calculaTotais(db(), f);
    EXPECT_EQ(doisDecimais(t.pisSaidas), QStringLiteral("3,30"));
    EXPECT_EQ(doisDecimais(t.pisEntradas), QStringLiteral("0,00"));
    // Each condition is cleared before the next one is set, so every result below depends on a
    // single filter.
    f.uf.clear();
    f.cfop = QStringLiteral("5102");
    t = calculaTotais(db(), f);
    EXPECT_EQ(doisDecimais(t.cofinsSaidas), QStringLiteral("7,60"));
    f.cfop.clear();
    f.cancelados = true;
    // Asking for cancelled documents adds the 100,00 of 000103 to the usual 4,95.
    EXPECT_EQ(doisDecimais(calculaTotais(db(), f).pisSaidas), QStringLiteral("104,95"));
}

// The state is typed as the user types it: "rj" finds the documents of RJ on both engines.
TEST_F(PisCofinsTeste, EstadoDigitadoEmMinusculasFiltra)
{
    auto tela = std::make_unique<TFrmPisCofins>();
    tela->DtInicial->setDate(QDate(2026, 3, 1));
    tela->DtFinal->setDate(QDate(2026, 3, 31));
    zv::teste::digitaSobre(tela->CbxEstado, QStringLiteral("rj"));
    zv::teste::clica(tela->BtnCalcular);
    EXPECT_EQ(tela->EdtTotPisSaida->text(), QStringLiteral("3,30"));
    EXPECT_EQ(tela->EdtTotCofinsSaidas->text(), QStringLiteral("15,20"));
}

// CFOP totals are kept in memory per run: the same rows and "Soma" the shared scratch table gave.
TEST_F(PisCofinsTeste, TotaisPorCfop)
{
    // One row per CFOP in ascending order, with the sum kept apart from the rows: 25,01 + 40,00 =
    // 65,01.
    TotaisCfop saidas = totaisPorCfop(db(), marco());
    ASSERT_EQ(saidas.linhas.size(), 2);
    EXPECT_EQ(saidas.linhas[0].cfop, QStringLiteral("5102"));
    // Each line as the invoice holds it: 2 × 10,006 is 20,01 (not 2 × 10,01), plus 5,00.
    EXPECT_EQ(doisDecimais(saidas.linhas[0].valor), QStringLiteral("25,01"));
    EXPECT_EQ(saidas.linhas[1].cfop, QStringLiteral("6102"));
    EXPECT_EQ(doisDecimais(saidas.soma), QStringLiteral("65,01"));

    auto comCancelados = marco();
    comCancelados.cancelados = true;
    saidas = totaisPorCfop(db(), comCancelados);
    ASSERT_EQ(saidas.linhas.size(), 2); // the cancelled 5102 joins its CFOP's row
    // The 99,00 of the cancelled document is added to the 25,01 already in that row.
    EXPECT_EQ(doisDecimais(saidas.linhas[0].valor), QStringLiteral("124,01"));

    // The entries' state is the document's (IteLcto has none).
    auto entradas = marco(false);
    entradas.uf = QStringLiteral("SP");
    TotaisCfop e = totaisPorCfop(db(), entradas);
    ASSERT_EQ(e.linhas.size(), 1);
    EXPECT_EQ(e.linhas[0].cfop, QStringLiteral("1102"));
    EXPECT_EQ(doisDecimais(e.soma), QStringLiteral("30,00"));
    // The only purchase is from SP, so RJ gives no row at all, not a row of zero.
    entradas.uf = QStringLiteral("RJ");
    EXPECT_TRUE(totaisPorCfop(db(), entradas).linhas.isEmpty());
}

// The document list shows and totals each document's exempt amount beside the taxed one.
TEST_F(PisCofinsTeste, ListaMostraIsentoETributado)
{
    // Cancelled documents are left out unless the filter asks for them, so only 000101 and 000102
    // are listed.
    const zv::rel::Dados lista = listaDocumentos(db(), marco());
    ASSERT_EQ(lista.quantidade(), 2);
    const zv::rel::Registro primeiro(&lista, 0);
    // The pair holds the exempt amount first and the taxed one second. Product 11 gives the 5,00;
    // the taxed 20,02 is what 2 × 10,01 makes.
    EXPECT_EQ(doisDecimais(isentoTributado(primeiro).first), QStringLiteral("5,00"));
    EXPECT_EQ(doisDecimais(isentoTributado(primeiro).second), QStringLiteral("20,02"));
    // The helper called with "B" for the same document must agree with the exempt half of the pair
    // above.
    EXPECT_EQ(doisDecimais(QLX_AUXILIAR_PISCOFINS(db(), QStringLiteral("B"), 7, QStringLiteral("000101"), QStringLiteral("E"))),
              QStringLiteral("5,00"));

    // Only the first document has an exempt item, so 5,00 stands alone, while the taxed side adds
    // 20,02 + 40,00 = 60,02.
    const auto t = totaisLista(lista, false, false);
    EXPECT_EQ(doisDecimais(t.isento), QStringLiteral("5,00"));
    EXPECT_EQ(doisDecimais(t.tributado), QStringLiteral("60,02"));
    EXPECT_EQ(t.listados, 2);

    // A cancelled document listed on request counts in the document totals, not in the tax ones.
    auto f = marco();
    f.cancelados = true;
    const zv::rel::Dados todos = listaDocumentos(db(), f);
    ASSERT_EQ(todos.quantidade(), 3);
    // With both flags set, the isento member carries the PIS of the valid documents, 1,65 + 3,30 =
    // 4,95, without the cancelled 100,00. The document total does take the cancelled one: 25,01 +
    // 40,00 + 99,00 = 164,01.
    const auto tc = totaisLista(todos, true, true);
    EXPECT_EQ(doisDecimais(tc.isento), QStringLiteral("4,95"));
    EXPECT_EQ(doisDecimais(tc.nota), QStringLiteral("164,01"));
}

TEST_F(PisCofinsTeste, ImprimirListaComIsentoECfop)
{
    auto tela = std::make_unique<TFrmPisCofins>();
    tela->DtInicial->setDate(QDate(2026, 3, 1));
    tela->DtFinal->setDate(QDate(2026, 3, 31));
    // The two boxes are set before the click because the print reads the options from the window;
    // the page must then carry the exempt column and the CFOP sum.
    tela->CheckBox3->setChecked(false);
    tela->CheckBox1->setChecked(true);
    // The preview helper runs the click and hands back the laid-out pages. The assertion after it
    // stops the test when no preview came, since everything below dereferences the result.
    auto pagina = zv::teste::previa([&] { zv::teste::clica(tela->BtnMdImprimir); }, QStringLiteral("relpiscofins2.png"));
    ASSERT_TRUE(pagina);
    const auto nomes = textosPorNome(*pagina);
    EXPECT_EQ(nomes.value(QStringLiteral("QRLabel12")), QStringLiteral("Isento"));
    EXPECT_EQ(nomes.value(QStringLiteral("QrlTotIsento")), QStringLiteral("5,00"));
    EXPECT_EQ(nomes.value(QStringLiteral("QrlTotTribut")), QStringLiteral("60,02"));
    EXPECT_EQ(nomes.value(QStringLiteral("QRLblTitulo")),
              QStringLiteral("Resumo de Saídas Pis/Cofins NFE, NFCe, NF Dev. Fornecedor no período de 01/03/2026 a 31/03/2026"));
    const QStringList t = textos(*pagina);
    EXPECT_TRUE(t.contains(QStringLiteral("Soma")));
    EXPECT_TRUE(t.contains(QStringLiteral("65,01")));
    zv::teste::fotoPagina(*pagina, 0, QStringLiteral("relpiscofins2-pagina.png"));
    // The grid shows the same CFOP rows.
    EXPECT_EQ(CelulaGrid(tela->StringGrid1, 0, 0), QStringLiteral("CFOP"));
    // The cell helper takes the column first and the row second. Row 0 holds the headings, rows 1
    // and 2 the two CFOPs, and row 3 the sum.
    EXPECT_EQ(CelulaGrid(tela->StringGrid1, 0, 1), QStringLiteral("5102"));
    EXPECT_EQ(CelulaGrid(tela->StringGrid1, 0, 3), QStringLiteral("Soma"));
    EXPECT_EQ(CelulaGrid(tela->StringGrid1, 1, 3), QStringLiteral("65,01"));
}

// Two suppliers' invoices of one number and day are listed in supplier code order on both engines.
TEST_F(PisCofinsTeste, NotasDeMesmoNumeroNaOrdemDoFornecedor)
{
    // Supplier 9 is inserted before supplier 8 on purpose: a list left in insertion order would
    // give 777/9 first and fail.
    for (int pessoa : {9, 8})
        lancamento(QStringLiteral("777"), pessoa, QStringLiteral("C"), QDate(2026, 3, 6), {{10, 1, 1.0}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("dsEmitente"), QStringLiteral("T")},
                    {QStringLiteral("dsCFOP"), QStringLiteral("1102")}, {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, 6)},
                    {QStringLiteral("cdTipo"), 2}, {QStringLiteral("NrCod_Sit"), 0}});
    const zv::rel::Dados lista = listaDocumentos(db(), marco(false));
    QStringList documentos;
    for (int i = 0; i < lista.quantidade(); ++i)
        documentos << lista.valor(i, QStringLiteral("LANCAMENTO")).toString() + QLatin1Char('/')
                          + lista.valor(i, QStringLiteral("cdPessoa")).toString();
    EXPECT_EQ(documentos, (QStringList{QStringLiteral("5555/9"), QStringLiteral("777/8"), QStringLiteral("777/9")}));
}

// A company's output prints its corporate name; an eight-digit number is a consumer sale.
TEST_F(PisCofinsTeste, NomeImpressoDaSaida)
{
    // Both people become companies, but only person 7 receives a corporate name. Person 8's
    // document gets its printed name from the length of its number instead.
    sql(QStringLiteral("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa IN (7, 8)"));
    insere(QStringLiteral("P_Juridica"), {{QStringLiteral("cdPessoa"), 7}, {QStringLiteral("nmRazao"), QStringLiteral("EMPRESA SETE LTDA")}});
    // Header and items each store the document number, so both tables must change together or the
    // lines would lose their document.
    sql(QStringLiteral("UPDATE Lancto SET dsLancamento = '00000102' WHERE dsLancamento = '000102'"));
    sql(QStringLiteral("UPDATE IteLcto SET dsLancamento = '00000102' WHERE dsLancamento = '000102'"));
    const zv::rel::Dados lista = listaDocumentos(db(), marco());
    ASSERT_EQ(lista.quantidade(), 2);
    QStringList nomes;
    for (int i = 0; i < lista.quantidade(); ++i)
        nomes << lista.valor(i, QStringLiteral("nmImpresso")).toString();
    // Compared as text, 00000102 comes before 000101, so the consumer sale leads although it was
    // issued two days later.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("  Venda a Consumidor"), QStringLiteral("EMPRESA SETE LTDA")}));
}

// A company's corporate name of any length prints whole in the document list (the line grows).
TEST_F(PisCofinsTeste, RazaoSocialLongaImpressaInteira)
{
    sql(QStringLiteral("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 7"));
    const QString razao = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA SILVA COMÉRCIO DE ALIMENTOS E BEBIDAS LTDA");
    insere(QStringLiteral("P_Juridica"), {{QStringLiteral("cdPessoa"), 7}, {QStringLiteral("nmRazao"), razao}});
    TFrmRelPisCofins2 rel(listaDocumentos(db(), marco()), tituloLista(marco()), true, false, std::nullopt);
    // Lays the report out in memory, without a window or a printer, so the texts can be inspected
    // as they would be printed.
    const auto paginas = rel.QRMdRel.monta();
    zv::teste::fotoPagina(*paginas, 0, QStringLiteral("relpiscofins2-razao.png"));
    // The word stands in the second half of the name, so finding it shows that the text did not
    // stop early. The texts are joined first because the element may occur more than once.
    EXPECT_TRUE(paginas->textosDe(QStringLiteral("QRLabel18")).join(QLatin1Char(' ')).contains(QStringLiteral("COMÉRCIO")));
    // Each text that does not fit its space becomes a failure of its own, with its description, so
    // one run reports them all.
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*paginas))
        ADD_FAILURE() << c.descricao().toStdString();
}

TEST_F(PisCofinsTeste, AgrupadoEResumoPorCst)
{
    // The taxed product gets CST 01 and the exempt one CST 50, which separates the line that feeds
    // a total from the one that does not.
    sql(QStringLiteral("UPDATE IteLcto SET dsPis_CST = '01' WHERE cdProduto = 10"));
    sql(QStringLiteral("UPDATE IteLcto SET dsPis_CST = '50' WHERE cdProduto = 11"));
    const zv::rel::Dados g = agrupadoClassificacao(db(), marco());
    ASSERT_EQ(g.quantidade(), 3); // exempt 5102; taxed 5102 and 6102
    EXPECT_EQ(g.valor(0, QStringLiteral("TIPO")).toString(), QStringLiteral("ISENTO"));
    TFrmRelPisCofins3 rel(g, tituloAgrupado(marco()), filtroAgrupado(marco()));
    const auto paginas = rel.QRMdRel.monta();
    zv::teste::fotoPagina(*paginas, 0, QStringLiteral("relpiscofins3-pagina.png"));
    const auto nomes = textosPorNome(*paginas);
    // The CST 01 lines of both outputs: 20,02 + 40,00.
    EXPECT_EQ(nomes.value(QStringLiteral("Qrlbl01")), QStringLiteral("60,02"));
    EXPECT_EQ(nomes.value(QStringLiteral("QRLbl07")), QStringLiteral("0,00")); // CST 50 adds to no total

    const zv::rel::Dados cst = resumoCst(db(), marco());
    // This report joins two sources: the rows by CST and the document totals from calculaTotais().
    // The balance must therefore equal the 22,15 that the window shows for the same month.
    TfrmRelTotalPorCST consolidado(cst, calculaTotais(db(), marco()), QStringLiteral(" Período: 01/03/2026 à 31/03/2026"));
    const auto paginasCst = consolidado.QuickRep1.monta();
    zv::teste::fotoPagina(*paginasCst, 0, QStringLiteral("reltotalporcst-pagina.png"));
    const auto c = textosPorNome(*paginasCst);
    EXPECT_EQ(c.value(QStringLiteral("QRLblTotalSaldo")), QStringLiteral("22,15"));
    EXPECT_EQ(c.value(QStringLiteral("QRLblPisEntradas")), QStringLiteral("1,00"));
}

// A cancelled line of a valid document is no part of it: the list grouped by classification and the
// CST summary leave its 900,00 out, as the CFOP totals do.
TEST_F(PisCofinsTeste, LinhaCanceladaDeDocumentoValidoNaoConta)
{
    sql(QStringLiteral("UPDATE IteLcto SET dsPis_CST = '01' WHERE cdProduto = 10"));
    sql(QStringLiteral("UPDATE Lancto SET Dt_Efefiva_E_S = dtEmissao WHERE dsLancamento = '000102'"));
    // Reduces a result to its printed amounts in row order, so an extra row, a changed amount or a
    // different order would all break the comparison.
    const auto valores = [](const zv::rel::Dados& d) {
        QStringList r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << zv::Currency::deVariant(d.valor(i, QStringLiteral("Valor"))).formata(2, false);
        return r;
    };
    // Both results are taken before the cancelled line exists and serve as the reference for the
    // repeated queries.
    const QStringList agrupado = valores(agrupadoClassificacao(db(), marco()));
    const QStringList cst = valores(resumoCst(db(), marco()));
    // The line shares product, CFOP and CST with the valid line of 000102. If it counted, it would
    // join that line's group and turn 40,00 into 940,00 without adding a row.
    insere(QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QStringLiteral("000102")}, {QStringLiteral("cdPessoa"), 8},
                                       {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("2")},
                                       {QStringLiteral("cdProduto"), 10}, {QStringLiteral("nrQtd"), 1.0}, {QStringLiteral("vlUnitario"), 900.0},
                                       {QStringLiteral("dsCFOP"), QStringLiteral("6102")}, {QStringLiteral("dsPis_CST"), QStringLiteral("01")},
                                       {QStringLiteral("dsCancelado"), QStringLiteral("S")}});
    EXPECT_EQ(valores(agrupadoClassificacao(db(), marco())), agrupado);
    EXPECT_EQ(valores(resumoCst(db(), marco())), cst);
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_FALSE(cst.isEmpty());
}

// Lines of 1,005 print 1,01: the CST's total and the consolidated "Soma" are the 3,03 a reader
// adds, not the 3,02 of the exact values.
TEST_F(PisCofinsTeste, TotaisPorCstSomamAsLinhasImpressas)
{
    // The rows are built by hand, without the database, because the case needs exact half cents in
    // every line.
    const QStringList colunas{QStringLiteral("dsMERCOSUL"), QStringLiteral("Valor"), QStringLiteral("TIPO"), QStringLiteral("CST_PIS"),
                              QStringLiteral("CST_COFINS"), QStringLiteral("dsCFOP")};
    QList<QVariantList> linhas;
    // Three different codes give three printed lines under one CST. The exact sum is 3,015, which
    // would print as 3,02, while 1,01 three times gives 3,03.
    for (const char* ncm : {"11", "22", "33"})
        linhas << QVariantList{QString::fromLatin1(ncm), 1.005, QStringLiteral("TRIBUTADO"), QStringLiteral("01"), QStringLiteral("01"),
                               QStringLiteral("5102")};
    TFrmRelPisCofins3 rel(zv::rel::Dados(colunas, linhas), tituloAgrupado(marco()), filtroAgrupado(marco()));
    const auto nomes = textosPorNome(*rel.QRMdRel.monta());
    EXPECT_EQ(nomes.value(QStringLiteral("Qrlbl01")), QStringLiteral("3,03"));

    const QStringList colunasCst{QStringLiteral("dsStatus"), QStringLiteral("CST"), QStringLiteral("Valor")};
    QList<QVariantList> csts;
    // Here each row has a CST of its own, so the rounding is checked in the sum across CSTs and
    // not inside one of them.
    for (const char* cst : {"01", "04", "06"})
        csts << QVariantList{QStringLiteral("C"), QString::fromLatin1(cst), 1.005};
    TfrmRelTotalPorCST consolidado(zv::rel::Dados(colunasCst, csts), calculaTotais(db(), marco()), QString());
    const QStringList textos = consolidado.QuickRep1.monta()->textos();
    EXPECT_TRUE(textos.join(QLatin1Char('|')).contains(QStringLiteral("3,03"))) << textos.join(QLatin1Char('|')).toStdString();
    // The sum of the exact values may not appear anywhere on the page, not even next to the right
    // one.
    EXPECT_FALSE(textos.join(QLatin1Char('|')).contains(QStringLiteral("3,02")));
}

TEST_F(PisCofinsTeste, LadoEFiltroObrigatorio)
{
    auto tela = std::make_unique<TFrmPisCofins>();
    tela->EdtCFOP->setText(QStringLiteral("5102"));
    tela->EdtSerie->setText(QStringLiteral("1"));
    tela->RadioGroup1->setItemIndex(0);
    // The handler is called explicitly, so the checks below do not depend on setItemIndex()
    // triggering it.
    tela->RadioGroup1Click();
    // Choosing the entries side empties the CFOP typed before, so it cannot go on filtering
    // unnoticed; the series is locked and the output filters disappear.
    EXPECT_TRUE(tela->EdtCFOP->text().isEmpty());
    EXPECT_TRUE(tela->EdtSerie->isReadOnly());
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells whether the box itself was hidden.
    EXPECT_TRUE(tela->FiltroSaidas->isHidden());
    // With all three kinds of entry unticked there is nothing to list, and the print button
    // answers with a message.
    for (QCheckBox* c : {tela->CkBNFENTRADA, tela->CkBNFCOMPRA, tela->CkBNFDEVCLIENTE})
        c->setChecked(false);
    zv::teste::clica(tela->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione um filtro!"));
    EXPECT_EQ(tela->CbxEstado->itemText(0), QString()); // blank first: no state filter
    // An index of at least 1 means that SP is in the list and sits behind the blank entry.
    EXPECT_GE(tela->CbxEstado->findText(QStringLiteral("SP")), 1);
}

TEST_F(PisCofinsTeste, AjudaDoMenuAbreOContexto88)
{
    auto tela = std::make_unique<TFrmPisCofins>();
    // Starts at a value that is not the expected context, so an action that calls no handler fails
    // the final check.
    int aberto = -1;
    // The help registry is static and the handler captures a local by reference. The returned key
    // is needed to remove it below; left registered, it would write to a variable that no longer
    // exists.
    const int chave = TFrmMdCadastro::ajudas().registra([&](int contexto) { aberto = contexto; });
    auto* ajuda = tela->findChild<QAction*>(QStringLiteral("Ajuda2"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->shortcut(), QKeySequence(Qt::Key_F1));
    ajuda->trigger();
    TFrmMdCadastro::ajudas().remove(chave);
    EXPECT_EQ(aberto, 88);
}
