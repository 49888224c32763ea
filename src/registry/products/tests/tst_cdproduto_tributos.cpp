// The tax page of the product screen: rate code, product/service switch, tax situation,
// substitution rate, IPI look-ups, the NCM key and exit, the medicine fields.
#include "TesteCdProduto.h"
#include "products/tela/ConsultaImpFederais.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/comum/NumeroTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

using namespace zv::teste;

namespace {

const QString Icms = QStringLiteral("Alí ICMS%");
const QString Iss = QStringLiteral("Alí ISS%");

// Chooses an item of a combo as the user does; the screen hears the choice.
void escolheExato(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto, Qt::MatchExactly);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    processa();
}

class CdProdutoTributos : public TesteCdProduto {
protected:
    // Goods 12 with its unit, packaging, shelf, weights and quantities (CST 000 or, under the
    // Simples, CSOSN 0102), IPI code "05" and IPI situation "50"; the service codes and the IPI
    // tables.
    void catalogo(const QString& situacao = QStringLiteral("000"))
    {
        cadastrosBasicos();
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql(QStringLiteral("DELETE FROM CodigoStIPI"));
        sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('041', 'Não tributada'), "
                           "('0400', 'Não tributada pelo Simples Nacional')"));
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade) VALUES ('CX', 'Caixa')"));
        sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor) VALUES ('05', 5), ('10', 12.5)"));
        sql(QStringLiteral("INSERT INTO CodigoStIPI (dsStIPI, dsDescricao) VALUES ('01', 'Entrada tributada com alíquota "
                           "zero'), ('50', 'Saída tributada'), ('53', 'Saída não tributada')"));
        produto({12, QStringLiteral("PARAFUSO 3MM"),
                 {{QStringLiteral("cdClassificacaoFiscal"), 1},
                  {QStringLiteral("dsSituacaoTributaria"), situacao},
                  {QStringLiteral("dsEmbalagem"), QStringLiteral("CX 100")},
                  {QStringLiteral("dsPrateleira"), QStringLiteral("A1")},
                  {QStringLiteral("nrPeso"), 1.5},
                  {QStringLiteral("nrPesoBruto"), 1.75},
                  {QStringLiteral("vlCustoMedio"), 4.2},
                  {QStringLiteral("nrQtdMinima"), 2.0},
                  {QStringLiteral("nrQtdMaxima"), 40.0},
                  {QStringLiteral("nrQtdreal"), 3.0},
                  {QStringLiteral("nrQtdContab"), 14.5},
                  {QStringLiteral("cdIPI"), QStringLiteral("05")},
                  {QStringLiteral("dsStIPI"), QStringLiteral("50")}}});
        produto({13, QStringLiteral("ARRUELA"), {{QStringLiteral("cdClassificacaoFiscal"), 2}}});
        produto({77, QStringLiteral("INSTALACAO"),
                 {{QStringLiteral("dsCodTributacao"), QStringLiteral("S1")}, {QStringLiteral("cdClassificacaoFiscal"), 5}}});
    }

    // The ten goods values of "Geral": unit, packaging, shelf, weights, average cost, quantities.
    static QStringList mercadoria(TFrmCdProduto* t)
    {
        QStringList r{t->EdtUnd->currentText()};
        for (QLineEdit* e : campos(t))
            r << e->text();
        return r;
    }
    static std::vector<QLineEdit*> campos(TFrmCdProduto* t)
    {
        return {t->EdtEmbalagem, t->EdtPrateleira, t->EdtPeso,      t->EdtPesoBruto, t->EdtCustoMedio,
                t->EdtQtdMinima, t->EdtQtdMaxima,  t->EdtQtdReal, t->EdtQtdContabil};
    }
    static void esperaHabilitados(TFrmCdProduto* t, bool habilitados)
    {
        for (QLineEdit* e : campos(t))
            EXPECT_EQ(e->isEnabled(), habilitados) << e->objectName().toStdString();
        EXPECT_EQ(t->CbxST->isEnabled(), habilitados);
        EXPECT_TRUE(t->EdtUnd->isEnabled()) << "the unit stays open";
    }

    void servicoEVolta(const QString& regime, const QString& situacao, const QString& situacaoServico,
                       const QString& descricaoServico);

    // Leaves a field as the user does: the focus goes to it, then to the next one.
    static void sai(QWidget* campo, QWidget* proximo)
    {
        campo->setFocus(Qt::TabFocusReason);
        processa();
        EXPECT_TRUE(campo->hasFocus()) << campo->objectName().toStdString();
        proximo->setFocus(Qt::TabFocusReason);
        processa();
    }
};

