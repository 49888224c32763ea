// The movement report form: per-launch figures and the summary, the salesman line, the batch line.
#include "LojaTeste.h"
#include "PreviaRelatorio.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/report/Verificacao.h"
#include "SobreposicaoTextos.h"
#include "sales/relatorios/RelEntSai.h"

#include <QWidget>

using zv::rel::Dados;

namespace {

// One item row: every column the form declares, the given ones set.
QVariantList linha(const QVariantMap& v)
{
    // A row is positional, so the values are taken in the order of the declared columns. A column
    // that the map lacks becomes an empty QVariant, and a key that is not a declared column is
    // dropped without notice, so a misspelt key shows up as a missing figure.
    QVariantList l;
    for (const QString& c : TFrmRelEntSai::colunasDados())
        l << v.value(c);
    return l;
}

// Builds a complete row from the few figures a test cares about; anything else can be set or
// replaced through outros. The defaults are status "F", product 1 and no invoice value, discount
// or surcharge.
QVariantMap item(const QString& lanc, int cliente, double qtd, double liquido, double bruto, QVariantMap outros = {})
{
    // TOTALITEM is the plain product of quantity and net price, not rounded to cents, so rounding
    // is left to the report. 0,5 × 1,25 goes in as 0,625.
    QVariantMap v{{QStringLiteral("dsLancamento"), lanc}, {QStringLiteral("cdCliente"), cliente}, {QStringLiteral("dsStatus"), QStringLiteral("F")},
                  {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE UM")}, {QStringLiteral("cdProduto"), 1},
                  {QStringLiteral("nrQtd"), qtd}, {QStringLiteral("vlUnitario"), liquido}, {QStringLiteral("vlUnitario_Bruto"), bruto},
                  {QStringLiteral("TOTALITEM"), qtd * liquido}, {QStringLiteral("vlValor"), 0}, {QStringLiteral("vlDesconto"), 0},
                  {QStringLiteral("vlAcrescimo"), 0}, {QStringLiteral("dtEmissao"), QDate(2025, 3, 10)}};
    // Applied last, so a given value wins over the default with the same key. Nothing is
    // recalculated afterwards: replacing nrQtd here would leave TOTALITEM at its old product.
    for (auto it = outros.cbegin(); it != outros.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// Holds what the report tests share: a seeded database, a clean TipoMovRelatorio and the helper
// that lays a form out over rows in memory.
class RelEntSaiTeste : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        // TipoMovRelatorio is a global that the report reads, so it is cleared on both sides of
        // each test. A value left behind would switch the salesman line on in a test that does not
        // expect it.
        TipoMovRelatorio.clear();
    }
    void TearDown() override
    {
        TipoMovRelatorio.clear();
        LojaTeste::TearDown();
    }

    // Lays the report out over in-memory rows (twice: a second pass must give the same figures).
    std::shared_ptr<zv::rel::ModeloPaginas> monta(TFrmRelEntSai& r, const QList<QVariantMap>& itens, const char* foto = nullptr)
    {
        // The rows never pass through the database; what the report looks up by itself, such as
        // instalments or batches, still does. Options on the form must be set before calling this
        // helper.
        Dados d(TFrmRelEntSai::colunasDados());
        for (const QVariantMap& v : itens)
            d.acrescenta(linha(v));
        r.QRMdRel.defineDados(d);
        // The result of this first pass is thrown away. Its use is to leave the form's running
        // totals filled: if a new pass did not start them from zero, a total of 72,00 would come
        // back as 144,00.
        r.QRMdRel.monta();
        auto m = r.QRMdRel.monta();
        // The picture is optional; without a name the pages are just returned.
        if (foto)
            zv::teste::fotoPagina(*m, 0, QString::fromLatin1(foto));
        return m;
    }
};

} // namespace

// Four launches whose footers show each rule of the per-launch figures.
static QList<QVariantMap> quatroLancamentos()
{
    // The invoice value belongs to the launch but is repeated on each of its rows, 25 on both rows
    // of L1, so adding it up row by row would give 50. Between them the launches cover a discount,
    // a price above gross, a zero quantity and an explicit vlDesconto.
    return {// L1: 2 × 10,00 net of 12,00 gross and 1 × 5,00: 25,00 of 29,00, invoice 25,00
            item(QStringLiteral("L1"), 300, 2, 10, 12, {{QStringLiteral("vlValor"), 25}}),
            item(QStringLiteral("L1"), 300, 1, 5, 5, {{QStringLiteral("vlValor"), 25}}),
            // L2 sold above the gross price: no negative discount.
            item(QStringLiteral("L2"), 300, 1, 11, 10, {{QStringLiteral("vlValor"), 11}}),
            // L3 ends on an item of quantity 0: no percentage for it ...
            item(QStringLiteral("L3"), 300, 0, 4, 4, {{QStringLiteral("vlValor"), 0}}),
            // ... and L4 shows it again.
            item(QStringLiteral("L4"), 300, 4, 9, 10,
                 {{QStringLiteral("vlValor"), 40}, {QStringLiteral("vlDesconto"), 4}, {QStringLiteral("vlAcrescimo"), 0}})};
}

TEST_F(RelEntSaiTeste, TotaisPorLancamentoEResumo)
{
    TFrmRelEntSai r;
    // Grouping has to be on before the layout, as the per-launch footers checked below depend on
    // it.
    r.agrupaPorLancamento();
    auto m = monta(r, quatroLancamentos(), "relentsai_totais.png");
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpTotParc")),
              (QStringList{QStringLiteral("25,00"), QStringLiteral("11,00"), QStringLiteral("0,00"), QStringLiteral("36,00")}));
    // Gross figures: L1 is 2 × 12,00 + 5,00 = 29,00, L2 is 10,00, L3 has quantity 0 and L4 is 4 ×
    // 10,00 = 40,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr13")),
              (QStringList{QStringLiteral("29,00"), QStringLiteral("10,00"), QStringLiteral("0,00"), QStringLiteral("40,00")}));
    // 100 - 25/29 × 100 = 13,79 %; L2 negative → 0,00; L3 left out; L4 10,00 %.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr15")),
              (QStringList{QStringLiteral("13,79%"), QStringLiteral("0,00%"), QStringLiteral("10,00%")}));
    // Net unit prices with four decimals only where the launch has a discount.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr7")).last(), QStringLiteral("9,0000"));
    // L1 sells at 10,00 against 12,00 gross and still prints two decimals, because its vlDesconto
    // is 0. L4 carries a vlDesconto of 4 and prints four, so the format follows that column and
    // not the price difference.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr7")).first(), QStringLiteral("10,00"));
    // L3 counts as a launch although its quantity is 0, so the averages below divide by 4.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel9")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel21")), QStringList{QStringLiteral("72,00")}); // 25 + 11 + 0 + 36
    // Quantity 8 over 4 launches; value 20 + 5 + 11 + 36 = 72 over 4.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel11")), QStringList{QStringLiteral("2,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlMediaReal")), QStringList{QStringLiteral("R$ 18,00")});
    // The summary's gross value adds up the four footers: 29,00 + 10,00 + 0,00 + 40,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprSemDesc")), QStringList{QStringLiteral("79,00")});
}

