// The surcharge of the supplier's NF-e bills on the goods-receipt screen: offered only to the
// installations listed for it, typed before the XML is read, kept while the import clears the
// screen, applied to the installments' total when the payment form reads the bills and to the
// purchase prices and the invoice total when the mapped items are transferred.
#include "CodFornecedorTeste.h"
#include "frame/data/FuncoesArquivo.h"
#include "receipt/cabecalho/CabecalhoEntradaTela.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/importacao/ImportaXML.h"
#include "receipt/importacao/ImportarNfe.h"
#include "receipt/pagamento/MoCaixaE.h"
#include "receipt/xml/FaturasGrade.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zv::recebimento;

namespace zv::teste {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

} // namespace

class AcrescimoEntrada : public CodFornecedorTeste {
protected:
    void SetUp() override
    {
        CodFornecedorTeste::SetUp();
        EstadoLogin().dsCGC = u("99.888.777/0001-66");
        EstadoLogin().flagEmpresa = u("loja centro");
        GanchosEntrada::defineBotaoXml(&BotaoXmlEntrada);
        TFrmMovCaixaE::defineRetornaFaturas([](const QString& arquivo, QTableWidget* grade, QLineEdit* parcelado, QLineEdit* dinheiro,
                                               QLineEdit* cheque, QLineEdit* deposito, double acrescimo) {
            xml::preencheFaturas(arquivo, grade, parcelado, dinheiro, cheque, deposito, QDate(2026, 3, 16), acrescimo);
        });
        // The distributor's invoice of 93,00 with two bills: 50,00 and 43,00.
        QFile original(arquivoNota());
        EXPECT_TRUE(original.open(QIODevice::ReadOnly));
        QByteArray texto = original.readAll();
        texto.replace("<pag>", "<cobr><dup><nDup>001</nDup><dVenc>2023-06-26</dVenc><vDup>50.00</vDup></dup>"
                               "<dup><nDup>002</nDup><dVenc>2023-07-26</dVenc><vDup>43.00</vDup></dup></cobr><pag>");
        m_arquivo = m_pasta.filePath(u("faturas.xml"));
        QFile f(m_arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        f.close();
        defineEscolhaArquivoXML([this](QWidget*, const QString&) {
            ++m_escolhas;
            return m_arquivo;
        });
    }
    void TearDown() override
    {
        if (TFrmMovCaixaE* f = TFrmMovCaixaE::formAberto())
            f->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFrmMovCaixaE::defineRetornaFaturas({});
        GanchosEntrada::defineBotaoXml({});
        defineEscolhaArquivoXML({});
        CodFornecedorTeste::TearDown();
    }

    // The receipt screen opened anew in an installation listed (or not) for the surcharge.
    void abreNaInstalacao(bool listada)
    {
        form.clear();
        GravaIniQuillon(u("ENTRADA"), u("Acrescimo"), listada ? u("outra;LOJA CENTRO") : u("outra"));
        abre(10);
        tela->EdtCfop->setText(u("1102"));
    }
    // The mapping form an import opened (none at an early end).
    TfrmCodFornecedor* formAberto()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmCodFornecedor*>(w))
                form = f;
        return form.data();
    }
    TfrmCodFornecedor* clicaXml()
    {
        tela->Button2->click();
        return formAberto();
    }

    QTemporaryDir m_pasta;
    QString m_arquivo;
    int m_escolhas = 0;
};