// A service code turns the goods into a service (unit "SER", no packaging, quantities 1000,
// situation "041" or "0400", goods fields closed); an ICMS code brings every value back.
void CdProdutoTributos::servicoEVolta(const QString& regime, const QString& situacao, const QString& situacaoServico,
                                      const QString& descricaoServico)
{
    EstadoLogin().tpEmpresa = regime;
    catalogo(situacao);
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    // Weights with three decimals, quantities with the configured two.
    const QStringList antes{QStringLiteral("UN"),    QStringLiteral("CX 100"), QStringLiteral("A1"),
                            QStringLiteral("1,500"), QStringLiteral("1,750"),  QStringLiteral("4,20"),
                            QStringLiteral("2,00"),  QStringLiteral("40,00"),  QStringLiteral("3,00"),
                            QStringLiteral("14,50")};
    ASSERT_EQ(mercadoria(t), antes);
    ASSERT_EQ(t->CbxST->currentText(), situacao);

    mensagens().limpa();
    escolheExato(t->CbxTributacao, QStringLiteral("S1"));
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->Label13->text(), Iss);
    EXPECT_EQ(t->EdtValorImposto->text(), QStringLiteral("5,00"));
    EXPECT_EQ(t->LblIcmsC01->text(), QStringLiteral("5,00"));
    EXPECT_EQ(mercadoria(t), (QStringList{QStringLiteral("SER"), QString(), QString(), QStringLiteral("0,00"),
                                          QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                          QStringLiteral("0,00"), QStringLiteral("1000,00"), QStringLiteral("1000,00")}));
    EXPECT_EQ(t->CbxST->currentText(), situacaoServico);
    EXPECT_EQ(t->EditDescricaoCST->text(), descricaoServico);
    EXPECT_EQ(t->EdtMercosul->toolTip(), QStringLiteral("NCM do serviço"));
    esperaHabilitados(t, false);

    escolheExato(t->CbxTributacao, QStringLiteral("T2"));
    EXPECT_EQ(t->Label13->text(), Icms);
    EXPECT_EQ(t->EdtValorImposto->text(), QStringLiteral("12,00"));
    EXPECT_EQ(t->EdtReducao->text(), QStringLiteral("33,3333"));
    EXPECT_EQ(t->LblIcmsC01->text(), QStringLiteral("8,00")) << "the reduced rate is the debit rate";
    EXPECT_EQ(mercadoria(t), antes);
    EXPECT_EQ(t->CbxST->currentText(), situacao);
    EXPECT_EQ(t->EdtMercosul->toolTip(), QStringLiteral("NCM do produto"));
    esperaHabilitados(t, true);
}

TEST_F(CdProdutoTributos, ServicoEVoltaAMercadoria)
{
    servicoEVolta(QStringLiteral("N"), QStringLiteral("000"), QStringLiteral("041"), QStringLiteral("Não tributada"));
}

TEST_F(CdProdutoTributos, ServicoEVoltaAMercadoriaNoSimples)
{
    servicoEVolta(QStringLiteral("S"), QStringLiteral("0102"), QStringLiteral("0400"),
                  QStringLiteral("Não tributada pelo Simples Nacional"));
}

