// The supplier NF-e import on the goods-receipt screen: the "xml" button, the mapping form filled
// from the file, the transfer of the mapped items and a second import of a saved invoice.
#include "CodFornecedorTeste.h"
#include "NomeadosTeste.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/importacao/ImportaXML.h"
#include "receipt/importacao/ImportarNfe.h"
#include "receipt/painel/ItemEntradaTela.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QTemporaryDir>

using namespace zv::recebimento;

namespace zv::teste {

namespace {

const QString PerguntaChave =
    QStringLiteral("Já existe uma nota fiscal de entrada com essa chave de acesso. Deseja importar mesmo assim?");

TfrmCodFornecedor* formAberto()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<TfrmCodFornecedor*>(w))
            return f;
    return nullptr;
}

} // namespace

class ImportacaoTela : public CodFornecedorTeste {
protected:
    void SetUp() override
    {
        CodFornecedorTeste::SetUp();
        EstadoLogin().dsCGC = QStringLiteral("99.888.777/0001-66");
        GanchosEntrada::defineBotaoXml(&BotaoXmlEntrada);
        TfrmCodFornecedor::defineImportarNfe(&ImportarNfe);
        defineEscolhaArquivoXML([this](QWidget*, const QString&) { return m_arquivo; });
        m_arquivo = arquivoNota();
        tela->EdtCfop->setText(QStringLiteral("1102"));
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        GanchosEntrada::defineBotaoXml({});
        defineEscolhaArquivoXML({});
        CodFornecedorTeste::TearDown();
    }

    // The "xml" button; the mapping form it opened (none at an early end).
    TfrmCodFornecedor* clicaXml()
    {
        tela->Button2->click();
        form = formAberto();
        return form.data();
    }

    // Links row 2 to product 2 and registers row 3 with the output taxation Z1.
    void vinculaECadastra()
    {
        form->SgProdutosSelectCell(2, 0);
        form->SgProdutosDblClick();
        form->EdtCodigo->setText(QStringLiteral("2"));
        form->btnVincular->click();
        escolheTributacao(3);
        form->btnConsumo->click();
    }

    QString m_arquivo;
};

