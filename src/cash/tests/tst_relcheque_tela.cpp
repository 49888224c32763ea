// "&Imprimir" of the cheque registry: the list page prints the cheque list as the list shows it,
// the exchange page the exchanged cheques of its bank and period.
#include "PreviaRelatorio.h"
#include "TesteCheques.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// Presses the print button of the cheque registry screen and checks what comes out on paper. The
// page open at that moment decides the report, so each test selects its page before clicking; the
// filters, total, bank, rate and period are then taken from the widgets of that page. The list
// asks two questions while printing, and their answers must be queued before every click that is
// meant to print.
class RelChequeTela : public TesteCheques {};

TEST_F(RelChequeTela, ListaComoAListaMostraEPermissaoDeImpressao)
{
    cheque(1, 10, 341, QStringLiteral("000001"), "150,00", "A", Estacao);
    cheque(2, 11, 341, QStringLiteral("000002"), "80,00", "A", Estacao.addDays(1));
    // The only cheque passed with "D". The printout is headed "Recebidos", so 000003 must not be
    // among its numbers.
    cheque(3, 11, 341, QStringLiteral("000003"), "90,00", "A", Estacao, "D");
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    mensagens().responde({false, true});
    auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("relcheque_tela_lista.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblLan")), QStringList{QStringLiteral("Recebidos")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCheque")), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
    // Compared with the box on the screen rather than a fixed amount, as the two have to agree
    // here.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{t->EdtTotal->text()});

    // Takes away the print right. Clearing the messages first makes sure that the refusal read
    // below comes from this click.
    direito17(u'I', false);
    mensagens().limpa();
    EXPECT_EQ(zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso negado!"));
}

// The printed total is the sum of the printed cheques: the printed list filters by the typed text
// where the screen's list does not (a name under "Todos", a number under "Data para Depósito").
TEST_F(RelChequeTela, TotalImpressoEhASomaDosChequesImpressos)
{
    cheque(1, 10, 341, QStringLiteral("120001"), "150,00", "A", Estacao);
    cheque(2, 11, 341, QStringLiteral("340002"), "80,00", "A", Estacao.addDays(1));
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    struct Caso {
        int campo;
        const char* texto;
        const char* impresso;
        const char* total;
    };
    // Each case types a text that leaves one cheque on paper: "joao" in field 0 keeps 120001 with
    // 150,00, and "34" in field 5 keeps 340002 with 80,00.
    for (const Caso& c : {Caso{0, "joao", "120001", "150,00"}, Caso{5, "34", "340002", "80,00"}}) {
        SCOPED_TRACE(c.campo);
        t->CmbConsulta->setCurrentIndex(c.campo);
        t->edtConsulta->setText(QString::fromLatin1(c.texto));
        // click() toggles the box instead of setting it, so the result depends on the state it was
        // in. The assertion on 230,00, which is 150,00 + 80,00, confirms that the screen totals
        // both cheques before the print narrows them to one.
        t->CheckBox1->click();
        ASSERT_EQ(t->EdtTotal->text(), QStringLiteral("230,00"));
        mensagens().responde({false, true});
        auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png"));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCheque")), QStringList{QString::fromLatin1(c.impresso)});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{QString::fromLatin1(c.total)});
    }
    // Without "Mostrar Total" the list prints its total box as it stands.
    t->edtConsulta->setText(QStringLiteral("1"));
    // Guards the last check: the 0,00 expected below is the text of the total box, which holds
    // only while this option is off.
    ASSERT_FALSE(t->CheckBox1->isChecked());
    mensagens().responde({false, true});
    auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("0,00")});
}

TEST_F(RelChequeTela, TrocadosDaPaginaDeTroca)
{
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    // Empties the bank first, so the screen must pass on the same refusal as the print routine
    // called directly.
    t->CbCdTroca->clear();
    EXPECT_EQ(zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o banco da troca dos cheques!"));

    t->CbCdTroca->setText(QStringLiteral("341"));
    // The rate reaches the heading as typed, and the two dates set next form the period in the
    // title.
    t->EdtJuros->setText(QStringLiteral("2,00"));
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->DtFinal->setDate(QDate(2026, 3, 31));
    auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("relcheque_tela_troca.png"));
    // This test inserts no cheques of its own; the report must still be laid out with its title
    // and rate.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTaxaJuros")), QStringList{QStringLiteral("Taxa de Juros: 2,00%")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")),
              QStringList{QStringLiteral("Relatório de cheques trocados no período de: 01/03/2026 a 31/03/2026")});
}

} // namespace