// Three items of 0,5 × 1,25 and one of 12,375 × 1,99, no discount: the lines print 0,63 × 3 and
// 24,63, and every total (the launch's, "Total Líquido", the gross ones) is their sum, 26,52.
TEST_F(RelEntSaiTeste, TotaisSaoASomaDasLinhasImpressas)
{
    TFrmRelEntSai r;
    r.agrupaPorLancamento();
    QList<QVariantMap> itens;
    // 0,5 × 1,25 = 0,625 is printed as 0,63, so each of these lines gains half a cent by rounding.
    for (int i = 0; i < 3; ++i)
        itens << item(QStringLiteral("600"), 300, 0.5, 1.25, 1.25);
    // 12,375 × 1,99 = 24,62625 is printed as 24,63. Added up unrounded, the four items would make
    // 26,50125 and print as 26,50, two cents short of the lines above the total.
    itens << item(QStringLiteral("600"), 300, 12.375, 1.99, 1.99);
    auto m = monta(r, itens);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr8")),
              (QStringList{QStringLiteral("0,63"), QStringLiteral("0,63"), QStringLiteral("0,63"), QStringLiteral("24,63")}));
    // Net and gross prices are equal in these rows, so one expected figure serves the launch
    // totals and the summary alike. The name added to the message tells which of the four failed.
    for (const char* total : {"QRExpTotParc", "QRExpr13", "QRExprSemDesc", "QRExprLiquido"})
        EXPECT_EQ(m->textosDe(QString::fromLatin1(total)), QStringList{QStringLiteral("26,52")}) << total;
}

