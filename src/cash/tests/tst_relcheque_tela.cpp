// "&Imprimir" of the cheque registry: the list page prints the cheque list as the list shows it,
// the exchange page the exchanged cheques of its bank and period.
#include "PreviaRelatorio.h"
#include "TesteCheques.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

class RelChequeTela : public TesteCheques {};

TEST_F(RelChequeTela, ListaComoAListaMostraEPermissaoDeImpressao)
{
    cheque(1, 10, 341, QStringLiteral("000001"), "150,00", "A", Estacao);
    cheque(2, 11, 341, QStringLiteral("000002"), "80,00", "A", Estacao.addDays(1));
    cheque(3, 11, 341, QStringLiteral("000003"), "90,00", "A", Estacao, "D");
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    mensagens().responde({false, true});
    auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("relcheque_tela_lista.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblLan")), QStringList{QStringLiteral("Recebidos")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCheque")), (QStringList{QStringLiteral("000001"), QStringLiteral("000002")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{t->EdtTotal->text()});

    direito17(u'I', false);
    mensagens().limpa();
    EXPECT_EQ(zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso negado!"));
}

TEST_F(RelChequeTela, TrocadosDaPaginaDeTroca)
{
    TFrmCdCheque* t = abreCheques();
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    t->CbCdTroca->clear();
    EXPECT_EQ(zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("x.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o banco da troca dos cheques!"));

    t->CbCdTroca->setText(QStringLiteral("341"));
    t->EdtJuros->setText(QStringLiteral("2,00"));
    t->DtInicial->setDate(QDate(2026, 3, 1));
    t->DtFinal->setDate(QDate(2026, 3, 31));
    auto m = zv::teste::previa([t] { botao(t, "BtnMdImprimir")->click(); }, QStringLiteral("relcheque_tela_troca.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlTaxaJuros")), QStringList{QStringLiteral("Taxa de Juros: 2,00%")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")),
              QStringList{QStringLiteral("Relatório de cheques trocados no período de: 01/03/2026 a 31/03/2026")});
}

} // namespace
