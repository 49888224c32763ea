// The price page "Composição de Preço" of the product screen, opened from its menu item.
#include "TesteCdProduto.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Transacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace zv::teste;

namespace {

class CdProdutoPreco : public TesteCdProduto {
protected:
    // The registries, an 18 % ICMS code "T3" and a zero-rate code "Z0"; product 30 priced 10,00
    // over a purchase price of 5,00 with other taxes 10 % and fixed cost 10 %, product 31 priced
    // 9,00 over 8,00 without taxes on the sale, product 32 without a supplier.
    TFrmCdProduto* abre()
    {
        cadastrosBasicos();
        aliquotasDeCusto();
        produto({30, QStringLiteral("MARTELO"),
                 {{QStringLiteral("vlPreco"), 10.0},
                  {QStringLiteral("vlAtacado"), 9.0},
                  {QStringLiteral("vlCompra"), 5.0},
                  {QStringLiteral("nrOutrosImpostos"), 10.0},
                  {QStringLiteral("nrCustoFixo"), 10.0},
                  {QStringLiteral("cdClassificacaoFiscal"), 1},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("T3")}}});
        produto({31, QStringLiteral("SERROTE"),
                 {{QStringLiteral("vlPreco"), 9.0},
                  {QStringLiteral("vlAtacado"), 8.5},
                  {QStringLiteral("vlCompra"), 8.0},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")}}});
        produto({32, QStringLiteral("TRENA"),
                 {{QStringLiteral("vlPreco"), 9.0},
                  {QStringLiteral("vlCompra"), 8.0},
                  {QStringLiteral("cdPessoa"), QVariant()},
                  {QStringLiteral("dsCodTributacao"), QStringLiteral("Z0")}}});
        TFrmCdProduto* t = abreProdutos();
        if (!t)
            return nullptr;
        listaJa(t, QStringLiteral("3"));
        return t;
    }

    // The product shown on the price page, opened for a change.
    void alteraNaPaginaDePrecos(TFrmCdProduto* t, int codigo)
    {
        mostra(t, codigo);
        clica(t->BtnMdAlterar);
        t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
        processa();
    }

    // Types the text into the field and leaves it, as the user does, for a field that does
    // nothing when it is left.
    void digitaESai(TFrmCdProduto* t, QLineEdit* campo, const QString& texto)
    {
        QWidget* proximo = t->edtPromocaoVarejo;
        campo->setFocus();
        processa();
        campo->selectAll();
        digita(campo, texto);
        proximo->setFocus();
        processa();
    }
};

// New price decimals saved while the screen is open reach it without a new opening.
TEST_F(CdProdutoPreco, CasasDecimaisNovasChegamATelaAberta)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->configuracao().CasasPreco, 2);
    {
        zv::db::Transacao tr(db());
        zv::configuracao::gravaColuna(db(), QStringLiteral("CasasPreco"), 3);
        tr.confirma();
    }
    ConfiguracaoLoja().carrega(db());
    processa();
    EXPECT_EQ(t->configuracao().CasasPreco, 3);
}

// The check: price 10,00 over an acquisition cost of 5,00, other taxes 10 %, fixed cost
// 10 % and an ICMS debit of 1,80 show a final cost of 8,30, margin 20,48 % and markup 17,00 % when
// the product is loaded and again when the retail price is typed.
TEST_F(CdProdutoPreco, MargemEMarkupPeloPrecoDeVenda)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 30);
    const auto confere = [t](const char* quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(t->LblAquisicao->text(), QStringLiteral("5,00"));
        EXPECT_EQ(t->LblOutrosImpostos->text(), QStringLiteral("1,00"));
        EXPECT_EQ(t->LblCustoFixo->text(), QStringLiteral("0,50"));
        EXPECT_EQ(t->LblIcmsC02->text(), QStringLiteral("1,80"));
        EXPECT_EQ(t->LblCustoFinal->text(), QStringLiteral("8,30"));
        EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("20,48"));
        EXPECT_EQ(t->LblMargem->text(), QStringLiteral("1,700"));
        EXPECT_EQ(t->EdtMarkup->text(), QStringLiteral("17,00"));
    };
    confere("carga");
    EXPECT_EQ(t->Label28->text(), QStringLiteral("( - )"));
    EXPECT_EQ(t->lblAliqDebPisCofins->text(), QStringLiteral("9,25"));

    clica(t->BtnMdAlterar);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
    t->EdtDescricao->setText(QStringLiteral("MARTELO DE UNHA"));
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    EXPECT_EQ(t->Edit1->text(), QStringLiteral("30"));
    EXPECT_EQ(t->Edit2->text(), QStringLiteral("MARTELO DE UNHA")) << "the heading follows the General page";
    digitaESai(t, t->EdtValor, QStringLiteral("12"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("12,00"));
    EXPECT_EQ(t->LblCustoFinal->text(), QStringLiteral("8,86"));
    digitaESai(t, t->EdtValor, QStringLiteral("10"));
    confere("preço digitado");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O preço de venda deste produto é menor que o preço "
                                                               "sugerido!")})
        << "10,00 is below the 12,00 shown before";
    foto(t, QStringLiteral("cdproduto_pagina_precos.png"));
}