TEST_F(RelEntSaiTeste, SemOsItensCadaLancamentoMantemSeusTotais)
{
    // "Imprimir os itens" unticked: no item line, but every launch and the summary keep the
    // figures of all their rows.
    TFrmRelEntSai r;
    r.agrupaPorLancamento();
    // Hiding the band must stop the printing of the item lines but not the adding up of their
    // rows. The flag is set before the layout, as with the grouping.
    r.QRBand1->visivel = false;
    auto m = monta(r, quatroLancamentos(), "relentsai_sem_itens.png");
    // Makes sure the band is really gone; otherwise the figures below would merely repeat the test
    // with items.
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRExpr7")).isEmpty());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpTotParc")),
              (QStringList{QStringLiteral("25,00"), QStringLiteral("11,00"), QStringLiteral("0,00"), QStringLiteral("36,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr13")),
              (QStringList{QStringLiteral("29,00"), QStringLiteral("10,00"), QStringLiteral("0,00"), QStringLiteral("40,00")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr15")),
              (QStringList{QStringLiteral("13,79%"), QStringLiteral("0,00%"), QStringLiteral("10,00%")}));
    // 2 + 1 + 1 + 0 + 4 over the five rows.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprQtd")), QStringList{QStringLiteral("8,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprLiquido")), QStringList{QStringLiteral("72,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprSemDesc")), QStringList{QStringLiteral("79,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel21")), QStringList{QStringLiteral("72,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel9")), QStringList{QStringLiteral("4")});
    // The averages over the same rows: quantity 8 and value 72 over 4 launches.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel11")), QStringList{QStringLiteral("2,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlMediaReal")), QStringList{QStringLiteral("R$ 18,00")});
}

TEST_F(RelEntSaiTeste, RelatorioVazioTemMediasZeradas)
{
    TFrmRelEntSai r;
    // With no rows there are no launches, so both averages would divide by zero. They must print
    // as 0,00, and the count as 0.
    auto m = monta(r, {});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlMediaReal")), QStringList{QStringLiteral("R$ 0,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel11")), QStringList{QStringLiteral("0,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel9")), QStringList{QStringLiteral("0")});
}

TEST_F(RelEntSaiTeste, LinhaDoVendedorPorLancamento)
{
    // The note is found through the launch's number, person and status, so this row matches L1 and
    // leaves L2 and L3 without one.
    insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("L1")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dsDocumento"), QStringLiteral("L1-1")},
                                       {QStringLiteral("dsObservacao"), QStringLiteral("ENTREGAR SEXTA")}});
    // The value "1" together with the vendedorObs option below turns the salesman line on; the
    // last check shows that the option alone is not enough.
    TipoMovRelatorio = QStringLiteral("1");
    TFrmRelEntSai r;
    r.opcoesSaida.vendedorObs = true;
    // Three launches, one for each form of the line: a salesman with an instalment note, neither
    // of the two, and status "K" with its own dsObs.
    auto m = monta(r, {item(QStringLiteral("L1"), 300, 1, 5, 5, {{QStringLiteral("cdComissao"), 400}}),
                       // Without a salesman the line is empty, not the previous launch's.
                       item(QStringLiteral("L2"), 300, 1, 5, 5),
                       item(QStringLiteral("L3"), 300, 1, 5, 5, {{QStringLiteral("dsStatus"), QStringLiteral("K")},
                                                                 {QStringLiteral("dsObs"), QStringLiteral("TROCA")}})},
                   "relentsai_vendedor.png");
    // L1 joins the salesman and the note with a slash. L2 still yields an entry, but an empty one,
    // so the list keeps one text per launch. L3 prints its dsObs behind a different prefix.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlVendedor")),
              (QStringList{QStringLiteral("Vend - JOSE / ENTREGAR SEXTA"), QString(), QStringLiteral("Obs -> TROCA")}));

    // Other callers never show the line.
    TipoMovRelatorio.clear();
    // The same form is used again with vendedorObs still set. Just the global has changed, so it
    // is read anew at each layout and not kept from the form's creation.
    EXPECT_TRUE(monta(r, {item(QStringLiteral("L1"), 300, 1, 5, 5, {{QStringLiteral("cdComissao"), 400}})})
                    ->textosDe(QStringLiteral("QrlVendedor")).isEmpty());
}