// The whole road: the form with "1/3", the number and the issue date; after linking one item and
// registering the other "3/3" and two new links; the transfer fills three rows, moves the batches
// to the own product and keeps "Sem Frete"; saved, the same file asks about its access key and No
// clears the screen.
TEST_F(ImportacaoTela, ImportaVinculaTransfereEReimporta)
{
    ASSERT_TRUE(clicaXml()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("1/3"));
    EXPECT_EQ(form->EdtLancto->text(), QStringLiteral("000004711"));
    EXPECT_EQ(form->EdtDtEmissao->text(), QStringLiteral("26/05/2023"));
    EXPECT_EQ(form->celula(1, colnf::CodProprio), QStringLiteral("1"));
    EXPECT_EQ(form->celula(1, colnf::TributacaoSaida), QStringLiteral("Z1|18%|0%"));
    EXPECT_EQ(form->celula(2, colnf::Chave), QStringLiteral("7891000000017"));
    EXPECT_EQ(form->celula(3, colnf::CodProprio), NaoVinculado);
    // The supplier's registry data: what it has in upper case, what it lacks kept and in red.
    const auto cor = [](QLabel* l) {
        l->ensurePolished();
        return l->palette().color(l->foregroundRole());
    };
    EXPECT_EQ(form->lblUF->text(), QStringLiteral("SP"));
    EXPECT_NE(cor(form->lblUF), QColor(Qt::red));
    EXPECT_EQ(form->lblIE->text(), QStringLiteral("Vazio"));
    EXPECT_EQ(cor(form->lblIE), QColor(Qt::red));
    EXPECT_FALSE(form->SgProdutos->isColumnHidden(7));
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_TRUE(tela->terminouImporta);
    // The blank company name was completed from the XML; the stored CNPJ stays.
    EXPECT_EQ(um(QStringLiteral("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = 10")).toString(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    form->show();
    foto(form, QStringLiteral("importacao_mapeamento.png"));

    mensagens().limpa();
    vinculaECadastra();
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("3/3")) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10")), 3);
    ASSERT_TRUE(form->btbtnImportar->isEnabled());

    mensagens().limpa();
    form->btbtnImportar->click();
    apaga();
    EXPECT_TRUE(tela->isEnabled());
    ASSERT_EQ(tela->listaItens.size(), 3) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 2, 0), QStringLiteral("2"));
    EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 3, 0), QStringLiteral("3"));
    EXPECT_EQ(tela->RgFrete->currentText(), QStringLiteral("Sem Frete"));
    EXPECT_EQ(tela->EdtLancto->text(), QStringLiteral("000004711"));
    EXPECT_EQ(tela->DtEmissao->date(), QDate(2023, 5, 26));
    EXPECT_EQ(tela->CbxCdNome->currentText(), QStringLiteral("10"));
    EXPECT_EQ(tela->EdtTotal->text(), QStringLiteral("93,00"));
    EXPECT_FALSE(tela->CbxTipo->isEnabled());
    EXPECT_DOUBLE_EQ(tela->listaItens[2].percDesconto(), 20.0);
    QStringList lotes;
    for (const LoteTemporario& l : tela->lotes().lotes())
        lotes << QStringLiteral("%1/%2/%3/%4").arg(l.cdProduto).arg(l.cdIteLcto).arg(l.nrLote).arg(l.nrQtd);
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("1/1/L1/4"), QStringLiteral("1/1/L2/6")}));
    tela->resize(1280, 900);
    foto(tela.get(), QStringLiteral("importacao_entrada.png"));

    mensagens().limpa();
    mensagens().responde({true, false});
    tela->BtnConfirmarClick();
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000004711' AND cdPessoa = 10 AND nrChvAcesso = :k"),
                    {{"k", QStringLiteral("35230511222333000181550010000047111000047110")}}),
              1)
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote WHERE dslancamento = '000004711' AND cdProduto = 1")), 2);

    tela->EdtCfop->setText(QStringLiteral("1102"));
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_EQ(clicaXml(), nullptr);
    EXPECT_TRUE(mensagens().contem(PerguntaChave)) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_TRUE(tela->listaItens.isEmpty());
    EXPECT_FALSE(tela->isImportacaoXML);
    EXPECT_EQ(tela->EdtCfop->text(), QString());
}