// A product priced 10,00 over a final cost of 8,00 shows the margin 25,00.
TEST_F(CdProdutoPreco, MargemSobreOCustoFinalNaCarga)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("UPDATE Produto SET vlPreco = 10 WHERE cdProduto = 31"));
    t->lista->AtualizaQryConsulta();
    processa();
    mostra(t, 31);
    EXPECT_EQ(t->LblCustoFinal->text(), QStringLiteral("8,00"));
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("25,00"));
    EXPECT_EQ(t->LblMargem->text(), QStringLiteral("2,000"));
    EXPECT_EQ(t->EdtMarkup->text(), QStringLiteral("20,00"));
}

// Leaving the margin or the markup works the suggested price out and checks the current price;
// letters never reach the value fields.
TEST_F(CdProdutoPreco, MargemEMarkupDigitados)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    alteraNaPaginaDePrecos(t, 31);
    mensagens().limpa();

    digitaESai(t, t->EdtMargem, QStringLiteral("25a"));
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("25,00"));
    EXPECT_EQ(t->LblPrecoSugerido->text(), QStringLiteral("10,000"));
    EXPECT_EQ(t->EdtMarkup->text(), QStringLiteral("20,00"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("9,00")) << "a product being changed keeps its price";
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O preço de venda deste produto é menor que o valor sugerido pelo sistema!")});

    mensagens().limpa();
    digitaESai(t, t->EdtMarkup, QStringLiteral("50"));
    EXPECT_EQ(t->EdtMarkup->text(), QStringLiteral("50,00"));
    EXPECT_EQ(t->LblPrecoSugerido->text(), QStringLiteral("16,000"));
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("100,00"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O preço de venda deste produto é menor que o valor sugerido pelo sistema!")});

    mensagens().limpa();
    digitaESai(t, t->EdtMargem_A, QStringLiteral("10"));
    EXPECT_EQ(t->LblPrecoSugerido_A->text(), QStringLiteral("8,800"));
    EXPECT_EQ(t->EdtMarkup_A->text(), QStringLiteral("9,09"));

    // Browsing: the fields are locked and leaving them changes nothing.
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("12,50"));
    t->EdtMargem->setText(QStringLiteral("40"));
    t->EdtMargem->setFocus();
    processa();
    t->EdtMarkup->setFocus();
    processa();
    EXPECT_EQ(t->EdtMargem->text(), QStringLiteral("40"));
    EXPECT_EQ(t->LblPrecoSugerido->text(), QStringLiteral("9,000"));
}

// Without a supplier the cost cannot be worked out: the user is sent to the supplier field.
TEST_F(CdProdutoPreco, SemFornecedorVoltaParaOFornecedor)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    const QString aviso = QStringLiteral("Para calcular o custo dos produtos você deverá primeiro selecionar um fornecedor!");
    alteraNaPaginaDePrecos(t, 32);
    EXPECT_EQ(mensagens().ultimo(), aviso) << "the load works the cost out too";
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    t->EdtMargem->setFocus();
    processa();
    mensagens().limpa();
    digitaESai(t, t->EdtMargem, QStringLiteral("30"));
    EXPECT_EQ(mensagens().textos(), QStringList{aviso});
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), TFrmCdProduto::Geral);
    EXPECT_EQ(QApplication::focusWidget(), t->CbxCdFornecedor);
}