TEST_F(RelEntSaiTeste, LotesDoItemNaEntrada)
{
    // Batches are looked up only for sessions with this setting. It is session state, so it is
    // switched off again at the end of the test.
    EstadoLogin().habilitaLoteValidade = true;
    // All the batches belong to product 1 in launch E1 of person 100 with status "C"; a call
    // chooses the batch number, the expiry date and the item it belongs to.
    const auto lote = [&](const char* nr, const QDate& validade, const QVariant& item) {
        insere(QStringLiteral("IteLote"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrLote"), QString::fromLatin1(nr)},
                                           {QStringLiteral("Validade"), validade}, {QStringLiteral("dslancamento"), QStringLiteral("E1")},
                                           {QStringLiteral("cdpessoa"), 100}, {QStringLiteral("dsstatus"), QStringLiteral("C")},
                                           {QStringLiteral("cdIteLcto"), item}, {QStringLiteral("nrqtd"), 1}});
    };
    lote("A1", QDate(2025, 5, 10), QStringLiteral("1"));
    lote("B2", QDate(2025, 6, 11), QStringLiteral("1"));
    // Item 7 does not appear in the report. This batch is there to show whether the lookup narrows
    // by item or takes the whole product.
    lote("C3", QDate(2025, 7, 12), QStringLiteral("7"));
    QWidget entrada;
    // The form gets a parent with the name of the entry screen, and TipoMovRelatorio stays empty
    // here. The name is set before the form is created, so it is already in place when the form
    // looks at its parent.
    entrada.setObjectName(QStringLiteral("FrmEntrada"));
    // Created with new and never deleted here because the parent owns it and destroys it when the
    // test ends.
    auto* r = new TFrmRelEntSai(&entrada);
    // The status must be changed from the default "F" to "C", or the item would not match the
    // batch rows.
    const QVariantMap e{{QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")}};
    // The same product and launch but item 2, for which no batch is registered, to reach the wider
    // lookup.
    QVariantMap semLote = e;
    semLote.insert(QStringLiteral("cdIteLcto"), QStringLiteral("2"));
    auto m = monta(*r, {item(QStringLiteral("E1"), 100, 1, 5, 5, e), item(QStringLiteral("E1"), 100, 1, 5, 5, semLote)});
    const QStringList lotes = m->textosDe(QStringLiteral("QRLabel26"));
    // Asserted because the next checks index into the list.
    ASSERT_EQ(lotes.size(), 2);
    // C3 is left out because it belongs to item 7. Batches are joined with "; ", each followed by
    // its expiry date.
    EXPECT_EQ(lotes[0], QStringLiteral("A1 10/05/2025; B2 11/06/2025"));
    // No row for item 2: the batches of the product in that launch.
    EXPECT_EQ(lotes[1], QStringLiteral("A1 10/05/2025; B2 11/06/2025; C3 12/07/2025"));
    EstadoLogin().habilitaLoteValidade = false;
}

TEST_F(RelEntSaiTeste, FiltrosENotaDaParcelaLongosImprimemInteiros)
{
    // A long filter line and an instalment note of its column's 500 characters print whole, the
    // header's headings and the next lines moved down, nothing overprinted.
    insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("L1")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dsDocumento"), QStringLiteral("L1-1")},
                                       {QStringLiteral("dsObservacao"), QStringLiteral("ENTREGAR NA PORTARIA DOS FUNDOS APOS AS 18H ").repeated(11).left(500)}});
    TipoMovRelatorio = QStringLiteral("1");
    TFrmRelEntSai r;
    r.opcoesSaida.vendedorObs = true;
    // The filter line is a plain text on the form, so the test writes it directly instead of going
    // through a filter screen.
    r.QrlFiltros->texto = QStringLiteral("PRODUTO: DETERGENTE LIQUIDO CONCENTRADO LIMAO 5LT, PRODUTO: AGUA MINERAL SEM GAS 500ML, "
                                         "GRUPO: LIMPEZA,  + NFE SEM FINANCEIRO, COM SERVICO");
    // The hospital elements change the height of the launch's header, so the moving down is
    // checked with and without them. The same form serves both rounds.
    for (bool hospital : {false, true}) {
        SCOPED_TRACE(hospital);
        // These eight elements are switched together, and each round sets them explicitly because
        // the form keeps the values of the round before.
        for (auto* e : {r.QRLabel22, r.QrlPaciente, r.QRLabel25, r.QRExpr23, r.QRLabel23, r.QrlMedico, r.QRLabel24, r.QrlConvenio})
            e->visivel = hospital;
        // The second launch is there to be pushed: it shows whether what follows the long note
        // really moves down.
        auto m = monta(r, {item(QStringLiteral("L1"), 300, 1, 5, 5, {{QStringLiteral("cdComissao"), 400}}),
                           item(QStringLiteral("L2"), 300, 1, 5, 5, {{QStringLiteral("cdComissao"), 400}})},
                       hospital ? nullptr : "relentsai_longos.png");
        // Each cut text is reported as a failure of its own with its description, so one run lists
        // them all.
        for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
            ADD_FAILURE() << c.descricao().toStdString();
        // Comparing with an empty list, rather than testing for emptiness, makes the failure
        // message show which texts overlap.
        EXPECT_EQ(zv::teste::textosSobrepostos(*m, true), QStringList());
    }
}