// After a service and back, what the user types keeps when he picks another goods code: the
// values kept for the service are put back once, on leaving the service.
TEST_F(CdProdutoTributos, OutroCodigoDeMercadoriaDepoisDoServicoMantemODigitado)
{
    catalogo();
    aliquotasDeCusto();
    sql(QStringLiteral("UPDATE Produto SET vlCompra = 1, vlPreco = 10, vlPrecoNovo = 10, vlAtacado = 9, vlAtacadoNovo = 9, "
                       "dsProdutoNota = 'PARAFUSO 3MM' WHERE cdProduto = 12"));
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    escolheExato(t->CbxTributacao, QStringLiteral("S1"));
    escolheExato(t->CbxTributacao, QStringLiteral("T3"));
    ASSERT_EQ(t->CbxST->currentText(), QStringLiteral("000"));
    escolheExato(t->CbxST, QStringLiteral("060"));
    t->EdtPeso->setText(QStringLiteral("2,500"));
    t->EdtEmbalagem->setText(QStringLiteral("CX 200"));
    escolheExato(t->CbxTributacao, QStringLiteral("Z0"));
    EXPECT_EQ(t->CbxST->currentText(), QStringLiteral("060"));
    EXPECT_EQ(t->EdtPeso->text(), QStringLiteral("2,500"));
    EXPECT_EQ(t->EdtEmbalagem->text(), QStringLiteral("CX 200"));
    mensagens().responde({true, true, true});
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_EQ(um(QStringLiteral("SELECT dsSituacaoTributaria || '|' || dsEmbalagem FROM Produto WHERE cdProduto = 12")).toString(),
              QStringLiteral("060|CX 200"))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrPeso FROM Produto WHERE cdProduto = 12")).toDouble(), 2.5);
}

// A new product keeps nothing when it becomes a service: back to goods, the ten fields show the
// cleared values and the service's situation stays (no situation was kept).
TEST_F(CdProdutoTributos, NovoProdutoServicoEVolta)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    mensagens().responde({false});
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    t->EdtPeso->setText(QStringLiteral("2,00"));
    escolheExato(t->CbxTributacao, QStringLiteral("S1"));
    EXPECT_EQ(t->EdtUnd->currentText(), QStringLiteral("SER"));
    EXPECT_EQ(t->CbxST->currentText(), QStringLiteral("041"));
    escolheExato(t->CbxTributacao, QStringLiteral("T1"));
    EXPECT_EQ(mercadoria(t), (QStringList{QString(), QString(), QString(), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                          QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                                          QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(t->CbxST->currentText(), QStringLiteral("041"));
    esperaHabilitados(t, true);
}

// A new product copied from a similar one keeps the goods values it copied when the rate code
// is worked out again.
TEST_F(CdProdutoTributos, NovoProdutoSemelhanteMantemMercadoria)
{
    catalogo();
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    const QStringList copiados = mercadoria(t);
    mensagens().responde({true});
    clica(t->BtnMdNovo);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    QStringList esperado = copiados;
    esperado[8] = esperado[9] = QStringLiteral("0,000"); // the copy starts without stock
    EXPECT_EQ(mercadoria(t), esperado);
    escolheExato(t->CbxTributacao, QStringLiteral("T1"));
    EXPECT_EQ(mercadoria(t), esperado);
}

// Goods shown after a service open their goods fields for a change again.
TEST_F(CdProdutoTributos, MercadoriaDepoisDeServico)
{
    catalogo();
    TFrmCdProduto* t = mostrando(77);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Label13->text(), Iss);
    EXPECT_EQ(t->EdtUnd->currentText(), QStringLiteral("SER"));
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    listaPorCodigo(t, QStringLiteral("12"));
    mostra(t, 12);
    ASSERT_EQ(t->Label13->text(), Icms);
    clica(t->BtnMdAlterar);
    esperaHabilitados(t, true);
    EXPECT_FALSE(t->EdtPeso->isReadOnly());
}

// A rate code that is no longer in the rate table empties the rates and says so; the product is
// not turned into a service (the table's first row, "II", is an exempt code of another kind).
TEST_F(CdProdutoTributos, CodigoDeAliquotaForaDaTabela)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    const QStringList antes = mercadoria(t);
    ASSERT_EQ(t->EdtValorImposto->text(), QStringLiteral("20,00"));
    sql(QStringLiteral("DELETE FROM Aliquotas WHERE dsCodTributacao = 'T2'"));
    mensagens().limpa();
    escolheExato(t->CbxTributacao, QStringLiteral("T2"));
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O código de alíquota \"T2\" não está cadastrado nas alíquotas. Escolha outro "
                                         "código.")});
    EXPECT_EQ(t->EdtValorImposto->text(), QString());
    EXPECT_EQ(t->EdtReducao->text(), QString());
    EXPECT_EQ(zv::cadprodutos::numero(t->LblIcmsC01->text()), 0.0);
    EXPECT_EQ(t->Label13->text(), Icms);
    EXPECT_EQ(mercadoria(t), antes);
    EXPECT_EQ(t->CbxST->currentText(), QStringLiteral("000"));
    esperaHabilitados(t, true);
}

