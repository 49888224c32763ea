// The regional rotation: calendar months, the region and group filters (a typed name that is not
// listed is refused), the column totals and the print.
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "reports/sales/rotatividade/RegistroRotatividade.h"
#include "reports/sales/rotatividade/RelVendasRegional.h"
#include "reports/sales/rotatividade/RotatividadeRegional.h"

#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTimer>
#include <QDateEdit>
#include <QLineEdit>

using namespace zv::relvendas;
using zv::teste::insere;

// Prints the regional rotation report from a small seeded database and reads the result back as
// texts, looked up by the name of the element that printed them. SetUp fixes the clock and writes
// regions, customers, groups and sales before each test; a test then changes rows if it needs to,
// opens the form with abre and gets the pages from imprime. The sale amounts differ enough that a
// cell or total shows which sales reached it. The tests cover months and filters, equal region
// names, the option lists, a second click during a print and very long values.
class RotatividadeRegionalTeste : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTelasRotatividade();
        // The clock is fixed so that nothing read from it depends on the day the tests run.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2025, 11, 20), QTime(10, 0)));
        for (const auto& [cd, nome] : {std::pair{1, "CENTRO"}, std::pair{2, "NORTE"}})
            insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), cd}, {QStringLiteral("dsRegiao"), QString::fromLatin1(nome)}});
        // ANA and CAIO belong to region 1, BETO and DAVI to region 2. CAIO alone is inactive, so
        // his name or amount in a print means the active condition was lost.
        const struct { int cd; const char* nome; int regiao; const char* ativo; } clientes[] = {
            {300, "ANA", 1, "S"}, {301, "BETO", 2, "S"}, {302, "CAIO", 1, "N"}, {303, "DAVI", 2, "S"}};
        for (const auto& c : clientes) {
            // A customer is two rows sharing cdPessoa: Pessoa holds the name and the active mark,
            // Cliente the region.
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(c.nome)},
                                                    {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("dsAtivo"), QString::fromLatin1(c.ativo)}});
            insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), c.cd}, {QStringLiteral("cdRegiao"), c.regiao}});
        }
        // Each product takes the code of its group, so the product number given to venda also
        // picks the group: 1 is BEBIDAS, 2 is DOCES.
        for (const auto& [cd, nome] : {std::pair{1, "BEBIDAS"}, std::pair{2, "DOCES"}}) {
            insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), cd}, {QStringLiteral("nmGrupo"), QString::fromLatin1(nome)}});
            insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), cd}, {QStringLiteral("nmProduto"), QString::fromLatin1(nome)},
                                                     {QStringLiteral("cdGrupo"), cd}});
        }
        venda("V1", 300, QDate(2024, 11, 5), 1, 10.5);  // first column, whatever the reference day
        venda("V2", 301, QDate(2024, 11, 30), 2, 2.25);
        venda("V3", 300, QDate(2025, 10, 31), 1, 100);  // last column
        // Counting this sale would turn ANA's total of 110,50 into 117,50. It is also her one
        // purchase from DOCES, which keeps her in that group's list with a zero first month.
        venda("V4", 300, QDate(2025, 11, 1), 2, 7);     // after the twelve months
        venda("V5", 303, QDate(2022, 6, 1), 1, 9);      // listed, with twelve zero cells
        // The date falls in the second column, where no other sale does, so the 0,00 expected in
        // that column's total proves this one was left out.
        venda("V6", 302, QDate(2024, 12, 1), 1, 9);     // inactive: not listed
    }
    // Writes a launch and its single item under the same number, customer and status. The quantity
    // is 1, so `valor` is both the unit price and the amount the report should add.
    void venda(const char* numero, int cliente, const QDate& dia, int produto, double valor)
    {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), cliente},
                                                {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dtEmissao"), dia}});
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), cliente},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("cdProduto"), produto}, {QStringLiteral("nrQtd"), 1.0},
                                                 {QStringLiteral("vlUnitario"), valor}, {QStringLiteral("vlUnitario_Bruto"), valor}});
    }
    // Opens the form through its menu entry and sets the first month. The result can be null, so
    // callers assert on it before use.
    TFrmRelVendasRegional* abre()
    {
        p->show();
        auto* t = abreDoMenu<TFrmRelVendasRegional>("MiRotRegional", 42, "0", "rotatividade_regional");
        // Day 20 lies after V1's 5 November on purpose: V1 reaches the first column only if the
        // period starts at the beginning of the month.
        if (t)
            t->Date1->setDate(QDate(2024, 11, 20));
        return t;
    }
    // Calls the print handler inside the preview helper and hands back the pages shown. A null
    // result means no preview came up, which the refusal cases below rely on.
    static std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFrmRelVendasRegional* t, const QString& foto)
    {
        return zv::teste::previa([&] { t->BtnMdImprimirClick(); }, foto);
    }
};