// A surcharge of 10 % typed before the XML outlives the import's clearing; the payment form reads
// the file's two bills as they are (rows A and B, their own dates) and raises their total to
// 102,30. Elsewhere the box is not offered and the same value read into it counts for nothing:
// the total stays 93,00.
TEST_F(AcrescimoEntrada, FaturasDoXmlComAcrescimoDaInstalacao)
{
    const struct {
        bool listada;
        const char* parcelado;
    } casos[] = {{true, "102,30"}, {false, "93,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.listada);
        abreNaInstalacao(c.listada);
        EXPECT_EQ(tela->edtAcrescimo->isHidden(), !c.listada);
        EXPECT_EQ(tela->findChild<QLabel*>(u("LbledtAcrescimo"))->isHidden(), !c.listada);
        tela->edtAcrescimo->setText(u("10"));
        tela->cabecalhoEntrada->edtAcrescimoExit();
        EXPECT_EQ(tela->edtAcrescimo->text(), u("10,00"));
        mensagens().limpa();
        ASSERT_TRUE(clicaXml()) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_EQ(tela->edtAcrescimo->text(), u("10,00"));
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u(" / ")).toStdString();
        form->fecha();
        apaga();
        if (c.listada) {
            tela->resize(1280, 860);
            foto(tela.get(), u("entrada_acrescimo.png"));
        }

        TFrmMovCaixaE::OpcaoCaixa(u("4"));
        mensagens().responde({true}); // "Deseja importar as faturas(financeiro) do xml?"
        auto* f = new TFrmMovCaixaE(tela.get());
        f->mostra();
        EXPECT_TRUE(f->vFinanceiroImportado) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_EQ(f->EdtChequeP->text(), QString::fromLatin1(c.parcelado));
        QStringList linhas;
        for (int l = 1; l <= 2; ++l)
            linhas << QStringList{f->celula(0, l), f->celula(1, l), f->celula(2, l), f->celula(3, l), f->celula(4, l)}.join(u(" "));
        EXPECT_EQ(linhas, (QStringList{u("1 4711-A 50,00 26/06/2023 Duplicata"), u("2 4711-B 43,00 26/07/2023 Duplicata")}));
        f->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The mapped items of an invoice read with a surcharge of 10 % come into the receipt with their
// purchase prices and the invoice total raised by it (to two decimals), matching the bills the
// payment form raises. Elsewhere the prices and the total stay as the XML has them.
TEST_F(AcrescimoEntrada, TransferenciaComAcrescimo)
{
    TfrmCodFornecedor::defineImportarNfe(&ImportarNfe);
    const struct {
        bool listada;
        const char *compra1, *compra2, *total;
    } casos[] = {{true, "5,5000", "7,7000", "102,30"}, {false, "5,0000", "7,0000", "93,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.listada);
        abreNaInstalacao(c.listada);
        tela->edtAcrescimo->setText(u("10"));
        tela->cabecalhoEntrada->edtAcrescimoExit();
        mensagens().limpa();
        ASSERT_TRUE(clicaXml()) << mensagens().textos().join(u(" / ")).toStdString();
        // Rows 2 and 3 linked and registered on the first pass stay so.
        if (form->celula(2, colnf::CodProprio) == NaoVinculado) {
            form->SgProdutosSelectCell(2, 0);
            form->SgProdutosDblClick();
            form->EdtCodigo->setText(u("2"));
            form->btnVincular->click();
            escolheTributacao(3);
            form->btnConsumo->click();
        }
        ASSERT_TRUE(form->btbtnImportar->isEnabled()) << mensagens().textos().join(u(" / ")).toStdString();
        form->btbtnImportar->click();
        apaga();
        ASSERT_EQ(tela->listaItens.size(), 3) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 1, 3), QString::fromLatin1(c.compra1));
        EXPECT_EQ(zv::recebimento::celula(tela->SgDados, 2, 3), QString::fromLatin1(c.compra2));
        EXPECT_EQ(tela->EdtTotal->text(), QString::fromLatin1(c.total));
    }
    TfrmCodFornecedor::defineImportarNfe({});
}

// Leaving the surcharge with an invoice already in warns that it is set before the XML is read and
// asks whether to import again: Yes clears the receipt and runs the import with the new surcharge;
// No puts "0,00" back and imports nothing. With no invoice in, leaving it asks nothing.
TEST_F(AcrescimoEntrada, SaidaComNotaJaLidaOfereceNovaImportacao)
{
    const QString aviso = u("O acréscimo deve ser setado antes de ler os dados do xml. Favor cancelar a nota e abrir o xml novamente.");
    const QString pergunta = u("Deseja CANCELAR a nota e importar a partir de um xml novamente?");
    const struct {
        bool sim;
        const char* acrescimo;
        int escolhas;
    } casos[] = {{true, "5,00", 1}, {false, "0,00", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sim);
        abreNaInstalacao(true);
        m_escolhas = 0;
        tela->EdtTotal->setText(u("93,00"));
        tela->edtAcrescimo->setText(u("5"));
        mensagens().limpa();
        mensagens().responde({c.sim});
        tela->cabecalhoEntrada->edtAcrescimoExit();
        EXPECT_EQ(mensagens().textos().mid(0, 2), (QStringList{aviso, pergunta}));
        EXPECT_EQ(m_escolhas, c.escolhas);
        EXPECT_EQ(tela->edtAcrescimo->text(), QString::fromLatin1(c.acrescimo));
        EXPECT_EQ(tela->EdtTotal->text(), c.sim ? u("0,00") : u("93,00"));
        EXPECT_EQ(formAberto() != nullptr, c.sim);
        if (TfrmCodFornecedor* f = formAberto()) {
            f->fecha();
            apaga();
        }
    }
    abreNaInstalacao(true);
    tela->edtAcrescimo->setText(u("5"));
    mensagens().limpa();
    tela->cabecalhoEntrada->edtAcrescimoExit();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(tela->edtAcrescimo->text(), u("5,00"));
}

} // namespace zv::teste
