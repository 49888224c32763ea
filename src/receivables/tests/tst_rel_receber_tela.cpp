#include "TesteRelReceber.h"
#include "PreviaRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/NEGLoja.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "receivables/RegistroReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/relatorios/PaginaRelReceber.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace zv::receber;
using namespace zv::teste;

namespace {

// The print page of the receivables screen as the menu opens it.
class PaginaRelReceber : public TesteRelReceber {
protected:
    void SetUp() override
    {
        TesteRelReceber::SetUp();
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        zv::receber::registraTelas();
        t = qobject_cast<TFrmReceber*>(CriaTela(u("MiReceber"), nullptr));
        ASSERT_NE(t, nullptr);
        t->mostra();
        processa();
        t->PgControl->setCurrentWidget(t->TbsRelatorio);
        processa();
        t->DtInicial->setDate(QDate(2024, 3, 1));
        t->DtFinal->setDate(QDate(2024, 3, 31));
    }
    void TearDown() override
    {
        delete t;
        processa();
        zv::receber::retiraGanchos();
        registraTela(u("MiReceber"), {});
        TNEGLoja::defineAbridorPlanilha({});
        TesteRelReceber::TearDown();
    }
    QRadioButton* item(const char* nome) { return acha<QRadioButton>(t, u(nome)); }
    TFrmReceber* t = nullptr;
};

// "&Imprimir" grouped by debtor previews one group per customer; the card documents come united
// with them while "com cartão" is ticked.
TEST_F(PaginaRelReceber, AgrupadoPorDevedorVisualiza)
{
    clica(item("RGRelatorioItem1"));
    const auto m = previa([&] { clica(t->BtnMdImprimir); }, u("rel_receber_tela.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr1")), (QStringList{u("ANA CLIENTE"), u("CARLOS CLIENTE"), u("VISA")}));
    EXPECT_EQ(m->textosDe(u("QrLblSubT")), QStringList{u("<< Em Aberto >>")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(t, u("pagina_rel_receber.png"));
}

// A filter that needs a value asks for it; the code typed beside the debtor finds its name; the
// export writes the report's rows and opens the file.
TEST_F(PaginaRelReceber, FiltroDevedorEExportacao)
{
    clica(item("RgFiltroItem1"));
    EXPECT_GE(t->CbxNome->findText(u("CARLOS CLIENTE | 12")), 0);
    EXPECT_FALSE(acha<QCheckBox>(t, u("ckbComCartao"))->isEnabled());
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Falta preencher campos da seleção do filtro!"));

    t->EdtNome->setFocus();
    processa();
    digita(t->EdtNome, u("12"));
    t->CbxNome->setFocus();
    processa();
    EXPECT_EQ(t->CbxNome->currentText(), u("CARLOS CLIENTE | 12"));
    EXPECT_EQ(t->EdtNome->text(), u("12"));

    const QString arquivo = QDir(m_tmp.path()).filePath(u("export.xlsx"));
    TPaginaRelReceber::arquivoExportacao() = [arquivo] { return arquivo; };
    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    acha<QCheckBox>(t, u("chkbxExcel"))->setChecked(true);
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_TRUE(mensagens().registros().empty()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(aberto, arquivo);
    zv::planilha::LeitorXlsx x(arquivo);
    EXPECT_EQ(x.texto(2, 2), u("CARLOS CLIENTE"));
    EXPECT_EQ(x.formula(3, 8), u("=SUM(H2:H2)"));
    TPaginaRelReceber::arquivoExportacao() = {};
}

// The bank filter belongs to the bank-account print; an empty period says so.
TEST_F(PaginaRelReceber, FiltroBancoEPeriodoVazio)
{
    clica(item("RgFiltroItem8"));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_FALSE(t->CbxNome->isEnabled());

    clica(item("RgTipoItem3"));
    clica(item("RgFiltroItem8"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 8);
    EXPECT_GE(t->CbxNome->findText(u("200 - COFRE")), 0);
    // Back to another print choice: the bank filter goes too.
    clica(item("RgTipoItem1"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_TRUE(t->RGRelatorio->isEnabled());

    t->DtInicial->setDate(QDate(2023, 1, 1));
    t->DtFinal->setDate(QDate(2023, 1, 31));
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Não existem dados para o relatório!"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
}

} // namespace