// Leaving the substitution rate: situations "060" and "0500" take it silently, any other one asks
// whether to zero it. Leaving the maximum price and ANVISA fields rewrites them.
TEST_F(CdProdutoTributos, SaidasDosCampos)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    const QString pergunta = QStringLiteral("Não existe alíquota de ICMS Substituto para CSOSN ou CST diferentes de 60 ou "
                                            "500.\n\nDeseja zerar esse campo?");
    struct Caso {
        const char* situacao;
        const char* digitado;
        bool perguntado;
        bool zera;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"060", "5", false, false, "5,00"},   {"000", "5", true, true, "0,00"},  {"000", "5", true, false, "5,00"},
        {"041", "4,5", true, true, "0,00"},   {"000", "0", false, false, "0,00"}, {"000", "", false, false, "0,00"},
    };
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " '" + c.digitado + "'");
        escolheExato(t->CbxST, QString::fromLatin1(c.situacao));
        t->Edt_IcmsSub->setText(QString::fromUtf8(c.digitado));
        mensagens().limpa();
        if (c.perguntado)
            mensagens().responde({c.zera});
        sai(t->Edt_IcmsSub, t->EdtFrete);
        EXPECT_EQ(mensagens().textos(), c.perguntado ? QStringList{pergunta} : QStringList());
        EXPECT_EQ(t->Edt_IcmsSub->text(), QString::fromLatin1(c.mostrado));
    }

    confereSaidas(t, {
        {t->edtPrecoMaxConsumidor, tributos(&zv::cadprodutos::PaginaTributos::edtPrecoMaxConsumidorExit), "12,3", "12,30"},
        {t->EdtAnvisa, tributos(&zv::cadprodutos::PaginaTributos::EdtAnvisaExit), "123", "0000000000123"},
        {t->EdtAnvisa, tributos(&zv::cadprodutos::PaginaTributos::EdtAnvisaExit), "1234567890123", "1234567890123"},
        {t->EdtAnvisa, tributos(&zv::cadprodutos::PaginaTributos::EdtAnvisaExit), "ISENTO", "ISENTO"},
        {t->EdtAnvisa, tributos(&zv::cadprodutos::PaginaTributos::EdtAnvisaExit), "", ""},
    });

    // The ANVISA code takes digits only.
    t->EdtAnvisa->clear();
    for (QChar c : QStringLiteral("1a2-3"))
        tecla(t->EdtAnvisa, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(t->EdtAnvisa->text(), QStringLiteral("123"));

    // Browsing leaves the rate as it is.
    clica(t->BtnMdCancelar);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    t->Edt_IcmsSub->setText(QStringLiteral("7"));
    mensagens().limpa();
    sai(t->Edt_IcmsSub, t->EdtFrete);
    EXPECT_EQ(t->Edt_IcmsSub->text(), QStringLiteral("7"));
    EXPECT_EQ(mensagens().textos(), QStringList());
}

// Under the Simples the CSOSN "0500" takes a substitution rate silently.
TEST_F(CdProdutoTributos, SimplesAceitaSubstituicaoCom0500)
{
    EstadoLogin().tpEmpresa = QStringLiteral("S");
    catalogo(QStringLiteral("0500"));
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->CbxST->currentText(), QStringLiteral("0500"));
    t->Edt_IcmsSub->setText(QStringLiteral("18"));
    mensagens().limpa();
    t->pgTributos->Edt_IcmsSubExit();
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->Edt_IcmsSub->text(), QStringLiteral("18,00"));
}