// The substitution MVA field that the ICMS situation shows; an empty retained MVA takes the
// product's stored MVA. A wholesaler has the substitute MVA check box.
TEST_F(CdProdutoPreco, CamposDeMvaPelaSituacao)
{
    EstadoLogin().atacadista = QStringLiteral("S");
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = '060', MVAST = 35, MVASTRET = 0 WHERE cdProduto = 30"));
    sql(QStringLiteral("UPDATE Produto SET MVAST = 20, FlagMvast = 'S' WHERE cdProduto = 31"));
    t->lista->AtualizaQryConsulta();
    processa();
    mostra(t, 30);
    EXPECT_FALSE(t->EdtMVASTRET->isHidden());
    EXPECT_FALSE(t->lblMVA->isHidden());
    EXPECT_TRUE(t->EdtMVAST->isHidden());
    EXPECT_TRUE(t->lblMVAST->isHidden());
    EXPECT_EQ(t->EdtMVASTRET->text(), QStringLiteral("35,00"));
    EXPECT_EQ(t->Label28->text(), QStringLiteral("(=)"));
    EXPECT_EQ(t->LblIcmsC02->text(), QStringLiteral("0,00")) << "no ICMS debit when it was withheld";

    // "000" with the substitute MVA ticked: the substitute MVA shows; unticking hides it.
    alteraNaPaginaDePrecos(t, 31);
    EXPECT_TRUE(t->CkbMVAST->isChecked());
    EXPECT_FALSE(t->EdtMVAST->isHidden());
    EXPECT_TRUE(t->EdtMVASTRET->isHidden());
    EXPECT_EQ(t->EdtMVAST->text(), QStringLiteral("20,00"));
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    clica(t->CkbMVAST);
    EXPECT_TRUE(t->EdtMVAST->isHidden());
    EXPECT_FALSE(t->Edt_IcmsSub->isReadOnly());
}