TEST_F(RotatividadeRegionalTeste, MesesCivisTotaisEFiltros)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CbGrupo->itemText(t->CbGrupo->count() - 1), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->cbRegiao->itemText(t->cbRegiao->count() - 1), QStringLiteral("<<TODOS>>"));

    auto m = imprime(t, QStringLiteral("rotatividade_regional_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tamanho.width(), m->tamanho.height());
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Relatório de rotatividade regional")});
    // The column names do not follow the calendar: JAN heads the first month of the period and DEZ
    // the twelfth, here 11/2024 and 10/2025.
    EXPECT_EQ(m->textosDe(QStringLiteral("JAN")), QStringList{QStringLiteral("11/2024")});
    EXPECT_EQ(m->textosDe(QStringLiteral("DEZ")), QStringList{QStringLiteral("10/2025")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBRegiao")), (QStringList{QStringLiteral("CENTRO"), QStringLiteral("NORTE")}));
    // Customers come out region by region: ANA under CENTRO, then BETO and DAVI under NORTE.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprNome")), (QStringList{QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("DAVI")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLJAN")), (QStringList{QStringLiteral("10,50"), QStringLiteral("2,25"), QStringLiteral("0,00")}));
    // The row total adds the twelve months: 10,50 of V1 and 100,00 of V3 for ANA.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTotal")), (QStringList{QStringLiteral("110,50"), QStringLiteral("2,25"), QStringLiteral("0,00")}));
    // The first column adds up across regions: 10,50 from CENTRO and 2,25 from NORTE.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTotal1")), QStringList{QStringLiteral("12,75")});
    // The totals row as the cells print it (not "100" beside cells of "100,00").
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTotal12")), QStringList{QStringLiteral("100,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLTotal2")), QStringList{QStringLiteral("0,00")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRGrupo")), QStringList{QStringLiteral("Grupo: ")});

    // Group, region and typed texts: the list and the month cells follow the same filter.
    struct Caso { const char* grupo; const char* regiao; QStringList nomes, primeiraColuna; const char* linhaFiltro; };
    const Caso casos[] = {
        {"BEBIDAS", "", {"ANA", "DAVI"}, {"10,50", "0,00"}, "Grupo: BEBIDAS"},
        {"DOCES", "<<TODOS>>", {"ANA", "BETO"}, {"0,00", "2,25"}, "Grupo: DOCES"},
        {"<<TODOS>>", "NORTE", {"BETO", "DAVI"}, {"2,25", "0,00"}, "Grupo: <<TODOS>>"},
        {"doces", "norte", {"BETO"}, {"2,25"}, "Grupo: doces"},
        {"", "", {"ANA", "BETO", "DAVI"}, {"10,50", "2,25", "0,00"}, "Grupo: "},
    };
    for (const Caso& c : casos) {
        // Only the edit text changes here, not the selected index, so the report has to filter by
        // what is typed. The form is shared by all cases, hence both boxes are set every time.
        t->CbGrupo->setEditText(QString::fromLatin1(c.grupo));
        t->cbRegiao->setEditText(QString::fromLatin1(c.regiao));
        m = imprime(t, QString());
        ASSERT_NE(m, nullptr) << c.grupo;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRExprNome")), c.nomes) << c.grupo << " / " << c.regiao;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLJAN")), c.primeiraColuna) << c.grupo << " / " << c.regiao;
        EXPECT_EQ(m->textosDe(QStringLiteral("QRGrupo")), QStringList{QString::fromLatin1(c.linhaFiltro)}) << c.grupo;
    }

    // A typed name that names no entry is refused, not printed over every customer's figures.
    struct Recusa { const char* grupo; const char* regiao; const char* aviso; };
    // The second case gives a valid group so that the region is what gets refused; with a bad
    // group the other warning would come first.
    const Recusa recusas[] = {
        {"NAO CADASTRADO", "", "Selecione um grupo"},
        {"BEBIDAS", "SUL", "Selecione uma região"},
    };
    for (const Recusa& r : recusas) {
        // These cases type into the boxes and click with the mouse, so the refusal is checked
        // along the path of real input rather than by calling the handler.
        zv::teste::digitaSobre(t->CbGrupo, QString::fromLatin1(r.grupo));
        zv::teste::digitaSobre(t->cbRegiao, QString::fromLatin1(r.regiao));
        EXPECT_EQ(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BtnMdImprimir); }, {}), nullptr) << r.grupo << " / " << r.regiao;
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(r.aviso));
    }
}