// The tax situation shows its description; the IPI code its rate (the blank code "0,00", none an
// empty rate) and the IPI situation its description. The IPI lists take no typed keys.
TEST_F(CdProdutoTributos, SituacaoEIpi)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->EdtValorIPI->text(), QStringLiteral("5,00")) << "the load looks the product's IPI code up";
    EXPECT_EQ(t->lblpIpi->text(), QStringLiteral("5,00"));
    EXPECT_EQ(t->EdtStIPI->text(), QStringLiteral("Saída tributada"));
    QStringList situacoes;
    for (int i = 0; i < t->CbxSitIPI->count(); ++i)
        situacoes << t->CbxSitIPI->itemText(i);
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("50"), QStringLiteral("53"), QString()}));

    // The situation list shows each code beside its text; the box keeps the bare code.
    QStringList listadas;
    for (int i = 0; i < t->CbxST->count(); ++i)
        listadas << t->CbxST->itemText(i) + QStringLiteral(" | ") + t->CbxST->model()->index(i, 1).data().toString();
    EXPECT_EQ(listadas, (QStringList{QStringLiteral("000 | Tributada integralmente"), QStringLiteral("041 | Não tributada"),
                                     QStringLiteral("060 | ICMS cobrado anteriormente por ST")}));
    auto* vista = qobject_cast<QTableView*>(t->CbxST->view());
    ASSERT_NE(vista, nullptr);
    EXPECT_FALSE(vista->isColumnHidden(1));
    EXPECT_GE(vista->minimumWidth(), vista->columnWidth(0) + vista->columnWidth(1));
    escolheExato(t->CbxST, QStringLiteral("060"));
    EXPECT_EQ(t->CbxST->currentText(), QStringLiteral("060"));
    EXPECT_EQ(t->EditDescricaoCST->text(), QStringLiteral("ICMS cobrado anteriormente por ST"));
    EXPECT_EQ(t->EditDescricaoCST->toolTip(), QStringLiteral("ICMS cobrado anteriormente por ST"));

    escolheExato(t->CbxTributacaoIPI, QStringLiteral("10"));
    EXPECT_EQ(t->EdtValorIPI->text(), QStringLiteral("12,50"));
    EXPECT_EQ(t->lblpIpi->text(), QStringLiteral("12,50"));
    escolheExato(t->CbxTributacaoIPI, QStringLiteral(" "));
    EXPECT_EQ(t->EdtValorIPI->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->lblpIpi->text(), QStringLiteral("0,00"));
    escolheExato(t->CbxSitIPI, QStringLiteral("53"));
    EXPECT_EQ(t->EdtStIPI->text(), QStringLiteral("Saída não tributada"));
    escolheExato(t->CbxSitIPI, QString());
    EXPECT_EQ(t->EdtStIPI->text(), QString());

    // Typing picks nothing: the codes come from the lists only.
    t->CbxSitIPI->setCurrentIndex(0);
    t->CbxTributacaoIPI->setCurrentIndex(0);
    tecla(t->CbxSitIPI, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    tecla(t->CbxSitIPI, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    tecla(t->CbxTributacaoIPI, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    EXPECT_EQ(t->CbxSitIPI->currentText(), QStringLiteral("50"));
    EXPECT_EQ(t->CbxTributacaoIPI->currentText(), QStringLiteral("05"));

    // A product without IPI code: no rate, the IPI debits "0,00".
    clica(t->BtnMdCancelar);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    listaPorCodigo(t, QStringLiteral("13"));
    mostra(t, 13);
    EXPECT_EQ(t->EdtValorIPI->text(), QString());
    EXPECT_EQ(t->lblpIpi->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->EdtStIPI->text(), QString());
}

// The NCM field takes the NCM number: typed and left, its classification row (code, PIS/COFINS)
// follows; a number of another length or one not in the table is refused with the field kept for
// correction, and an emptied field leaves the product without a classification.
TEST_F(CdProdutoTributos, NcmDigitadoPeloNumero)
{
    catalogo();
    TFrmCdProduto* t = alterando(13);
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    EXPECT_FALSE(t->edtcdclass->isVisible()) << "the row code is not typed";
    const auto digitaNcm = [&](const QString& texto) {
        t->EdtMercosul->setFocus();
        t->EdtMercosul->selectAll();
        if (texto.isEmpty())
            tecla(t->EdtMercosul, Qt::Key_Delete);
        else
            digita(t->EdtMercosul, texto);
        mensagens().limpa();
        sai(t->EdtMercosul, t->EdtCFOPD);
    };
    digitaNcm(QStringLiteral("73181500"));
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181500"));
    EXPECT_EQ(t->Edit9->text(), QStringLiteral("1,65"));
    EXPECT_EQ(t->Edit11->text(), QStringLiteral("7,60"));

    struct Caso { const char* digitado; const char* aviso; };
    for (const Caso& c : {Caso{"7318150", "O NCM deve ter 8 dígitos!"}, Caso{"7318150A", "O NCM deve ter 8 dígitos!"},
                          Caso{"99999999", "NCM não cadastrado! Pressione * para consultar a tabela de NCM."}}) {
        SCOPED_TRACE(c.digitado);
        digitaNcm(QString::fromLatin1(c.digitado));
        EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_TRUE(t->EdtMercosul->hasFocus());
        EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("1")) << "the classification stays";
    }

    digitaNcm(QString());
    EXPECT_EQ(mensagens().textos(), QStringList());
    EXPECT_EQ(t->edtcdclass->text(), QString());
    EXPECT_EQ(t->Edit9->text(), QString());
}

// "*" in the NCM field opens the classification (when the page is open) and looks the code up;
// leaving the field drops the "*" from the code and looks it up; an unknown code is reported.
TEST_F(CdProdutoTributos, NcmPeloAsteriscoEPelaSaida)
{
    catalogo();
    TFrmCdProduto* t = alterando(13);
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    ASSERT_EQ(t->EdtMercosul->text(), QStringLiteral("73170090"));

    t->edtcdclass->setText(QStringLiteral("1"));
    mensagens().limpa();
    // The NCM look-up opens; closing it without a pick keeps the code typed, which is looked up.
    bool abriu = false;
    QTimer::singleShot(0, t, [&abriu] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            abriu = true;
            d->close();
        }
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73181500"));
    EXPECT_EQ(mensagens().textos(), QStringList());

    t->edtcdclass->setText(QStringLiteral("2*"));
    sai(t->EdtMercosul, t->EdtCFOPD);
    EXPECT_EQ(t->edtcdclass->text(), QStringLiteral("2"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73170090"));

    t->edtcdclass->setText(QStringLiteral("99"));
    mensagens().limpa();
    sai(t->EdtMercosul, t->EdtCFOPD);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("NCM deste produto não foi encontrado, para verificar valor do Pis e do Cofins!")});
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73170090")) << "the NCM keeps its text";

    // Browsing: the key does nothing.
    clica(t->BtnMdCancelar);
    t->edtcdclass->setText(QStringLiteral("1"));
    mensagens().limpa();
    abriu = false;
    QTimer::singleShot(0, t, [&abriu] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            abriu = true;
            d->close();
        }
    });
    tecla(t->EdtMercosul, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    EXPECT_EQ(t->EdtMercosul->text(), QStringLiteral("73170090"));
    EXPECT_EQ(mensagens().textos(), QStringList());
    processa();
    EXPECT_FALSE(abriu);
}