// A file whose authorisation names another access key: the import says so and goes on under the
// document's own key; a file the reader refuses (nested too deep) shows why, and the screen is
// left usable.
TEST_F(ImportacaoTela, ChaveDivergenteAvisaEArquivoRecusadoDizPorque)
{
    QTemporaryDir pasta;
    QFile original(arquivoNota());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray texto = original.readAll();
    texto.replace("<chNFe>35230511222333000181550010000047111000047110", "<chNFe>35230511222333000181550010000099991000099990");
    m_arquivo = pasta.filePath(QStringLiteral("outra-chave.xml"));
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    mensagens().limpa();
    ASSERT_TRUE(clicaXml()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    bool avisou = false;
    for (const QString& t : mensagens().textos())
        avisou = avisou || (t.contains(QStringLiteral("35230511222333000181550010000099991000099990"))
                            && t.contains(QStringLiteral("importada com a chave 35230511222333000181550010000047111000047110")));
    EXPECT_TRUE(avisou) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    form->close();
    apaga();

    tela->setEnabled(true);
    tela->EdtCfop->setText(QStringLiteral("1102"));
    m_arquivo = pasta.filePath(QStringLiteral("profundo.xml"));
    QFile p(m_arquivo);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(QByteArray("<a>").repeated(300000) + QByteArray("</a>").repeated(300000));
    p.close();
    mensagens().limpa();
    EXPECT_EQ(clicaXml(), nullptr);
    bool disse = false;
    for (const QString& t : mensagens().textos())
        disse = disse || t.contains(QStringLiteral("mais de 100 níveis"));
    EXPECT_TRUE(disse) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(tela->isEnabled());
}

// An item whose product cannot be loaded stops the transfer with a message naming its row, and
// the receipt is cleared: nothing half-transferred can be saved.
TEST_F(ImportacaoTela, ItemSemProdutoCancelaATransferencia)
{
    NotaImportada n = nota();
    n.itens[1][colnf::CodProprio] = QStringLiteral("77");
    n.itens[2][colnf::CodProprio] = QStringLiteral("2");
    abreForm(n);
    mensagens().limpa();
    form->btbtnImportar->click();
    apaga();
    bool nomeada = false;
    for (const QString& t : mensagens().textos())
        nomeada = nomeada || (t.contains(QStringLiteral("linha 2")) && t.contains(QStringLiteral("B2")));
    EXPECT_TRUE(nomeada) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(tela->listaItens.isEmpty());
    EXPECT_EQ(tela->Lblitens->text(), QStringLiteral("0"));
    EXPECT_FALSE(tela->isImportacaoXML);
    EXPECT_TRUE(tela->lotes().lotes().isEmpty());
    EXPECT_TRUE(tela->isEnabled());
}

// An invoice quantity with more decimals than the store's quantity setting holds (1,2345 with two)
// is not booked cut to 1,23: the transfer stops naming the line and the quantity, nothing stays.
TEST_F(ImportacaoTela, QuantidadeComMaisCasasQueAConfiguracaoCancelaNomeandoALinha)
{
    NotaImportada n = nota();
    n.itens[1][colnf::CodProprio] = QStringLiteral("2");
    n.itens[1][colnf::Quantidade] = QStringLiteral("1,2345");
    n.itens[1][colnf::vUnCom] = QStringLiteral("8,1000");
    n.itens.removeLast();
    abreForm(n);
    mensagens().limpa();
    form->btbtnImportar->click();
    apaga();
    bool nomeada = false;
    for (const QString& t : mensagens().textos())
        nomeada = nomeada || (t.contains(QStringLiteral("linha 2")) && t.contains(QStringLiteral("1,2345")));
    EXPECT_TRUE(nomeada) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(tela->listaItens.isEmpty());
}

// An item the invoice gives no unit is bought in its product's sale unit; the transfer goes on.
TEST_F(ImportacaoTela, ItemSemUnidadeDeCompraTomaAUnidadeDeVenda)
{
    NotaImportada n = nota();
    n.itens[1][colnf::CodProprio] = QStringLiteral("2");
    n.itens[1][colnf::uCom] = QString();
    n.itens.removeLast();
    abreForm(n);
    mensagens().limpa();
    form->btbtnImportar->click();
    apaga();
    ASSERT_EQ(tela->listaItens.size(), 2) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(tela->listaItens[1].und_Compra(), QStringLiteral("UN"));
    EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 2, 32), QStringLiteral("UN"));
}

