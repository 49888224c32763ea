#include "TesteRelPagar.h"
#include "PreviaRelatorio.h"
#include "Zip.h"
#include "frame/store/NEGLoja.h"
#include "payables/pagar/PaginaRelPagar.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace zv::teste;

namespace {

// The print page of the payables screen as its menu item opens it, on March and April 2024.
class RelPagarTela : public TesteRelPagar {
protected:
    void abrePagina()
    {
        abre();
        ASSERT_NE(t, nullptr);
        pagina(t->PgControl, t->TbsRelatorio);
        t->DtInicial->setDate(QDate(2024, 3, 1));
        t->DtFinal->setDate(QDate(2024, 4, 30));
    }
    void TearDown() override
    {
        TPaginaRelPagar::arquivoExportacao() = {};
        TNEGLoja::defineAbridorPlanilha({});
        TesteRelPagar::TearDown();
    }
    QRadioButton* item(const char* nome) { return acha<QRadioButton>(t, u(nome)); }
    // Types a code into the filter's code box and leaves it.
    void codigo(const char* texto)
    {
        t->EdtNome->setFocus();
        processa();
        t->EdtNome->selectAll();
        digita(t->EdtNome, u(texto));
        w<QCheckBox>("chkbxObs")->setFocus();
        processa();
    }
    // Exports the report with the page's choices; the workbook written.
    QString exporta()
    {
        const QString arquivo = QDir(m_pasta.path()).filePath(u("pagar.xlsx"));
        QFile::remove(arquivo);
        TPaginaRelPagar::arquivoExportacao() = [arquivo] { return arquivo; };
        TNEGLoja::defineAbridorPlanilha([this](const QString& a) { m_aberto = a; });
        w<QCheckBox>("chkbxExcel")->setChecked(true);
        m_aberto.clear();
        clica(t->BtnMdImprimir);
        EXPECT_EQ(m_aberto, arquivo);
        return arquivo;
    }
    QTemporaryDir m_pasta;
    QString m_aberto;
};

// The page as it opens: its choices, defaults and captions.
TEST_F(RelPagarTela, PaginaAoAbrir)
{
    abrePagina();
    EXPECT_EQ(t->RgTipo->itens(), (QStringList{u("A Pagar e Pagas"), u("A Pagar"), u("Pagas"), u("Pagas com Nº Conta Bancária")}));
    EXPECT_EQ(t->RgTipo->ItemIndex(), 1);
    EXPECT_TRUE(t->RgTipo->isEnabled());
    EXPECT_EQ(t->RgFiltro->itens(), (QStringList{u("Nenhum |"), u("Credor / Fornecedor"), u("Grupo de Centro de Custo"),
                                                 u("Observação"), u("Cartão"), u("Banco")}));
    EXPECT_EQ(t->RGRelatorio->itens(), (QStringList{u("Data"), u("Credor ou Fornecedor"), u("Centro de Custo"), u("Fornecedor")}));
    EXPECT_EQ(t->RadioGroup2->ItemIndex(), 1);
    EXPECT_EQ(t->RGDocumentos->ItemIndex(), 2);
    EXPECT_TRUE(t->RGDocumentos->isVisible());
    EXPECT_TRUE(t->chkbxObs->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkbxExcel")->isChecked());
    EXPECT_TRUE(w<QCheckBox>("ckbComCartao")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("btnCentroCusto")->isFlat());
    EXPECT_EQ(w<QLabel>("LblCodigoFiltro")->text(), u("| Código"));
    EXPECT_EQ(w<QLabel>("LblDe")->text(), u("De")); // "De" ... "a" around the period
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    clica(item("RGOrdemItem1"));
    EXPECT_EQ(t->Label16->text(), u("Período de emissão"));
    // Any grouping but "Data" prints the plain name.
    clica(item("RadioGroup2Item0"));
    clica(item("RGRelatorioItem2"));
    EXPECT_EQ(t->RadioGroup2->ItemIndex(), 1);
    EXPECT_FALSE(t->RadioGroup2->isEnabled());
    clica(item("RGRelatorioItem0"));
    EXPECT_TRUE(t->RadioGroup2->isEnabled());
    foto(t, u("pagina_rel_pagar.png"));
}

// A user without tag 853 prints only what is still to pay.
TEST_F(RelPagarTela, SemPermissao853SoAPagar)
{
    p->show();
    t = abreItem<TFrmPagar>("MiPagar", 25, u("VNAEB"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->RgTipo->ItemIndex(), 1);
    EXPECT_FALSE(t->RgTipo->isEnabled());
}

// The creditor and group filters: the list, the code typed beside it found both ways, and the
// print refused while no code is given.
TEST_F(RelPagarTela, FiltrosPorCodigo)
{
    abrePagina();
    clica(item("RgFiltroItem1"));
    EXPECT_FALSE(w<QCheckBox>("ckbComCartao")->isEnabled());
    EXPECT_GE(t->CbxNome->findText(u("Credor Diversos | 22")), 0);
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Falta preencher campos da seleção do filtro!"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    codigo("21");
    EXPECT_EQ(t->CbxNome->currentText(), u("Fornecedor Beta | 21"));
    codigo("999");
    EXPECT_TRUE(t->EdtNome->text().isEmpty());
    EXPECT_TRUE(t->CbxNome->currentText().isEmpty());
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(u("Fornecedor Alfa | 20")));
    EXPECT_EQ(t->EdtNome->text(), u("20"));

    clica(item("RgFiltroItem2"));
    EXPECT_TRUE(t->EdtNome->text().isEmpty());
    codigo("1");
    EXPECT_EQ(t->CbxNome->currentText(), u("TRANSPORTE"));
    const auto m = previa([&] { clica(t->BtnMdImprimir); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRDBDocumento")), QStringList{u("4713-1/1")});
    EXPECT_EQ(m->textosDe(u("QRLabel14")), QStringList{u("Grupo de Centro de Custo -> TRANSPORTE")});
}

// The bank filter belongs to the bank-account print, whose choice resets the page's choices and
// locks the grouping on "Data"; printing then goes to the bank-account report.
TEST_F(RelPagarTela, PagasComContaBancaria)
{
    abrePagina();
    clica(item("RgFiltroItem5"));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_FALSE(t->CbxNome->isEnabled());

    clica(item("RGRelatorioItem1"));
    clica(item("RGDocumentosItem2"));
    clica(item("RgFiltroItem1"));
    clica(item("RgTipoItem3"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_TRUE(t->CbxNome->currentText().isEmpty());
    EXPECT_EQ(t->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(t->RGOrdem->ItemIndex(), 2);
    EXPECT_EQ(t->Label16->text(), u("Período de pagamento"));
    EXPECT_EQ(t->RGDocumentos->ItemIndex(), 0);
    EXPECT_EQ(t->RGRelatorio->ItemIndex(), 0);
    EXPECT_FALSE(t->RGRelatorio->isEnabled());
    clica(item("RgFiltroItem5"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 5);
    EXPECT_GE(t->CbxNome->findText(u("200 - COFRE")), 0);
    t->CbxNome->setCurrentIndex(t->CbxNome->findText(u("200 - COFRE")));
    EXPECT_EQ(t->EdtNome->text(), u("200"));
    foto(t, u("pagina_rel_pagar_contas_bancarias.png"));
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Não existem dados para esse período."));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    clica(item("RgTipoItem1"));
    EXPECT_TRUE(t->RGRelatorio->isEnabled());
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
}

// Grouped by cost centre: one group per cost type with the creditor in each row, the payables'
// titles and total caption; an observation typed with quotes matches nothing.
TEST_F(RelPagarTela, PreviaPorCentroDeCusto)
{
    abrePagina();
    clica(item("RgTipoItem0"));
    clica(item("RGRelatorioItem2"));
    const auto m = previa([&] { clica(t->BtnMdImprimir); }, u("rel_pagar_centro_custo.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr1")), (QStringList{u("Despesas gerais"), u("Fretes")}));
    EXPECT_EQ(m->textosDe(u("QRLblNome")).value(0), u("Fornecedor Alfa"));
    EXPECT_EQ(m->textosDe(u("QRLblTitulo")), QStringList{u("Relatório de Contas a Pagar")});
    EXPECT_EQ(m->textosDe(u("qrlblTotalPagarReceber")), QStringList{u("TOTAL A PAGAR")});
    EXPECT_EQ(m->textosDe(u("QrLblSubT")), QStringList{u("<< Abertas e Quitadas >>")});
    EXPECT_EQ(m->textosDe(u("QRLblDevedor")), QStringList{u("Credor")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());

    clica(item("RgFiltroItem3"));
    t->CbxNome->setEditText(u("x' or '1'='1"));
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Não existem dados para o relatório!"));
}

// The export by cost centre: the titles A1 to M1, one row per instalment, the sums of F, G, H and
// K under the last one, in the money format; without rows the titles alone.
TEST_F(RelPagarTela, ExportacaoPorCentroDeCusto)
{
    abrePagina();
    clica(item("RgTipoItem0"));
    clica(item("RGRelatorioItem2"));
    mensagens().limpa();
    const QString arquivo = exporta();
    EXPECT_TRUE(mensagens().registros().empty());
    zv::planilha::LeitorXlsx x(arquivo);
    QStringList titulos;
    for (int c = 1; c <= 13; ++c)
        titulos << x.texto(1, c);
    EXPECT_EQ(titulos, (QStringList{u("Código"), u("Nome"), u("Lançamento"), u("Documento"), u("Parcela"), u("Valor"),
                                    u("vlAmortizado"), u("Saldo"), u("dtVencimento"), u("dtPagamento"), u("vlDesconto"),
                                    u("CPF/CNPJ"), u("dsObservacao")}));
    QStringList documentos;
    for (int l = 2; l <= 6; ++l)
        documentos << x.texto(l, 4);
    EXPECT_EQ(documentos, (QStringList{u("4711-1/2"), u("4712-1/1"), u("4715-1/1"), u("4711-2/2"), u("4713-1/1")}));
    EXPECT_EQ(x.texto(2, 9), u(" 31/03/2024"));
    EXPECT_EQ(x.texto(2, 5), u("1 /2 ."));
    EXPECT_EQ(x.texto(3, 13), u("ALUGUEL DE MARÇO"));
    EXPECT_EQ(x.formula(7, 6), u("=SUM(F2:F6)"));
    EXPECT_EQ(x.formula(7, 7), u("=SUM(G2:G6)"));
    EXPECT_EQ(x.formula(7, 8), u("=SUM(H2:H6)"));
    EXPECT_EQ(x.formula(7, 11), u("=SUM(K2:K6)"));
    EXPECT_EQ(x.ultimaLinha(), 7);
    EXPECT_TRUE(leDoZip(arquivo, "xl/styles.xml").contains("formatCode=\"#,##0.00_);(R$ #,##0.00)\""));

    t->DtInicial->setDate(QDate(2023, 1, 1));
    t->DtFinal->setDate(QDate(2023, 1, 31));
    zv::planilha::LeitorXlsx vazia(exporta());
    EXPECT_EQ(vazia.texto(1, 1), u("Código"));
    EXPECT_EQ(vazia.ultimaLinha(), 1);
    EXPECT_TRUE(vazia.formula(2, 6).isEmpty());
}

// The cost centres of the report: the choice replaces the previous one and restricts the print;
// leaving the dialog without a choice prints every cost centre again.
TEST_F(RelPagarTela, CentrosDeCustoEscolhidos)
{
    abrePagina();
    auto* botao = w<QPushButton>("btnCentroCusto");
    auto responde = [](const char* marcar) {
        QTimer::singleShot(0, [marcar] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            if (marcar) {
                auto* lista = d->findChild<QListWidget*>(u("CheckListBox1"));
                ASSERT_NE(lista, nullptr);
                for (int i = 0; i < lista->count(); ++i)
                    if (lista->item(i)->text().contains(u(marcar)))
                        lista->item(i)->setCheckState(Qt::Checked);
            }
            d->findChild<QPushButton*>(marcar ? u("BtnConfirmar") : u("btnSair"))->click();
        });
    };
    responde("Fretes");
    clica(botao);
    EXPECT_EQ(t->listCentrosCustoSelecionados, u("24"));
    ASSERT_TRUE(t->listaCentrosCustoSelecionados.has_value());
    EXPECT_FALSE(botao->isFlat());
    auto m = previa([&] { clica(t->BtnMdImprimir); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRDBDocumento")), QStringList{u("4713-1/1")});

    responde(nullptr);
    clica(botao);
    EXPECT_FALSE(t->listaCentrosCustoSelecionados.has_value());
    EXPECT_TRUE(t->listCentrosCustoSelecionados.isEmpty());
    EXPECT_TRUE(botao->isFlat());
}

} // namespace