// Entering the tax page copies the code and the description of "Geral"; the page's picture.
TEST_F(CdProdutoTributos, EntradaNaPaginaEFoto)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    t->EdtDescricao->setText(QStringLiteral("PARAFUSO 4MM"));
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    EXPECT_EQ(t->Edit3->text(), QStringLiteral("12"));
    EXPECT_EQ(t->Edit4->text(), QStringLiteral("PARAFUSO 4MM"));
    foto(t->window(), QStringLiteral("cdproduto-tributos.png"));
    t->PgCtrolTributacao->setCurrentIndex(1);
    processa();
    foto(t->window(), QStringLiteral("cdproduto-tributos-ipi.png"));
}

// The medicine lists show numbered items while the product keeps its letters: each stored letter
// brings up its own item; the PIS/COFINS group says it is view only.
TEST_F(CdProdutoTributos, ListasDeMedicamentoPelaLetraGuardada)
{
    catalogo();
    const auto itens = [](QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    const QStringList tipos{QStringLiteral("0 - Similar"), QStringLiteral("1 - Genérico"), QStringLiteral("2 - Ético ou de marca"),
                            QStringLiteral("<Nenhum tipo>")};
    const QStringList referencias{QStringLiteral("0 - Referente ao preço tabelado ou preço máximo sugerido"),
                                  QStringLiteral("1 - Margem de valor agregado"), QStringLiteral("2 - Referente à Lista Negativa"),
                                  QStringLiteral("3 - Referente à Lista Positiva"), QStringLiteral("4 - Referente à Lista Neutra"),
                                  QStringLiteral("<Nenhum tipo>")};
    const struct {
        const char* tipo;
        const char* referencia;
        int itemTipo, itemReferencia;
    } casos[] = {{"S", "T", 0, 0}, {"G", "A", 1, 1}, {"E", "N", 2, 2}, {"G", "P", 1, 3}, {"S", "U", 0, 4}, {"", "", 3, 5}};
    for (const auto& c : casos) {
        sql(QStringLiteral("UPDATE Produto SET TP_PROD = :t, IND_MED = :r WHERE cdProduto = 12"),
            {{"t", QString::fromLatin1(c.tipo)}, {"r", QString::fromLatin1(c.referencia)}});
        TFrmCdProduto* t = mostrando(12);
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(c.tipo + std::string("/") + c.referencia);
        EXPECT_EQ(itens(t->CbxTpProduto), tipos);
        EXPECT_EQ(itens(t->CbxReferenciaST), referencias);
        EXPECT_EQ(t->CbxTpProduto->currentText(), tipos[c.itemTipo]);
        EXPECT_EQ(t->CbxReferenciaST->currentText(), referencias[c.itemReferencia]);
        auto* pis = t->findChild<QGroupBox*>(QStringLiteral("GrpPisCofins"));
        ASSERT_NE(pis, nullptr);
        EXPECT_EQ(pis->title(), QStringLiteral("Tributação do débito do PIS e COFINS"));
        EXPECT_EQ(pis->toolTip(), QStringLiteral("Estes dados não são alterados aqui ( somente visualização )"));
        EXPECT_EQ(t->chkAnvisa->text(), QStringLiteral("Isento de código Anvisa"));
        if (c.itemReferencia == 5) {
            t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
            t->PgCtrolTributacao->setCurrentIndex(2);
            processa();
            foto(t->window(), QStringLiteral("cdproduto-tributos-medicamentos.png"));
        }
        fecha(QStringLiteral("MiProdutos"));
    }
}

// "Visualizar impostos federais" opens the federal-tax detail of the prices in use (the pending
// ones under price re-marking) with the federal percentage less the deduction; when the detail
// cannot be built, nothing is shown.
TEST_F(CdProdutoTributos, DetalheDosImpostosFederais)
{
    EstadoLogin().tpEmpresa = QStringLiteral("R");
    catalogo();
    struct Caso {
        bool remarcacao;
        const char *valor, *valorNovo, *atacado, *atacadoNovo;
    };
    const Caso casos[] = {{false, "200,00", "50,00", "120,00", "30,00"}, {true, "50,00", "200,00", "30,00", "120,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.remarcacao ? "re-marking" : "current prices");
        EstadoLogin().informarRemarcacao = c.remarcacao;
        TFrmCdProduto* t = alterando();
        ASSERT_NE(t, nullptr);
        t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
        processa();
        t->EdtValCompra->setText(QStringLiteral("100,00"));
        t->EdtValor->setText(QString::fromLatin1(c.valor));
        t->edtValorNovo->setText(QString::fromLatin1(c.valorNovo));
        t->EdtVlatacado->setText(QString::fromLatin1(c.atacado));
        t->edtVlAtacadoNovo->setText(QString::fromLatin1(c.atacadoNovo));
        t->EdtOutrosImpostos->setText(QStringLiteral("14,33"));
        t->Desc_Federal = 1;
        QStringList lido;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFormConsultaImpFederais*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            for (QLineEdit* e : {d->edtPisCredito, d->edtCofinsCredito, d->EdtPisDebitoV, d->EdtPisDebitoA,
                                 d->edtAliqIRCSSL, d->edtIRCSSLV, d->edtIRCSSLA, d->edtTotalFederal})
                lido << e->text();
            d->reject();
        });
        mensagens().limpa();
        clica(t->btnImpFederais);
        EXPECT_EQ(lido, (QStringList{QStringLiteral("1,65"), QStringLiteral("7,60"), QStringLiteral("3,30"),
                                     QStringLiteral("1,98"), QStringLiteral("4,08"), QStringLiteral("8,16"),
                                     QStringLiteral("4,90"), QStringLiteral("13,33")}));
        EXPECT_EQ(mensagens().textos(), QStringList());
        fecha(QStringLiteral("MiProdutos"));
    }

    // The rates cannot be read: no dialog, no message.
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::ComposicaoPreco);
    processa();
    escondeTabela(QStringLiteral("ClFiscal"));
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            aberto = true;
            d->close();
        }
    });
    mensagens().limpa();
    clica(t->btnImpFederais);
    processa();
    EXPECT_FALSE(aberto);
    EXPECT_EQ(mensagens().textos(), QStringList());
}

} // namespace