// The early ends: a file that is not a distribution NF-e, an invoice for another company answered
// No, a base CFOP of another state, an issuer that is not registered, no base CFOP at all.
TEST_F(ImportacaoTela, FinsAntecipados)
{
    QTemporaryDir pasta;
    m_arquivo = pasta.filePath(QStringLiteral("nota.xml"));
    QFile f(m_arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe><infNFe><ide><nNF>1</nNF></ide></infNFe></NFe>");
    f.close();
    EXPECT_EQ(clicaXml(), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral(
        "Não foi possível realizar a importação, o arquivo selecionado não corresponde a um xml de distribuição.")));
    EXPECT_TRUE(tela->isEnabled()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(tela->isImportacaoXML);

    m_arquivo = arquivoNota();
    EstadoLogin().dsCGC = QStringLiteral("00111222000100");
    tela->EdtCfop->setText(QStringLiteral("1102"));
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_EQ(clicaXml(), nullptr);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Essa nota foi emitida para outro CNPJ(destinatário). Deseja continuar mesmo assim?")));
    EXPECT_TRUE(tela->isEnabled());
    EXPECT_EQ(tela->EdtCfop->text(), QString());

    EstadoLogin().dsCGC = QStringLiteral("99888777000166");
    tela->EdtCfop->setText(QStringLiteral("2102"));
    mensagens().limpa();
    EXPECT_EQ(clicaXml(), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("CFOP não corresponde a UF do fornecedor.")});
    EXPECT_TRUE(tela->isEnabled());

    sql(QStringLiteral("UPDATE P_Juridica SET CGC = '55444333000122' WHERE cdPessoa = 10"));
    tela->EdtCfop->setText(QStringLiteral("1102"));
    mensagens().limpa();
    ASSERT_TRUE(clicaXml());
    EXPECT_EQ(form->SgProdutos->rowCount(), 0);
    EXPECT_FALSE(form->btnVincular->isEnabled());
    EXPECT_FALSE(form->btbtnImportar->isEnabled());
    form->fecha();
    apaga();
    EXPECT_TRUE(tela->isEnabled());

    tela->EdtCfop->clear();
    mensagens().limpa();
    EXPECT_EQ(clicaXml(), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Preencha o campo CFOP base.")});
}

// The early ends that leave the screen to the clerk (a base CFOP of another state, an issuer not
// registered) leave nothing of the invoice behind: the receipt then typed by hand is a typed one,
// whose items are confirmed one by one and whose model and series are the clerk's.
TEST_F(ImportacaoTela, FimAntecipadoDeixaAEntradaDigitada)
{
    const auto digitaItem = [this] {
        tela->EdtCfop->setText(QStringLiteral("1102"));
        escolhePessoa(10);
        tela->EdtCodigo->setText(QStringLiteral("1"));
        zv::teste::tecla(tela->EdtCodigo, Qt::Key_Return);
        tela->EdtQtdNota->setText(QStringLiteral("2,00"));
        tela->EdtQtd->setText(QStringLiteral("2,00"));
        tela->EdtPCompra->setText(QStringLiteral("5,00"));
        tela->EdtPrecoEmbalagem->setText(QStringLiteral("5,00"));
        if (tela->CbxUnidadeCompra->findText(QStringLiteral("UN")) < 0)
            tela->CbxUnidadeCompra->addItem(QStringLiteral("UN"));
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        tela->EdtPVenda_A->setText(QStringLiteral("9,000"));
        mensagens().limpa();
        mensagens().responde({false});
        tela->itemEntrada->EdtPVenda_AExit();
    };

    tela->EdtCfop->setText(QStringLiteral("2102"));
    EXPECT_EQ(clicaXml(), nullptr);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("CFOP não corresponde a UF do fornecedor.")));
    EXPECT_EQ(tela->EdtSerie->text(), QString());
    digitaItem();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma o lançamento desse produto?")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(tela->isImportacaoXML);

    sql(QStringLiteral("UPDATE P_Juridica SET CGC = '55444333000122' WHERE cdPessoa = 10"));
    tela->Cancelar();
    tela->EdtCfop->setText(QStringLiteral("1102"));
    mensagens().limpa();
    ASSERT_TRUE(clicaXml());
    form->fecha();
    apaga();
    EXPECT_EQ(tela->EdtSerie->text(), QString());
    digitaItem();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Confirma o lançamento desse produto?")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(tela->isImportacaoXML);
}

// Without product registration (Campo_35 "N") the form shows six columns, registering is off and
// the descriptions are widened.
TEST_F(ImportacaoTela, SemCadastroDeProdutosSeisColunas)
{
    EstadoLogin().cadastraProdutosXML = QStringLiteral("N");
    ASSERT_TRUE(clicaXml());
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("1/3"));
    EXPECT_FALSE(form->SgProdutos->isColumnHidden(5));
    EXPECT_TRUE(form->SgProdutos->isColumnHidden(6));
    EXPECT_TRUE(form->SgProdutos->isColumnHidden(7));
    EXPECT_FALSE(form->btnCadastrarTodos->isEnabled());
    EXPECT_FALSE(form->btnConsumo->isVisibleTo(form));
    EXPECT_FALSE(form->GroupBox2->isVisibleTo(form));
    EXPECT_EQ(form->SgProdutos->columnWidth(2), form->SgProdutos->columnWidth(1) + 50);
}

} // namespace zv::teste