// Two regions of one name: each prints under a header of its own with its own customers, the
// regions and their customers in the same order on both engines.
TEST_F(RotatividadeRegionalTeste, DuasRegioesDeUmNomeImpressasSeparadas)
{
    insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 3}, {QStringLiteral("dsRegiao"), QStringLiteral("CENTRO")}});
    // BETO moves from NORTE to the new region 3, leaving DAVI alone in NORTE, so that each of the
    // three regions has one customer to print.
    zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET cdRegiao = 3 WHERE cdPessoa = 301"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = imprime(t, QString());
    ASSERT_NE(m, nullptr);
    // Grouping by name alone would merge ANA and BETO under a single CENTRO header; two headers
    // show that the region code separates them.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBRegiao")), (QStringList{"CENTRO", "CENTRO", "NORTE"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprNome")), (QStringList{"ANA", "BETO", "DAVI"}));
}

// The other lists, and their codes.
TEST_F(RotatividadeRegionalTeste, ListasDasOpcoes)
{
    insere(db(), QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), 7}, {QStringLiteral("nmTipo"), QStringLiteral("ATACADO")}});
    // BETO is the only customer of type 7, so a print filtered by that type must list him alone.
    zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET cdCodigo = 7 WHERE cdPessoa = 301"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    t->RGOpcao->setItemIndex(2);
    // The signal is emitted by hand so that the form reacts as it does to a click on this option,
    // changing the label and refilling the list.
    Q_EMIT t->RGOpcao->clicado(2);
    EXPECT_EQ(t->LblNome->text(), QStringLiteral("Tipo de Cliente"));
    EXPECT_TRUE(t->CbGrupo->isEnabled());
    EXPECT_EQ(t->CbGrupo->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base)) << "window colour";
    // If the list had not been refilled, findText would give -1 and the selection would be
    // cleared, failing the code check that follows.
    t->CbGrupo->setCurrentIndex(t->CbGrupo->findText(QStringLiteral("ATACADO")));
    EXPECT_EQ(t->cbEdtGrupo->text(), QStringLiteral("7"));
    const auto m = imprime(t, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprNome")), QStringList{QStringLiteral("BETO")});
    // The caption before the colon follows the chosen option instead of staying at "Grupo".
    EXPECT_EQ(m->textosDe(QStringLiteral("QRGrupo")), QStringList{QStringLiteral("Tipo de Cliente: ATACADO")});
}

// A click on "Imprimir" while a print is shown does nothing: one preview, not two.
TEST_F(RotatividadeRegionalTeste, CliqueDuranteImpressaoIgnorado)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // Previews are kept by address, so one seen on several timer ticks still counts once.
    QSet<QWidget*> previas;
    QTimer espera;
    espera.setInterval(10);
    // The print blocks in a modal preview, so this timer is what closes it; without it the test
    // would hang. It fires inside the preview's own event loop.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            previas.insert(v);
            v->accept();
        }
    });
    espera.start();
    // The second click is queued before the first print starts and is delivered once that print
    // runs an event loop, which puts it in the middle of the printing.
    QTimer::singleShot(0, t, [t] { t->BtnMdImprimirClick(); });
    t->BtnMdImprimirClick();
    // The timer must stop before the next print, or it would go on closing previews that the
    // helper is meant to read.
    espera.stop();
    EXPECT_EQ(previas.size(), 1);
    // Afterwards the button prints again.
    EXPECT_NE(imprime(t, QString()), nullptr);
}


// A 40-character customer name prints whole, wrapped in its column, under a 30-character region
// and beside months of tens of millions.
TEST_F(RotatividadeRegionalTeste, ImpressaoComOsMaioresValores)
{
    // 19 letters, a space and 20 letters make 40 characters with a single place to wrap. W is
    // among the widest letters, so this is close to the worst case for the column.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 300"), {{"n", nome}});
    zv::db::executa(db(), QStringLiteral("UPDATE Regiao SET dsRegiao = :n WHERE cdRegiao = 1"), {{"n", QString(14, QLatin1Char('W')) + " " + QString(15, QLatin1Char('W'))}});
    // Every item gets the large price, so totals grow beyond the cells: ANA's two sales within the
    // period add up to 24.691.357,82.
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario = 12345678.91, cdPessoa = cdPessoa"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto m = imprime(t, QStringLiteral("rotatividade_regional_longos.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
    // The cut words are joined into one string so that a failure shows them in the message.
    EXPECT_EQ(zv::teste::palavrasCortadas(*m).join(QStringLiteral("; ")).toStdString(), "");
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
}