TEST_F(RelEntSaiTeste, ItensComOsMaioresValoresImprimemInteiros)
{
    // An item of the longest code, a 20-character reference, a 40-character description, a
    // 3-decimal quantity and amounts of tens of millions prints whole, as entry and as outgoing.
    for (const char* tipo : {"0", "1"}) {
        SCOPED_TRACE(tipo);
        // The type is set before the form is created, and each round has a new form, so entry and
        // outgoing are laid out independently.
        TipoMovRelatorio = QString::fromLatin1(tipo);
        TFrmRelEntSai r;
        // Both elements are switched on to make the row as full as it can get, which leaves the
        // least room for the others.
        r.QRExpr25->visivel = r.QRLabel27->visivel = true;
        // 2147483647 is the largest 32-bit signed integer, ten digits wide, so no longer code fits
        // an int column.
        const QVariantMap longos{{QStringLiteral("cdProduto"), 2147483647}, {QStringLiteral("dsReferencia"), QStringLiteral("ABCDEFGHIJKLMNOPQRST")},
                                 {QStringLiteral("nmProduto"), QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB. 01")},
                                 {QStringLiteral("ICFOP"), QStringLiteral("5102")}};
        // Two copies of the long row put the strain on different columns: one has a high price and
        // total, the other a quantity of eight digits with three decimals.
        QVariantMap caro = longos, muitos = longos;
        caro.insert(QStringLiteral("TOTALITEM"), 99996537.5);
        // 12345678,375 × 1,25 = 15432097,96875, given here already rounded to cents. It replaces
        // the unrounded product that item() would supply.
        muitos.insert(QStringLiteral("TOTALITEM"), 15432097.97);
        auto m = monta(r, {item(QStringLiteral("L1"), 300, 12345.375, 8100, 8100, caro),
                           item(QStringLiteral("L1"), 300, 12345678.375, 1.25, 1.25, muitos)});
        for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
            ADD_FAILURE() << c.descricao().toStdString();
    }
}

TEST_F(RelEntSaiTeste, NomesLongosQuebramEEmpurramAsLinhasDeBaixo)
{
    // Names of their columns' 40 characters (one without a blank) and a salesman line with a long
    // instalment note wrap whole in the launch's header and the item line; the hospital line, the
    // salesman line and the batch line move down under them instead of being printed over.
    const QString cliente = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PERE");
    // With no blank to break at, this name can wrap only in the middle of the word.
    const QString produto = QStringLiteral("DETERGENTELIQUIDOCONCENTRADOLIMAO5LITROS");
    const QString paciente = QStringLiteral("JOAO BATISTA DE ALBUQUERQUE CAVALCANTI F");
    // The trailing blank is the 40th character. The comparison further down expects it back, so
    // the text must not be trimmed on the way to the page.
    const QString medico = QStringLiteral("DRA. ROSANGELA MARIA WANDERLEY MONTEIRO ");
    const QString convenio = QStringLiteral("ASSOCIACAO BENEFICENTE DOS SERVIDORES MU");
    // Registers the people that the hospital line looks up by code, with the few columns this
    // needs.
    const auto pessoa = [&](int cd, const QString& nome) {
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), nome},
                                          {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("Existir"), QStringLiteral("F")},
                                          {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    };
    pessoa(600, paciente);
    pessoa(601, medico);
    pessoa(602, convenio);
    // Four repetitions give a note of 176 characters, which forces the salesman line to wrap as
    // well.
    insere(QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("L1")}, {QStringLiteral("cdPessoa"), 300},
                                       {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dsDocumento"), QStringLiteral("L1-1")},
                                       {QStringLiteral("dsObservacao"), QStringLiteral("ENTREGAR NA PORTARIA DOS FUNDOS APOS AS 18H ").repeated(4)}});
    TipoMovRelatorio = QStringLiteral("1");
    TFrmRelEntSai r;
    r.opcoesSaida.vendedorObs = true;
    // The three codes point at the people inserted above. cdConvenio_H is given as text while the
    // other two are numbers.
    const QVariantMap longo{{QStringLiteral("nmPessoa"), cliente}, {QStringLiteral("nmProduto"), produto},
                            {QStringLiteral("cdComissao"), 400}, {QStringLiteral("cdPaciente"), 600},
                            {QStringLiteral("cdMedico"), 601}, {QStringLiteral("cdConvenio_H"), QStringLiteral("602")}};
    // Without the hospital line, the salesman line follows the customer's name directly, so both
    // arrangements have to be checked.
    for (bool hospital : {true, false}) {
        SCOPED_TRACE(hospital);
        for (auto* e : {r.QRLabel22, r.QrlPaciente, r.QRLabel25, r.QRExpr23, r.QRLabel23, r.QrlMedico, r.QRLabel24, r.QrlConvenio})
            e->visivel = hospital;
        // Two items of one launch: the header is printed once above two item lines, and the second
        // line must move down below the wrapped name of the first.
        auto m = monta(r, {item(QStringLiteral("L1"), 300, 1, 5, 5, longo), item(QStringLiteral("L1"), 300, 2, 5, 5, longo)},
                       hospital ? "relentsai_nomes_longos.png" : nullptr);
        // A wrapped name still counts as one text of its element, so the list has a single entry
        // with the whole name.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr9")), QStringList{cliente});
        // One entry for each of the two items.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExpr5")), QStringList(2, produto));
        // With the elements hidden there are no such texts to compare; the layout checks below
        // apply in both rounds.
        if (hospital)
            EXPECT_EQ(m->textosDe(QStringLiteral("QrlPaciente")) + m->textosDe(QStringLiteral("QrlMedico"))
                          + m->textosDe(QStringLiteral("QrlConvenio")),
                      (QStringList{paciente, medico, convenio}));
        for (const zv::rel::Corte& c : zv::rel::textosCortados(*m))
            ADD_FAILURE() << c.descricao().toStdString();
        // The lists are joined into one string so that a failure prints the problems themselves,
        // one per line.
        EXPECT_EQ(zv::teste::textosSobrepostos(*m, true).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
    }
}