// The price fields' hints tell who changed each price last, and when.
TEST_F(CdProdutoPreco, HistoricoDosPrecosNasDicas)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    sql(QStringLiteral("INSERT INTO AlteracaoPreco (cdProduto, dtAlteracaoVarejo, cdPessoaVarejo, dtAlteracaoAtacado, "
                       "cdPessoaAtacado) VALUES (30, :v, 100, :a, 200)"),
        {{"v", QDateTime(QDate(2026, 3, 2), QTime(10, 15))}, {"a", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    mostra(t, 30);
    EXPECT_EQ(t->EdtValor->toolTip(),
              QStringLiteral("Preco de venda para o varejo. Alterado em 02/03/2026 10:15:00 por DISTRIBUIDORA SOL"));
    EXPECT_EQ(t->edtValorNovo->toolTip(), t->EdtValor->toolTip());
    EXPECT_EQ(t->EdtVlatacado->toolTip(),
              QStringLiteral("Preco de venda para o atacado. Alterado em 05/03/2026 por FABRICA LUA"));
    EXPECT_EQ(t->EdtValCompra->toolTip(), QStringLiteral("Preco de compra. Alterado em  por "));
    EXPECT_EQ(t->pgPreco->NomePessoaAlteracao(200), QStringLiteral("FABRICA LUA"));
    EXPECT_EQ(t->pgPreco->NomePessoaAlteracao(999), QString());
}

// Each figure of the composition tells what it is in its hint, before and after a product is shown;
// the retail price's own hint gives way to who changed it last.
TEST_F(CdProdutoPreco, DicasDaComposicao)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    const std::pair<QWidget*, const char*> dicas[] = {
        {t->EdtIcms, "Alíquota de crédito de ICMS (%)"},
        {t->LblIcms, "Crédito de ICMS (R$)"},
        {t->EdtIpi, "Aliquota de IPI de compra (%)"},
        {t->LblIpi, "Valor do IPI (R$)"},
        {t->LblCompraIpi, "Valor do produto mais o IPI (R$)"},
        {t->EdtFrete, "Frete pago por este produto em R$"},
        {t->LblFrete, "Porcentagem do frete"},
        {t->LblIcmsFrete, "Crédito do icms sobre o frete (R$)"},
        {t->LblAquisicao, "Preço de custo do produto no ato da compra"},
        {t->LblIcmsC01, "Alíquota de ICMS de débito."},
        {t->LblIcmsC02, "Débito de ICMS, preço varejo."},
        {t->LblIcmsC02_A, "Débito de ICMS, preço atacado."},
        {t->lblvIpiVarejo, "Débito de IPI, preço varejo."},
        {t->LblCustoFinal, "Custo final do produto com os impostos sobre preço de varejo."},
        {t->LblPrecoSugerido, "Preço sugerido pelo sistema para venda deste produto em R$"},
        {t->EdtRedIcmComp, "Percentual de redução da aliquota de Icms de crédito em %"},
        {t->EdtCustoFixo, "Custo Fixo e Variável"},
        {t->LblCustoFixo, "Custo Fixo e Variável"},
        {t->EdtMarkup, "Markup em % (lucro real)"},
        {t->EdtMarkup_A, "Markup em % (lucro real)"},
        {t->edtAliqCredPisCofins, "Alíquota de crédito do PIS + COFINS (%). Permitido somente para o regime de Lucro Real."},
        {t->edtPrecoMaxConsumidor, "Preço máximo ao consumidor"},
    };
    const auto confere = [&] {
        for (const auto& [campo, dica] : dicas)
            EXPECT_EQ(campo->toolTip(), QString::fromUtf8(dica)) << campo->objectName().toStdString();
    };
    confere();
    EXPECT_EQ(t->EdtValor->toolTip(), QStringLiteral("Preco de venda praticado no produto para o varejo"));
    mostra(t, 30);
    confere();
    EXPECT_TRUE(t->EdtValor->toolTip().startsWith(QStringLiteral("Preco de venda para o varejo. Alterado em ")));
}

// The price and tax pages name their fields with the store's own captions, read from the label
// that stands over each field.
TEST_F(CdProdutoPreco, RotulosDasPaginasDePrecoETributos)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    const auto rotulo = [t](QWidget* campo) {
        for (QLabel* l : t->findChildren<QLabel*>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    const std::pair<QWidget*, const char*> rotulos[] = {
        {t->EdtValCompra, "Preço de Compra"},
        {t->DtCompra, "Ultima Entrada"},
        {t->Edt_IcmsSub, "ICMS Substituto"},
        {t->edtCest, "Código CEST"},
        {t->CbxTributacao, "Cód Alíquota"},
        {t->EdtReducao, "Redução%"},
        {t->edtCdControleFCI, "Código FCI"},
        {t->edtPrecoMaxConsumidor, "P.M.C."},
        {t->EdtAnvisa, "ANVISA"},
    };
    for (const auto& [campo, texto] : rotulos)
        EXPECT_EQ(rotulo(campo), QString::fromUtf8(texto)) << campo->objectName().toStdString();
    EXPECT_EQ(t->ckbFundoCombatePobreza->text(), QStringLiteral("Calcular Fundo de Combate a Pobreza (FCP)"));
    // Outside a wholesaler the box is hidden with its own caption; a wholesaler's reads "CPF".
    EXPECT_EQ(t->CkbMVAST->text(), QStringLiteral("MVAST"));
}

// The normalisations of the page's fields when they are left; a purchase-ICMS reduction outside 0
// to 100 is refused and keeps the focus.
TEST_F(CdProdutoPreco, SaidaDosCamposDaPagina)
{
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    alteraNaPaginaDePrecos(t, 31);
    confereSaidas(t, {
        {t->EdtIcms, preco(&zv::cadprodutos::PaginaPreco::EdtIcmsExit), "", "0,00"},
        {t->EdtIpi, preco(&zv::cadprodutos::PaginaPreco::EdtIpiExit), "2,5", "2,50"},
        {t->EdtFrete, preco(&zv::cadprodutos::PaginaPreco::EdtFreteExit), "", "0,00"},
        {t->EdtCustoFixo, preco(&zv::cadprodutos::PaginaPreco::EdtCustoFixoExit), "1,005", "1,01"},
        {t->EdtCustoMedio, preco(&zv::cadprodutos::PaginaPreco::EdtCustoMedioExit), " ", "0,00"},
        {t->EdtVlCustoAvulso, preco(&zv::cadprodutos::PaginaPreco::EdtVlCustoAvulsoExit), "", "0,00"},
        {t->EdtMVAST, preco(&zv::cadprodutos::PaginaPreco::EdtMVASTExit), "", "0,00"},
        {t->EdtMVASTRET, preco(&zv::cadprodutos::PaginaPreco::EdtMVASTRETExit), "7,5", "7,50"},
        {t->EdtMarkup_A, preco(&zv::cadprodutos::PaginaPreco::EdtMarkup_AExit), "", "0,00"},
        {t->edtValorNovo, preco(&zv::cadprodutos::PaginaPreco::edtValorNovoExit), "-2", "0,00"},
        {t->EdtRedIcmComp, preco(&zv::cadprodutos::PaginaPreco::EdtRedIcmCompExit), "100", "100,00"},
    });
    EXPECT_EQ(t->LblIpi->text(), QStringLiteral("0,20")) << "the IPI rate left recomputes the purchase side";

    mensagens().limpa();
    digitaESai(t, t->EdtRedIcmComp, QStringLiteral("120"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Valor não valido. Digite um valor entre 0 e 100!")});
    EXPECT_EQ(t->EdtRedIcmComp->text(), QStringLiteral("0,00"));
    EXPECT_EQ(QApplication::focusWidget(), t->EdtRedIcmComp);
}

} // namespace