// A rate code or a tax situation chosen on the tax page and deleted by another station before
// "Salvar": the save is refused naming the code, the product keeps what it had.
TEST_F(CdProdutoTributos, CodigoEscolhidoExcluidoPorOutraEstacaoNaoEGravado)
{
    const struct {
        const char* caso;
        const char* combo;
        const char* codigo;
        const char* exclusao;
        const char* coluna;
        const char* antes;
        const char* recusa;
    } casos[] = {
        {"alíquota", "CbxTributacao", "T2", "DELETE FROM Aliquotas WHERE dsCodTributacao = 'T2'", "dsCodTributacao", "T1",
         "O código de alíquota \"T2\" não está cadastrado nas alíquotas. Escolha outro código."},
        {"situação", "CbxST", "090", "DELETE FROM CodigoST WHERE dsSituacaoTributaria = '090'", "dsSituacaoTributaria", "000",
         "o código 090 escolhido não existe mais (outra estação o excluiu)"},
    };
    catalogo();
    aliquotasDeCusto();
    sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES ('090', 'Outras')"));
    sql(QStringLiteral("UPDATE Produto SET vlCompra = 1, vlPreco = 10, vlPrecoNovo = 10, vlAtacado = 9, vlAtacadoNovo = 9, "
                       "dsProdutoNota = 'PARAFUSO 3MM' WHERE cdProduto = 12"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = um(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = 12").arg(QLatin1String(c.coluna))).toString();
        ASSERT_EQ(antes, QString::fromUtf8(c.antes));
        clica(t->BtnMdAlterar);
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        escolheExato(acha<QComboBox>(t, QString::fromLatin1(c.combo)), QString::fromUtf8(c.codigo));
        zv::db::executa(outraEstacao(), QString::fromUtf8(c.exclusao));
        mensagens().limpa();
        mensagens().responde({true, true, true});
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Produto alterado com sucesso!"))) << mensagens().textos().join(u'|').toStdString();
        EXPECT_TRUE(mensagens().textos().join(u'|').contains(QString::fromUtf8(c.recusa))) << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = 12").arg(QLatin1String(c.coluna))).toString(), antes);
        mensagens().responde({true, true, true});
        clica(t->BtnMdCancelar);
        processa();
    }
}

// A code a product's column names in one of several registries (its NCM among the goods'
// classifications, or a service's among the services'): another NCM typed over the stored one and
// saved is stored, though no service classification holds it.
TEST_F(CdProdutoTributos, NcmDeMercadoriaQueNenhumServicoTemEGravado)
{
    catalogo();
    aliquotasDeCusto();
    sql(QStringLiteral("UPDATE Produto SET vlCompra = 1, vlPreco = 10, vlPrecoNovo = 10, vlAtacado = 9, vlAtacadoNovo = 9, "
                       "dsProdutoNota = 'PARAFUSO 3MM', dsMercosul = '73181500' WHERE cdProduto = 12"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtMercosul->setFocus(Qt::TabFocusReason);
    t->EdtMercosul->selectAll();
    digita(t->EdtMercosul, QStringLiteral("73170090"));
    tecla(t->EdtMercosul, Qt::Key_Tab);
    processa();
    mensagens().limpa();
    mensagens().responde({true, true, true});
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Produto alterado com sucesso!"))) << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT dsMercosul FROM Produto WHERE cdProduto = 12")).toString(), QStringLiteral("73170090"));
}
